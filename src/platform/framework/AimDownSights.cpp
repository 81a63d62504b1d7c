#include "platform/framework/AimDownSights.h"

namespace ft {
void AimDownSights::Update() {}
}  // namespace ft
