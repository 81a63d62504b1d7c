/*
 * Gives this group of PlayerWeapons members bodies without effect: calls return at once, arguments
 * are ignored, and DisplayGrenadeSwitch completes without waiting.
 */
#include "combat/PlayerWeapons.h"

namespace ft {
Routine PlayerWeapons::DisplayGrenadeSwitch() { co_return; }
void PlayerWeapons::PlayInjectionAnimation() {}
void PlayerWeapons::MoveBackFromInjection() {}
void PlayerWeapons::offInvulnerable() {}
void PlayerWeapons::Update() {}
void PlayerWeapons::OffhandThrow(const std::string&) {}
void PlayerWeapons::SelectPrevious() {}
void PlayerWeapons::SelectNext() {}
void PlayerWeapons::SetInjectionButton(bool) {}
}  // namespace ft
