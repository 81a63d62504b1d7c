/*
 * DummyPower accepts any index and does nothing with it.
 */
#include "combat/PowerDummyButtons.h"

namespace ft {
void PowerDummyButtons::DummyPower(int i) {}
}  // namespace ft
