/*
 * Spawns a copy on a repeating timer, first after 0.1 s.
 */
#include "presentation/ambient/respawn.h"

namespace ft {

void respawn::Start() {
    InvokeRepeating("Generating", 0.1f, RepTime, [this] { Generating(); });
}

void respawn::Generating() {
    if (!objs || !objPos) return;
    GameObject& copy = Instantiate(*objs, objPos->transform().position(), objPos->transform().rotation());
    // A copy's lifetime equals the spawn interval, so each goes about when the next arrives.
    Destroy(&copy, RepTime);
}

}  // namespace ft
