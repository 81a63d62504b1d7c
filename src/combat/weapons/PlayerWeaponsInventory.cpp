// PlayerWeapons, inventory side: start, the equip routine, drops and counting.
#include <string>

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
constexpr int kPowerSlot = 24;  // equipping this slot returns the selected power to the grenade
constexpr float kSilentSwitch = 1.0f;  // seconds after load: no switch sound, no camera animation
constexpr float kQuickSwitch = 2.0f;  // seconds after load: no lowering wait, weapon shown at once

// The animator named by the weapon's unit wins; the search through the children is the fallback
// for entries without a unit or without that field set. The result can be null, which Fire
// accepts.
Animator* AnimatorOf(GameObject* weapon) {
    if (!weapon) return nullptr;
    if (auto* unit = weapon->GetComponent<GunUnit>(); unit && unit->WeaponAnimatorComponent)
        return unit->WeaponAnimatorComponent.get();
    return weapon->GetComponentInChildren<Animator>(true);
}
void Fire(Animator* a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}
}  // namespace

double PlayerWeapons::SinceLoad() const { return time().timeSinceLevelLoad; }
float PlayerWeapons::Now() const { return static_cast<float>(time().time); }

// TryAt is handed the log and the list's name, so a bad index is reported here; CanSelect uses the
// quiet lookup because its callers are merely asking.
GunUnit* PlayerWeapons::UnitAt(int index) const {
    const Ref<GameObject>* w = TryAt(weaponOrder, index, log(), "PlayerWeapons.weaponOrder");
    return w && *w ? (*w)->GetComponent<GunUnit>() : nullptr;
}

GunUnit* PlayerWeapons::GrenadeUnitAt(int index) const {
    const Ref<GameObject>* w = TryAt(grenadeOrder, index, log(), "PlayerWeapons.grenadeOrder");
    return w && *w ? (*w)->GetComponent<GunUnit>() : nullptr;
}

// Entry 0 passes without haveWeapon because PutAwayForSwitch clears that flag on the empty hands
// whenever a gun is equipped. An entry without cycleSelect can come out just as an off-hand throw.
// A pull under way refuses every equip, which is why OffhandThrow starts its equip first and
// raises pullGrenadeState afterwards.
bool PlayerWeapons::CanSelect(int index, bool isOffhandThrow) const {
    const Ref<GameObject>* w = TryAtQuiet(const_cast<std::vector<Ref<GameObject>>&>(weaponOrder), index);
    GunUnit* target = w && *w ? (*w)->GetComponent<GunUnit>() : nullptr;
    if (!target) return false;
    if (!target->haveWeapon && index != 0) return false;
    if (!target->cycleSelect && !isOffhandThrow) return false;
    if (PlayerMoverComponent && PlayerMoverComponent->hideWeapon) return false;
    return !pullGrenadeState;
}

