/*
 * Compares the saved power choice with the grenade at each enable and shows or hides the mesh to
 * match, so a change of power shows only at the next enable.
 */
#include "combat/powers/NonGrenadePower.h"

#include "platform/framework/Powers.h"
#include "platform/store/ProfileStore.h"

namespace ft {

void NonGrenadePower::OnEnable() {
    MeshRenderer* mesh = meshRenderer ? meshRenderer.get() : GetComponent<MeshRenderer>();
    if (mesh) mesh->SetEnabled(power::Selected(profile()) == power::Grenade);
}

}  // namespace ft
