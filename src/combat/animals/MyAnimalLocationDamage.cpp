/*
 * Forwards each hit to AIComponent and ignores it when none is set.
 */
#include "combat/animals/MyAnimalLocationDamage.h"

namespace ft {

void MyAnimalLocationDamage::ApplyDamage() {
    if (AIComponent) AIComponent->AiHit();
}

}  // namespace ft
