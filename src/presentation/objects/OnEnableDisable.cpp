/*
 * Runs the matching callback list in order on enable and on disable, skipping empty functions.
 */
#include "presentation/objects/OnEnableDisable.h"

namespace ft {

void OnEnableDisable::OnEnable() {
    for (auto& fn : onEnableEvent)
        if (fn) fn();
}

void OnEnableDisable::OnDisable() {
    for (auto& fn : onDisableEvent)
        if (fn) fn();
}

}  // namespace ft