// Ownership is written in three passes: the chosen gun here, then by position in step 11, then by
// id in step 14. For entries 1 to count - 2 the id pass has the last word. The first equip is
// started before the two later passes, so moving it changes which flags it sees.
void PlayerWeapons::Start() {
    ProfileStore& p = profile();
    // 1-2: the gun chosen in the store is in hand whatever the gun keys say.
    const int chosen = p.GetInt(keys::CurrentGun);
    currentWeapon = chosen;
    currentWeaponMat = p.GetInt(keys::Mat);
    Log("Mat " + std::to_string(currentWeaponMat));
    // CanSelect refuses a gun that is not owned, so without this flag the first equip below would
    // fall back to empty hands.
    if (GunUnit* u = UnitAt(chosen)) u->haveWeapon = true;

    // 3-4
    myTransform = &gameObject();
    ViewCamera* view = ViewCamera::Main(world());
    if (view) mainCamTransform = &view->gameObject();
    if (GameManager* gm = GameManager::instance.get()) gm->UpdateGrenadeAmmo();
    ViewCameraComponent = view;
    if (view) {
        playerObj = view->playerObj;
        cameraObj = view->gameObject().parent();
    }
    if (playerObj) {
        InputComponent = playerObj->GetComponent<InputState>();
        PlayerMoverComponent = playerObj->GetComponent<PlayerMover>();
        PlayerBodyComponent = playerObj->GetComponent<PlayerBody>();
        AimDownSightsComponent = playerObj->GetComponent<AimDownSights>();
    }

    // 5-6
    CurrentGunUnitComponent = UnitAt(firstWeapon);
    backupGunUnit = UnitAt(backupWeapon);
    std::vector<GunUnit*> found;
    gameObject().GetComponentsInChildren<GunUnit>(found, true);
    gunUnits.assign(found.begin(), found.end());
    aSources.clear();
    for (auto* s : gameObject().GetComponents<AudioSource>()) aSources.emplace_back(s);
    // The switch sound gets its own source on the player, or on the rig when there is no player.
    // The rig's sources were collected just before, so this one stays out of aSources, where entry
    // 1 is the looping weapon sound.
    GameObject& soundHost = playerObj ? *playerObj : gameObject();
    AudioSource& change = soundHost.AddComponent<AudioSource>();
    change.spatialBlend = 0.0f;
    change.playOnAwake = false;
    aSource = &change;

    // 7-8
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (weaponOrder[i])
            if (auto* u = weaponOrder[i]->GetComponent<GunUnit>()) u->weaponNumber = i;
    currentGrenade = 0;
    GrenadeGunUnitComponent = GrenadeUnitAt(0);
    // SelectWeapon takes an index into weaponOrder, so this has to follow the loop above, which
    // gives each unit its place in that list as weaponNumber.
    if (GrenadeGunUnitComponent) grenadeWeapon = GrenadeGunUnitComponent->weaponNumber;

    // 9: the first equip sees only the store's choice and the scene's flags.
    firstWeapon = chosen;
    GunUnit* first = UnitAt(firstWeapon);
    StartRoutine(SelectWeapon(first && first->haveWeapon ? firstWeapon : 0, false, false), "SelectWeapon");

    // 10
    if (GunUnit* backup = backupGunUnit.get()) {
        // The drop key tests droppable, so it cannot throw the backup gun away; death sets the
        // flag back to true first. Step 11 comes later and turns addsToTotalWeaps on again if the
        // profile marks the backup's entry as owned.
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    // 11: ownership by position ("Gun"+k marks entry k+1).
    const int count = static_cast<int>(weaponOrder.size());
    // With 12 entries k runs from 0 to 10 and marks entries 1 to 11. With an empty list the bound
    // is -2 and the loop does not run.
    for (int k = 0; k <= count - 2; ++k) {
        if (p.GetInt(keys::Gun(k)) != 1) continue;
        if (GunUnit* u = UnitAt(k + 1)) {
            u->haveWeapon = true;
            u->addsToTotalWeaps = true;
            u->cycleSelect = true;
        }
    }
    // 12-13
    UpdateTotalWeapons();
    // A light assigned beforehand is kept; otherwise the first active directional light found is
    // taken.
    if (!sunLightObj)
        for (Light* light : world().FindObjectsOfType<Light>())
            if (light->type == LightType::Directional && light->gameObject().activeInHierarchy()) {
                sunLightObj = &light->gameObject();
                break;
            }
    // 14: ownership by id; may take away the gun in hand. First and last entries are left alone.
    for (int i = 1; i <= count - 2; ++i)
        if (weaponOrder[i])
            if (auto* u = weaponOrder[i]->GetComponent<GunUnit>()) u->haveWeapon = p.GetInt(keys::Gun(u->weaponId)) == 1;
}

// The equip routine: the put-away half, the lowering wait once the level is under way, then
// the show half. May run on the match controller, so the rig can be gone after the wait.
Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    // The routine can outlive the rig when another object runs it, so the reference is tested
    // after the wait before a member is touched.
    Ref<PlayerWeapons> self(this);
    if (!PutAwayForSwitch(index, isOffhandThrow)) co_return;
    if (SinceLoad() > kQuickSwitch) {
        // currentWeapon still names the old weapon during this wait. Weapon input stays shut
        // meanwhile, because the put-away half has just set switchTime and the switching window of
        // 0.87 seconds is longer than the 0.2 waited here.
        co_await Wait(0.2f);
        if (!self) co_return;
    }
    ShowSelectedWeapon(index, endOffhandThrow);
}

