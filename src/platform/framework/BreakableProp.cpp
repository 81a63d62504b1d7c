#include "platform/framework/BreakableProp.h"

namespace ft {

void BreakableProp::ApplyDamage(float) {}
void BreakableProp::Break() {}

}  // namespace ft
