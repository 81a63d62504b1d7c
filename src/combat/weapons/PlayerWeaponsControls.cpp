// PlayerWeapons, controls side: the per-frame weapon input, the three powers thrown off-hand,
// the grenade display and the health injection.
#include <string>

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Ui.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
constexpr float kSwitchWindow = 0.87f;
constexpr float kSprintSwitchWindow = 0.44f;
constexpr float kGrenadeDisplay = 2.0f;
constexpr float kInputDelay = 2.0f;  // seconds after load before weapon input counts
}  // namespace

// The input step, in its numbered order; steps 4 to 9 only while the gate of step 3 is open.
void PlayerWeapons::Update() {
    ApplyCameraToggle();  // 1
    FinishOffhandThrow();  // 2
    if (WeaponInputOpen()) {  // 3
        SelectGrenadeInput();  // 4
        PowerInput();  // 5-7
        if (!sprintSwitching) SwitchAndDropInput();  // 8
        if (GameManager* gm = GameManager::instance.get()) gm->UpdateGrenadeAmmo();  // 9
    }
    UpdateSwitchWindows();  // 10
    HoldLoopSoundWhilePaused();  // 11
}

// 1. The platform asked for the camera toggle: weapon and camera back to rest.
void PlayerWeapons::ApplyCameraToggle() {
    if (!cameraToggleState) return;
    if (GunUnit* cur = CurrentGunUnitComponent.get()) {
        if (cur->WeaponAnimatorComponent) cur->WeaponAnimatorComponent->SetTrigger("IdleForward");
        cur->gunAnglesTarget = Vector3{};
        if (cur->bulletsToReload <= 1 && currentWeapon != 0 && cur->WeaponAnimatorComponent)
            cur->WeaponAnimatorComponent->SetTrigger("Neutral");
        if (cur->CameraAnimatorComponent) {
            cur->CameraAnimatorComponent->speed = 1.0f;
            cur->CameraAnimatorComponent->SetTrigger("CamIdle");
        }
    }
    if (ViewCamera* view = ViewCameraComponent.get()) view->animatedAngles = Vector3{};
    cameraToggleState = false;
}

// 2. The throwable is done: bring the previous weapon back.
void PlayerWeapons::FinishOffhandThrow() {
    if (!grenadeThrownState) return;
    ReturnTo(prevWepToGrenIndex, true);
    pullGrenadeState = false;
    grenadeThrownState = false;
    offhandThrowActive = false;
}

// 3. Weapon input counts only in play, on the ground or walking, between switches, with the
// camera toggle let go, not mid-burst (unless dead) and with nothing carried.
bool PlayerWeapons::WeaponInputOpen() const {
    const InputState* in = InputComponent.get();
    const PlayerMover* mover = PlayerMoverComponent.get();
    const PlayerBody* body = PlayerBodyComponent.get();
    const GunUnit* cur = CurrentGunUnitComponent.get();
    return in && SinceLoad() > kInputDelay && time().timeScale > 0 && (!mover || mover->grounded || !mover->sprintActive) &&
           !switching && !in->toggleCameraHold && (!cur || !cur->shooting || (body && body->hitPoints < 1)) &&
           !(mover && mover->holdingObject);
}

// 4. Select grenade: the next throwable in stock is shown for a moment.
void PlayerWeapons::SelectGrenadeInput() {
    if (!InputComponent->selectGrenPress || displayingGrenade) return;
    const int next = currentGrenade + 1 < static_cast<int>(grenadeOrder.size()) ? currentGrenade + 1 : 0;
    if (GunUnit* candidate = GrenadeUnitAt(next); candidate && candidate->haveWeapon && candidate->ammo > 0)
        currentGrenade = next;
    GrenadeGunUnitComponent = GrenadeUnitAt(currentGrenade);
    GunUnit* g = GrenadeGunUnitComponent.get();
    if (g && g->haveWeapon && g->ammo > 0 && CanSelect(g->weaponNumber, true)) {
        grenadeWeapon = g->weaponNumber;
        prevWepToGrenIndex = currentWeapon;
        displayingGrenade = true;
        grenDisplayTime = Now();
        StartRoutine(SelectWeapon(grenadeWeapon, true, false), "SelectWeapon");
        grenadeDisplayReturnPending = true;
        StartRoutine(DisplayGrenadeSwitch(), "DisplayGrenadeSwitch");
    }
    if (GameManager* gm = GameManager::instance.get()) gm->UpdateGrenadeAmmo();
    if (g && g->ammo == 0) g->ammo = 3;
}

