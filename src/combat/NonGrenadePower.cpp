#include "combat/NonGrenadePower.h"

namespace ft {
void NonGrenadePower::OnEnable() {}
}  // namespace ft
