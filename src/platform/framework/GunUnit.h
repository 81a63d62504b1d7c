// GunUnit: one weapon's behaviour. Fires hitscan rounds from the view camera along its forward,
// with its own damage, range and fire rate, a clip and a reserve; reloads in the routine named
// "Reload"; and, for the throwable, performs the off-hand throw of the selected power.
//
// The weapon rig (the game's WeaponRigHooks) owns the inventory flags below and switches between units;
// a unit acts only while its object is shown (the weapon in hand).
//
// Game hooks kept here: the hit dispatch of a shot (soldier body parts, explosives, animals,
// props; a hit on flesh clears the selected power), "MeelePower"/"AutoShoot" on enable, the
// reload voice-over, and telling the rig that a throw is over.
#pragma once
#include <limits>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/framework/Layers.h"

namespace ft {

class Animator;
class AimDownSights;
class InputState;
class ViewCamera;
class PlayerBody;
class ShotEffects;
class WeaponRigHooks;
struct RaycastHit;

class GunUnit : public Component {
    FT_COMPONENT(GunUnit)
public:
    // --- inventory (the weapon rig reads and writes these) -------------------------------------
    bool haveWeapon = false;  // owned
    bool addsToTotalWeaps = true;  // counts toward the number of owned weapons
    bool cycleSelect = true;  // reachable by next/previous and equippable normally
    bool droppable = true;
    bool dropWillDupe = false;  // dropping would leave a second copy lying around
    int weaponNumber = 0;  // index in the rig's weapon order
    int weaponId = 0;  // the N of this gun's "Gun"+N profile key
    int ammo = 0;  // reserve rounds; for the throwable, the grenades left
    int maxAmmo = 0;
    Ref<GameObject> weaponDropObj;  // template thrown away on a drop (needs a Rigidbody); may be absent
    Ref<Animator> WeaponAnimatorComponent;
    Ref<Animator> CameraAnimatorComponent;
    int sprintAnimState = 0;
    int sprintState = 0;
    bool offhandThrow = false;  // just came back from an off-hand throw
    bool verticalWeapon = false;  // held upright (switch lowers it further)
    bool useLight = false;
    Ref<MeshRenderer> lightConeMesh;
    Ref<Light> spot;
    Ref<Light> point;
    int bulletsToReload = 30;  // rounds loaded per reload step (less than a clip: one by one)
    int bulletsPerClip = 30;
    int bulletsReloaded = 0;  // rounds loaded so far in the current reload

    // --- state read by the weapon controls ----------------------------------------------------
    bool shooting = false;  // fired within the last fire interval
    Ref<GameObject> muzzleFlash;
    bool crosshairVisibleState = true;  // aiming crosshair shown
    Vector3 gunAnglesTarget;  // animated gun angles
    int swordCharges = 3;  // throwable only: the sword and arrow powers are offered while above 0
    int arrowCharges = 3;

    // --- the weapon ---------------------------------------------------------------------------
    bool meleeSwing = false;  // melee weapon: short reach, no ammunition
    bool isThrowable = false;  // the off-hand throwable
    float damage = 25.0f;
    float range = 200.0f;
    float fireRate = 0.1f;  // seconds between shots
    float reloadTime = 1.5f;  // seconds per reload step
    int bulletsLeft = 30;  // rounds in the clip
    float spread = 0.0f;  // degrees off the view a round may stray (cone half-angle)
    float spreadPerShot = 0.0f;  // recoil: each round of a string of fire widens it
    float maxSpread = 0.0f;
    int hitMask = layers::kPlayerRayMask;  // a shot never stops on the player
    AudioClipRef fireSnd;
    AudioClipRef reloadSnd;
    AudioClipRef noammoSnd;

    // --- the throw (throwable only) -----------------------------------------------------------
    Ref<GameObject> grenadeObj;  // projectile templates by power: grenade, sword, arrow
    Ref<GameObject> swordObj;
    Ref<GameObject> arrowObj;
    // Pools (EffectPool registry index) the projectiles are taken from; 0: a fresh copy each throw.
    int grenadePool = 0;
    int swordPool = 0;
    int arrowPool = 0;
    float throwSpeed = 18.0f;
    float pullTime = 0.4f;  // hand comes up before the release
    float releaseTime = 0.35f;  // follow-through before the previous weapon returns
    bool throwing = false;

    // --- references (found on start when empty) -----------------------------------------------
    Ref<Component> PlayerWeaponsComponent;  // the player's weapon rig, a WeaponRigHooks
    Ref<AimDownSights> AimDownSightsComponent;
    Ref<InputState> InputComponent;
    Ref<ViewCamera> ViewCameraComponent;
    Ref<PlayerBody> PlayerBodyComponent;
    Ref<AudioSource> aSource;
    Ref<ShotEffects> ShotEffectsComponent;  // the rig's: where the window learns of each shot

    double lastShotTime = -std::numeric_limits<double>::infinity();
    double nextShotTime = -std::numeric_limits<double>::infinity();  // when the next round is due
    int shotsFired = 0;  // rounds fired since the level began (transcript)
    int shotsInString = 0;  // rounds fired without letting go of the trigger

    // --- operations ---------------------------------------------------------------------------
    void InitializeWeapon();  // each time the unit is equipped
    void CancelWeaponPull();  // abandon a throw that has not been released
    bool Fire();  // one shot if the fire rate, clip and state allow; true if fired
    int FireHeld();  // a held trigger this frame: every round that came due; how many
    bool StartReload();  // starts "Reload" if the clip can take rounds and reserve is left
    void StopReload();
    bool reloadingNow() const;
    Routine Reload();
    Routine Throw();

    // The shot's hook into the game: who is told about a hit.
    void DispatchHit(const RaycastHit& hit, Vector3 origin, Vector3 direction);

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    WeaponRigHooks* rig() const;
    void FindReferences();
    void WriteWeaponPrefs();
    RoutineHandle reloadHandle_;
    RoutineHandle throwHandle_;
};

}  // namespace ft
