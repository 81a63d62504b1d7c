/*
 * Every RepTime seconds, after a first 0.1, places a copy of objs at objPos and schedules its
 * removal RepTime later.
 */
#include "presentation/respawn.h"

#include "platform/engine/World.h"

namespace ft {

void respawn::Start() { InvokeRepeating("Generating", 0.1f, RepTime, [this] { Generating(); }); }

void respawn::Generating() {
    if (!objs || !objPos) return;
    GameObject& copy = world().Instantiate(*objs, objPos->transform().position(), objPos->transform().rotation());
    world().Destroy(&copy, RepTime);
}

}  // namespace ft
