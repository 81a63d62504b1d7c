/*
 * Disables the object's renderer at start, if it has one; the object stays active.
 */
#include "presentation/ambient/Waypoint.h"

#include "platform/engine/Renderer.h"

namespace ft {

void Waypoint::Start() {
    if (auto* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

}  // namespace ft