// 5-7. The three powers, each thrown off-hand through the throwable.
void PlayerWeapons::PowerInput() {
    InputState* in = InputComponent.get();
    GunUnit* g = GrenadeGunUnitComponent.get();
    GameManager* gm = GameManager::instance.get();
    ProfileStore& p = profile();
    const bool rotating = ViewCameraComponent && ViewCameraComponent->rotating;
    if (!g || currentWeapon == grenadeWeapon || displayingGrenade) return;
    // The selected power is read once a frame, and again only after a throw (which may change it).
    int selected = power::Selected(p);
    // 5. grenade power
    if (g->ammo > 0 && selected == power::Grenade) {
        if (in->grenadeHold && !pullGrenadeState && !rotating) {
            OffhandThrow(keys::haveGrenade);
            selected = power::Selected(p);
        }
        if (gm) gm->UpdateGrenadeAmmo();
    }
    // 6 and 7. sword and arrow: a charge becomes one more throwable, spent at once by the throw
    auto blade = [&](int charges, int kind, bool held, const char* key, void (GameManager::*show)()) {
        if (charges <= 0 || selected != kind || !held || pullGrenadeState || rotating) return;
        const bool thrown = OffhandThrow(key);
        selected = power::Selected(p);
        if (thrown) {
            p.AddInt(keys::haveGrenade, 1);
            g->ammo = SaturatingAdd(g->ammo, 1);
        }
        if (gm) (gm->*show)();
    };
    blade(g->swordCharges, power::Sword, in->swordHold, keys::SwordNo, &GameManager::UpdateSwordAmmo);
    blade(g->arrowCharges, power::Arrow, in->arrowHold, keys::ArrowNo, &GameManager::UpdateArrowAmmo);
}

// 8. Drops (by the player or by death), next and previous, and the direct choice.
void PlayerWeapons::SwitchAndDropInput() {
    InputState* in = InputComponent.get();
    PlayerMover* mover = PlayerMoverComponent.get();
    PlayerBody* body = PlayerBodyComponent.get();
    const bool rotating = ViewCameraComponent && ViewCameraComponent->rotating;
    GunUnit* cur = CurrentGunUnitComponent.get();
    if ((in->dropPress || in->padDown) && currentWeapon != 0 && !pullGrenadeState && !(mover && mover->sprintActive) && cur &&
        cur->droppable && !cur->dropWillDupe)
        DropWeapon(currentWeapon);

    cur = CurrentGunUnitComponent.get();
    if (body && body->hitPoints < 1 && !deadDropped) {
        // The gun falls from a dead hand whatever its flags say.
        if (cur) {
            cur->droppable = true;
            if (cur->muzzleFlash)
                if (auto* r = cur->muzzleFlash->GetComponent<Renderer>()) r->SetEnabled(false);
        }
        deadDropped = true;
        DropWeapon(currentWeapon);
    }

    if (time().timeScale > 0) {
        if ((in->mouseWheel < 0 && !rotating) || in->selectPrevPress || in->padLeft)
            SelectPrevious();
        else if ((in->mouseWheel > 0 && !rotating) || in->selectNextPress || in->padRight || (dropWeapon && totalWeapons != 0))
            SelectNext();
    }

    int chosen = -1;
    if (in->holsterPress) {
        chosen = 0;
    } else {
        for (int n = 1; n <= 9; ++n)
            if (in->selectWeaponPress[static_cast<size_t>(n - 1)]) {
                if (n < static_cast<int>(weaponOrder.size())) chosen = n;
                break;
            }
    }
    if (chosen >= 0 && chosen != currentWeapon) StartRoutine(SelectWeapon(chosen, false, false), "SelectWeapon");
}

// 10. The switching windows, every frame.
void PlayerWeapons::UpdateSwitchWindows() {
    const float now = Now();
    switching = now < switchTime + kSwitchWindow;
    if (now > grenDisplayTime + kGrenadeDisplay) displayingGrenade = false;
    sprintSwitching = now < sprintSwitchTime + kSprintSwitchWindow;
}

// 11. The weapon's looping sound holds while the game is paused.
void PlayerWeapons::HoldLoopSoundWhilePaused() {
    if (aSources.size() < 2 || !aSources[1]) return;
    AudioSource& loop = *aSources[1];
    if (time().timeScale > 0) {
        if (audioPaused) {
            loop.UnPause();
            audioPaused = false;
        }
    } else if (loop.isPlaying()) {
        loop.Pause();
        audioPaused = true;
    }
}

// Previous: down from the weapon in hand to 0, then down from the last entry.
void PlayerWeapons::SelectPrevious() {
    const int count = static_cast<int>(weaponOrder.size());
    auto usable = [&](int i) {
        if (i == currentWeapon || !weaponOrder[i]) return false;
        auto* u = weaponOrder[i]->GetComponent<GunUnit>();
        return u && u->haveWeapon && u->cycleSelect;
    };
    int found = -1;
    for (int i = std::min(currentWeapon, count - 1); i >= 0 && found < 0; --i)
        if (usable(i)) found = i;
    for (int i = count - 1; i >= 0 && found < 0; --i)
        if (usable(i)) found = i;
    if (found >= 0) StartRoutine(SelectWeapon(found, false, false), "SelectWeapon");
}