// Steps 1 to 10 up to the wait: the refusal check, then the weapon in hand is put away.
// False when the equip is refused (nothing past steps 1 and 2 has changed then).
bool PlayerWeapons::PutAwayForSwitch(int index, bool isOffhandThrow) {
    // This stands before the refusal check, so asking for the slot resets the power even when the
    // equip is then refused.
    if (index == kPowerSlot) power::Select(profile(), power::Grenade);

    CameraAnimatorComponent = mainCamTransform ? mainCamTransform->GetComponent<Animator>() : nullptr;
    {
        // currentWeapon starts as a number read from the profile, so it may match no entry; the
        // quiet lookup then leaves the animator null.
        const Ref<GameObject>* held = TryAtQuiet(weaponOrder, currentWeapon);
        WeaponObjAnimatorComponent = held ? AnimatorOf(held->get()) : nullptr;
    }
    // SelectNext runs by itself while this flag is up and totalWeapons is not 0. Clearing it
    // before the refusal check makes one attempt end the drop.
    dropWeapon = false;

    if (!UnitAt(index) || !CanSelect(index, isOffhandThrow)) return false;  // UnitAt logs a bad index
    PlayerMover* mover = PlayerMoverComponent.get();

    // With haveWeapon off, SelectPrevious and SelectNext pass over the empty hands while a gun is
    // held. They can still be chosen directly, since CanSelect excuses index 0.
    if (index != 0)
        if (GunUnit* hands = UnitAt(0)) hands->haveWeapon = false;

    if (PlayerBody* body = PlayerBodyComponent.get()) body->StopZoom();
    GunUnit* cur = CurrentGunUnitComponent.get();
    if (cur && cur->useLight) {
        if (cur->lightConeMesh) cur->lightConeMesh->SetEnabled(false);
        if (cur->spot) cur->spot->SetEnabled(false);
        if (cur->point) cur->point->SetEnabled(false);
    }
    AimDownSights* ads = AimDownSightsComponent.get();
    if (cur) {
        // This reads ads->reloading, so it has to run before the flag is cleared below. A reload
        // cut short in this state sends the animator to Neutral and starts the count of reloaded
        // bullets again from 0.
        if (cur->bulletsToReload != cur->bulletsPerClip && ads && ads->reloading) {
            Fire(cur->WeaponAnimatorComponent.get(), "Neutral");
            cur->bulletsReloaded = 0;
        }
        cur->StopReload();
    }
    if (ads) ads->reloading = false;

    switchTime = Now();
    if (SinceLoad() > kSilentSwitch) {
        // Throwing or showing the throwable makes no switch sound, and neither does the way back:
        // FinishOffhandThrow clears offhandThrowActive after starting the return, and
        // displayingGrenade lasts 2 seconds while the show hands back after 1.
        if (!offhandThrowActive && !displayingGrenade && aSource) {
            aSource->clip = changesnd;
            aSource->volume = 1.0f;
            aSource->Play();
        }
        if (Animator* camAnim = CameraAnimatorComponent.get()) {
            camAnim->speed = 1.0f;
            camAnim->SetTrigger("CamSwitch");
        }
    }
    const bool running = mover && (mover->canRun || mover->proneMove);
    if (Animator* putAway = WeaponObjAnimatorComponent.get(); putAway && putAway->gameObject().activeInHierarchy()) {
        if (running) {
            putAway->SetTrigger("SprintBack");
            if (cur) cur->sprintAnimState = 1;
        } else {
            putAway->SetTrigger("Switch");
        }
    }
    // This offset lasts for the lowering wait; ShowSelectedWeapon sets it back to 0. Both sides
    // test kQuickSwitch, so an equip soon after load, which has no wait, leaves it alone.
    if (SinceLoad() > kQuickSwitch && ads) ads->switchMove = cur && cur->verticalWeapon && !isOffhandThrow ? -1.2f : -0.4f;
    return true;
}

