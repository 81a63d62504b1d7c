#include "platform/framework/FallingFruit.h"

namespace ft {

void FallingFruit::ApplyDamage(float) {}
void FallingFruit::Fall() {}

}  // namespace ft