// Next: up from the weapon in hand to the last entry, then up from 0 to the one before the
// last. While a drop is under way the backup gun is passed over.
void PlayerWeapons::SelectNext() {
    const int count = static_cast<int>(weaponOrder.size());
    auto usable = [&](int i) {
        if (i == currentWeapon || !weaponOrder[i]) return false;
        if (dropWeapon && i == backupWeapon) return false;
        auto* u = weaponOrder[i]->GetComponent<GunUnit>();
        return u && u->haveWeapon && u->cycleSelect;
    };
    int found = -1;
    for (int i = std::max(currentWeapon, 0); i < count && found < 0; ++i)
        if (usable(i)) found = i;
    for (int i = 0; i < count - 1 && found < 0; ++i)
        if (usable(i)) found = i;
    if (found >= 0) StartRoutine(SelectWeapon(found, false, false), "SelectWeapon");
}

// Starts the throw unless the throwable cannot come out (not owned, weapon hidden, a pull under
// way); then nothing is set and nothing is charged.
bool PlayerWeapons::OffhandThrow(const std::string& key) {
    if (!CanSelect(grenadeWeapon, true)) return false;
    if (GunUnit* cur = CurrentGunUnitComponent.get()) cur->CancelWeaponPull();
    offhandThrowActive = true;
    prevWepToGrenIndex = currentWeapon;
    StartRoutine(SelectWeapon(grenadeWeapon, true, false), "SelectWeapon");
    pullGrenadeState = true;
    grenadeThrownState = false;
    profile().AddInt(key, -1);  // may go below 0: the HUD then offers a recharge
    return true;
}

Routine PlayerWeapons::DisplayGrenadeSwitch() {
    co_await Wait(1.0f);
    grenadeDisplayReturnPending = false;
    ReturnTo(prevWepToGrenIndex, true);
}

// The throwable is out (thrown or shown) and will hand back to prevWepToGrenIndex by itself.
bool PlayerWeapons::ThrowableReturnPending() const { return offhandThrowActive || grenadeDisplayReturnPending; }

// Back to the weapon held before a throw or an injection. If that one can no longer be held
// (dropped meanwhile), a gun taken up since stays in hand; otherwise the backup gun or empty
// hands, so the throwable never stays in hand.
void PlayerWeapons::ReturnTo(int weapon, bool endOffhandThrow) {
    if (!CanSelect(weapon, false)) {
        GunUnit* cur = CurrentGunUnitComponent.get();
        if (currentWeapon != 0 && cur && cur->cycleSelect && cur->haveWeapon) return;
        GunUnit* backup = UnitAt(backupWeapon);
        weapon = backup && backup->haveWeapon && CanSelect(backupWeapon, false) ? backupWeapon : 0;
    }
    StartRoutine(SelectWeapon(weapon, false, endOffhandThrow), "SelectWeapon");
}

void PlayerWeapons::SetInjectionButton(bool on) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->injectionCount) return;
    GameObject* parent = gm->injectionCount->gameObject().parent();
    GameObject* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    if (auto* button = grandparent->GetComponent<Button>()) button->SetEnabled(on);
}

void PlayerWeapons::PlayInjectionAnimation() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->GetInjection() <= 0) {
        Log("No injection in stock");
        return;
    }
    // A throw in flight would hand back to the gun; it hands back to the injection's empty
    // hands instead, and the injection returns the gun when it is over.
    if (ThrowableReturnPending()) {
        injectionReturnWeapon = prevWepToGrenIndex;
        prevWepToGrenIndex = 0;
    } else {
        injectionReturnWeapon = currentWeapon;
    }
    StartRoutine(SelectWeapon(0, false, false), "SelectWeapon");
    Show(injectanim);
    PlayerBody* body = PlayerBodyComponent.get();
    if (body) body->invulnerable = true;
    if (gm) gm->DeductInjection(1);
    Invoke("MoveBackFromInjection", 3.0f, [this] { MoveBackFromInjection(); });
    if (GunUnit* cur = CurrentGunUnitComponent.get()) cur->crosshairVisibleState = false;
    if (body) {
        body->hitPoints += 200.0f;
        body->maximumHitPoints += 200.0f;
    }
    if (gm) {
        gm->playerHealth += 200.0f;
        gm->maxPlayerHealth += 200.0f;
    }
    SetInjectionButton(false);
}

void PlayerWeapons::MoveBackFromInjection() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->HealthSlider) gm->HealthSlider->SetFillAmount(gm->HealthSlider->fillAmount() + 0.2f);
    Hide(injectanim);
    PlayerBody* body = PlayerBodyComponent.get();
    if (body) {
        body->invulnerable = true;
        body->HealPlayer(300.0f, false);
    }
    // A throw started during the injection brings the gun back itself when it is over.
    if (ThrowableReturnPending())
        prevWepToGrenIndex = injectionReturnWeapon;
    else
        ReturnTo(injectionReturnWeapon, false);
    if (GunUnit* cur = CurrentGunUnitComponent.get()) cur->crosshairVisibleState = true;
    SetInjectionButton(true);
    Invoke("offInvulnerable", 10.0f, [this] { offInvulnerable(); });
}

void PlayerWeapons::offInvulnerable() {
    if (PlayerBody* body = PlayerBodyComponent.get()) body->invulnerable = false;
}

}  // namespace ft