// Step 11: the chosen weapon comes out, every other one is put away on the rig.
void PlayerWeapons::ShowSelectedWeapon(int index, bool endOffhandThrow) {
    AimDownSights* ads = AimDownSightsComponent.get();
    PlayerMover* mover = PlayerMoverComponent.get();
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
        GameObject* weapon = weaponOrder[i].get();
        if (!weapon) continue;
        GunUnit* unit = weapon->GetComponent<GunUnit>();
        CurWeaponObjAnimatorComponent = AnimatorOf(weapon);
        Animator* anim = CurWeaponObjAnimatorComponent.get();
        if (i == index) {
            if (ads) {
                ads->gun = weapon;
                ads->gunObj = weapon;
                ads->GunUnitComponent = unit;
            }
            if (PlayerBody* body = PlayerBodyComponent.get()) body->currentGun = unit;
            if (ViewCamera* view = ViewCameraComponent.get()) view->gunObj = weapon;
            CurrentGunUnitComponent = unit;
            // A second equip of the gun in hand (the opening arms the player twice) must not
            // lower it again: the height rule below is for a weapon coming out.
            const bool alreadyInHand = index == currentWeapon && weapon->activeSelf();
            // alreadyInHand has to be read before this call and before currentWeapon changes
            // below; after both it would be true for every equip.
            weapon->SetActive(true);
            if (endOffhandThrow) {
                if (unit) unit->offhandThrow = true;
                // Back-dating shortens the input lock after a throw. At time 10 switchTime becomes
                // 9.5, so switching ends at 10.37, where a put-away at 9.8 would have held it
                // until 10.67.
                switchTime = Now() - 0.5f;
            }
            if (unit) unit->InitializeWeapon();
            currentWeapon = index;
            if (!alreadyInHand) {
                const Vector3 lp = weapon->transform().localPosition();
                // The new height is twice the old one less 0.3: from 0 it is -0.3, and a second
                // pass would make it -0.9. Put-away weapons are moved back to the rig's position
                // below, so the next one out does not build on an earlier lowering.
                weapon->transform().SetLocalPosition(lp + Vector3{0.0f, lp.y - 0.3f, 0.0f});
            }
            if (SinceLoad() > kQuickSwitch) {
                if (ads) ads->switchMove = 0.0f;
                if (mover && (mover->canRun || mover->proneMove)) {
                    Fire(anim, "SprintBack");
                    if (unit) unit->sprintAnimState = 1;
                } else {
                    Fire(anim, "SwitchReverse");
                }
            } else {
                Fire(anim, "IdleForward");
            }
        } else {
            weapon->transform().SetPosition(transform().position());
            if (weapon->activeSelf()) {
                Fire(anim, "SprintBack");
                if (CurrentGunUnitComponent) CurrentGunUnitComponent->sprintAnimState = 1;
            }
            if (unit) unit->sprintState = 1;
            weapon->SetActive(false);
        }
    }
}

// The weapon must be marked as owned beforehand, as TakeWeapon does, or the equip is refused.
void PlayerWeapons::pick_weapon(int temp) { StartRoutine(SelectWeapon(temp, false, false), "SelectWeapon"); }

// Ownership is set before the equip so that CanSelect accepts it. Just ids 10 and 13 are also
// written to the profile here; for other ids the claim changes the unit alone.
void PlayerWeapons::Claimed(int id) {
    Log("CHECK");
    if (GunUnit* u = UnitAt(id)) u->haveWeapon = true;
    if (id == 10) profile().SetInt(keys::Gun(10), 1);
    if (id == 13) profile().SetInt(keys::Gun(13), 1);
    StartRoutine(SelectWeapon(id, false, false), "SelectWeapon");
}

// Counts afresh from entry 1, so the empty hands are left out and repeated calls do no harm. Units
// with addsToTotalWeaps off are owned but not counted.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (size_t i = 1; i < weaponOrder.size(); ++i)
        if (weaponOrder[i])
            if (auto* u = weaponOrder[i]->GetComponent<GunUnit>(); u && u->haveWeapon && u->addsToTotalWeaps) ++totalWeapons;
}

