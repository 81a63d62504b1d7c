/*
 * Gives these PlayerWeapons members fixed answers or no effect. UnitAt and GrenadeUnitAt return
 * null for every index, so callers must test the result; SinceLoad and Now return 0, and
 * SelectWeapon finishes at once.
 */
#include "combat/PlayerWeapons.h"

namespace ft {
Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) { co_return; }
void PlayerWeapons::pick_weapon(int temp) {}
void PlayerWeapons::Claimed(int id) {}
void PlayerWeapons::UpdateTotalWeapons() {}
void PlayerWeapons::DropWeapon(int weapon) {}
void PlayerWeapons::GiveAllWeaponsAndAmmo() {}
GunUnit* PlayerWeapons::UnitAt(int) const { return nullptr; }
GunUnit* PlayerWeapons::GrenadeUnitAt(int) const { return nullptr; }
void PlayerWeapons::Start() {}
void PlayerWeapons::LateUpdate() {}
double PlayerWeapons::SinceLoad() const { return 0; }
float PlayerWeapons::Now() const { return 0; }
}  // namespace ft
