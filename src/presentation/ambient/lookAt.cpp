/*
 * Turns toward the player's current position every frame; without a player the rotation is left
 * alone.
 */
#include "presentation/ambient/lookAt.h"

namespace ft {

void lookAt::Update() {
    if (player) transform().LookAt(player->transform().position());
}

}  // namespace ft
