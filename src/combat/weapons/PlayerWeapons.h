// PlayerWeapons: the player's weapon rig. Owns the ordered weapons (empty hands at 0, the guns,
// the throwable), seeds ownership from the profile when a level starts, equips one weapon at a
// time through the SelectWeapon routine, throws weapons away and counts the owned ones.
//
// Its per-frame side reads the weapon controls: next/previous, number keys, drop, the grenade,
// sword and arrow powers (all thrown off-hand through the throwable), and the health injection.
//
// Files: PlayerWeaponsInventory.cpp (start, equip, drop, counting), PlayerWeaponsControls.cpp
// (the input step, powers, injection).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class InputState;
class PlayerMover;
class PlayerBody;
class GunUnit;
class AimDownSights;
class ViewCamera;
class Animator;

class PlayerWeapons : public Component, public WeaponRigHooks {
    FT_COMPONENT(PlayerWeapons)
public:
    // The rig as the framework's gun units and soldiers see it (PlayerWeaponsHooks.cpp).
    bool switchingWeapon() const override { return switching; }
    GunUnit* gunInHand() const override;
    Ref<GameObject> rigPlayer() const override { return playerObj; }
    ViewCamera* rigCamera() const override;
    AimDownSights* rigSights() const override;
    InputState* rigInput() const override;
    PlayerBody* rigBody() const override;
    bool grenadePulled() const override { return pullGrenadeState; }
    void GrenadeReleased() override;
    bool TakeWeapon(int weaponNumber, int rounds) override;

    Ref<GameObject> playerObj;
    Ref<GameObject> cameraObj;
    Ref<InputState> InputComponent;
    Ref<PlayerMover> PlayerMoverComponent;
    Ref<PlayerBody> PlayerBodyComponent;
    Ref<GunUnit> CurrentGunUnitComponent;
    Ref<AimDownSights> AimDownSightsComponent;
    Ref<ViewCamera> ViewCameraComponent;
    Ref<Animator> WeaponObjAnimatorComponent;
    Ref<Animator> CurWeaponObjAnimatorComponent;
    Ref<Animator> CameraAnimatorComponent;
    int firstWeapon = 0;
    int maxWeapons = 10;
    int backupWeapon = 1;
    int grenadeWeapon = 0;
    int totalWeapons = 0;
    int currentWeapon = 0;
    int currentGrenade = 0;
    std::vector<Ref<GameObject>> weaponOrder;
    std::vector<Ref<GunUnit>> gunUnits;
    std::vector<Ref<GameObject>> grenadeOrder;
    Ref<GameObject> myTransform;
    Ref<GameObject> mainCamTransform;
    Color waterMuzzleFlashColor;
    float switchTime = 0.0f;
    float sprintSwitchTime = 0.0f;
    bool switching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = 0.0f;
    bool sprintSwitching = false;
    bool proneMove = false;
    bool cameraToggleState = false;
    float cameraToggleTime = 0.0f;
    bool dropWeapon = false;
    bool deadDropped = false;
    AudioClipRef changesnd;
    bool audioPaused = false;
    std::vector<Ref<AudioSource>> aSources;
    Ref<AudioSource> aSource;
    Ref<GameObject> sunLightObj;
    Color shadeColor;
    int prevWepToGrenIndex = 0;
    bool pullGrenadeState = false;
    bool grenadeThrownState = false;
    bool offhandThrowActive = false;
    Ref<GunUnit> GrenadeGunUnitComponent;
    float shellParentTime = 0.5f;
    float shellDzParentTime = 0.1f;
    float shellBtParentTime = 0.2f;
    int currentWeaponMat = 0;
    Ref<GameObject> injectanim;

    Ref<GunUnit> backupGunUnit;  // the unit of entry backupWeapon, remembered at start
    // The injection keeps its own way back: a throw during it must not overwrite the gun the
    // player held before the needle came out.
    int injectionReturnWeapon = 0;
    bool grenadeDisplayReturnPending = false;  // the select-grenade show has yet to hand back

    // --- inventory ----------------------------------------------------------------------------
    // Created suspended: the caller starts it here or on the match controller.
    Routine SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow);
    void pick_weapon(int temp);
    void Claimed(int id);
    void UpdateTotalWeapons();
    void DropWeapon(int weapon);
    void GiveAllWeaponsAndAmmo();

    // --- controls and powers ------------------------------------------------------------------
    Routine DisplayGrenadeSwitch();
    void PlayInjectionAnimation();
    void MoveBackFromInjection();
    void offInvulnerable();

    // Whether SelectWeapon(index, isOffhandThrow, ...) would equip at all: callers that set flags
    // or spend a charge around an equip ask first, so a refused equip changes nothing.
    bool CanSelect(int index, bool isOffhandThrow) const;

    // The unit of entry `index` of weaponOrder, or null (out of range, absent, or no unit).
    GunUnit* UnitAt(int index) const;
    GunUnit* GrenadeUnitAt(int index) const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The input step's numbered parts (Update runs them in order).
    void ApplyCameraToggle();
    void FinishOffhandThrow();
    bool WeaponInputOpen() const;
    void SelectGrenadeInput();
    void PowerInput();
    void SwitchAndDropInput();
    void UpdateSwitchWindows();
    void HoldLoopSoundWhilePaused();
    // SelectWeapon's halves.
    bool PutAwayForSwitch(int index, bool isOffhandThrow);
    void ShowSelectedWeapon(int index, bool endOffhandThrow);
    bool OffhandThrow(const std::string& key);
    bool ThrowableReturnPending() const;
    void ReturnTo(int weapon, bool endOffhandThrow);
    void SelectPrevious();
    void SelectNext();
    void SetInjectionButton(bool interactable);
    double SinceLoad() const;
    float Now() const;
};

}  // namespace ft
