// The weapon rig as the framework's gun units and soldiers see it.
#include "combat/weapons/PlayerWeapons.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ViewCamera.h"

namespace ft {

GunUnit* PlayerWeapons::gunInHand() const { return CurrentGunUnitComponent.get(); }
ViewCamera* PlayerWeapons::rigCamera() const { return ViewCameraComponent.get(); }
AimDownSights* PlayerWeapons::rigSights() const { return AimDownSightsComponent.get(); }
InputState* PlayerWeapons::rigInput() const { return InputComponent.get(); }
PlayerBody* PlayerWeapons::rigBody() const { return PlayerBodyComponent.get(); }

// The pull is over before the rig is told, so the return to the previous weapon goes through.
void PlayerWeapons::GrenadeReleased() {
    pullGrenadeState = false;
    grenadeThrownState = true;
}

bool PlayerWeapons::TakeWeapon(int weaponNumber, int rounds) {
    GunUnit* unit = weaponNumber > 0 ? UnitAt(weaponNumber) : nullptr;
    if (!unit) {
        LogWarning("Weapon pickup: no weapon " + std::to_string(weaponNumber) + " on the rig; nothing taken");
        return false;
    }
    unit->haveWeapon = true;
    unit->ammo = SaturatingAdd(unit->ammo, std::max(0, rounds));
    pick_weapon(weaponNumber);
    return true;
}

}  // namespace ft
