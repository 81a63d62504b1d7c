/*
 * Passes each hit to AIComponent's AiHit, or drops it when unset.
 */
#include "combat/MyAnimalLocationDamage.h"

namespace ft {

void MyAnimalLocationDamage::ApplyDamage() {
    if (AIComponent) AIComponent->AiHit();
}

}  // namespace ft
