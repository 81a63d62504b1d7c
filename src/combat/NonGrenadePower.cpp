/*
 * Shows or hides a mesh on enabling, according to whether the profile's SelectedPower is 2.
 */
#include "combat/NonGrenadePower.h"

#include "platform/store/ProfileStore.h"

namespace ft {

void NonGrenadePower::OnEnable() {
    // An assigned renderer goes before the object's own; with neither, nothing happens.
    MeshRenderer* mesh = meshRenderer ? meshRenderer.get() : GetComponent<MeshRenderer>();
    if (mesh) mesh->SetEnabled(profile().GetInt("SelectedPower") == 2);
}

}  // namespace ft
