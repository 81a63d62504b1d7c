/*
 * Passes a hit on to AIComponent, or drops it when none is set.
 */
#include "combat/animals/AnimalCharacterDamage.h"

namespace ft {

void AnimalCharacterDamage::ApplyDamage() {
    if (AIComponent) AIComponent->AiHit();
}

}  // namespace ft