// Gives up ownership, throws the model if there is one, and settles what is held next. A weapon
// that is not owned is ignored, so a second call for the same gun does nothing.
void PlayerWeapons::DropWeapon(int weapon) {
    GunUnit* unit = UnitAt(weapon);
    if (!unit || !unit->haveWeapon) return;
    unit->haveWeapon = false;
    if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();

    const float forward = PlayerMoverComponent ? PlayerMoverComponent->inputY : 0.0f;
    float strength;
    if (deadDropped)
        strength = forward > 0 ? 4.0f : 2.0f;
    else
        strength = forward > 0 ? 8.0f : (forward < 0 ? 2.0f : 4.0f);

    // After a drop that leaves counted guns, this flag makes SwitchAndDropInput call SelectNext in
    // the same input step. The recount has to follow the clearing of haveWeapon, or the dropped
    // gun would still count.
    if (currentWeapon != 0 && (currentWeapon != backupWeapon || deadDropped)) dropWeapon = true;
    UpdateTotalWeapons();

    if (unit->weaponDropObj) {
        const bool thirdPerson = ViewCameraComponent && ViewCameraComponent->thirdPersonActive;
        Vector3 from = transform().position();
        Quaternion rot = transform().rotation();
        if (mainCamTransform) {
            from = mainCamTransform->transform().position();
            rot = mainCamTransform->transform().rotation();
        }
        // In third person the model leaves from the player's position, while its rotation is still
        // the camera's.
        if (thirdPerson && playerObj) from = playerObj->transform().position();
        const Vector3 playerForward = playerObj ? playerObj->transform().forward() : transform().forward();
        GameObject& dropped =
            world().Instantiate(*unit->weaponDropObj, from + playerForward * 0.25f + Vector3::down() * 0.25f, rot);
        if (auto* body = dropped.GetComponent<Rigidbody>()) {
            body->AddForce(playerForward * strength, ForceMode::Impulse);
            // Two separate draws choose the signs, giving four possible spins of equal strength.
            const float spinUp = random().Range(0, 2) == 0 ? 7.0f : -7.0f;
            const float spinRight = random().Range(0, 2) == 0 ? 7.0f : -7.0f;
            body->AddRelativeTorque(Vector3::up() * spinUp, ForceMode::Impulse);
            body->AddRelativeTorque(Vector3::right() * spinRight, ForceMode::Impulse);
        }
        // With another power selected the model is still created and pushed, but it is left
        // inactive.
        if (power::Selected(profile()) != power::Grenade) dropped.SetActive(false);
    }

    // -1 means no equip is started here, as when counted guns remain and SelectNext picks one.
    // Dropping the last counted gun brings out the backup if it is owned and the player has more
    // than 1 hit point, otherwise empty hands. Death leads to empty hands in every case.
    int equip = -1;
    if (deadDropped) {
        equip = 0;
    } else if (totalWeapons == 0 && currentWeapon != 0 && currentWeapon != backupWeapon) {
        GunUnit* backup = UnitAt(backupWeapon);
        PlayerBody* body = PlayerBodyComponent.get();
        equip = backup && backup->haveWeapon && body && body->hitPoints > 1 ? backupWeapon : 0;
    }
    if (equip >= 0) StartRoutine(SelectWeapon(equip, false, false), "SelectWeapon");
}

// Covers the units that Start found under the rig and sets ammo to maxAmmo, whatever it was.
// Nothing is saved, and totalWeapons keeps its value until the next recount.
void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (auto& u : gunUnits)
        if (u) {
            u->haveWeapon = true;
            u->ammo = u->maxAmmo;
        }
}

// Just the position follows the camera; rotation is not set here. Put-away weapons and drops
// without a camera take their place from this position.
void PlayerWeapons::LateUpdate() {
    if (mainCamTransform) transform().SetPosition(mainCamTransform->transform().position());
}

}  // namespace ft
