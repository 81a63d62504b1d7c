// NPCAttack: a soldier's gun. The soldier's brain calls Fire while it attacks; a burst of hitscan
// shots then goes at the target's last seen position, with spread, a random damage per shot and a
// per-level damage, and each hit is handed to whatever damage receiver the hit collider carries.
// Everything is set up again each time the component is enabled, so a re-enabled soldier starts
// afresh.
#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeptRoom.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class NpcBrain;
class ShotEffects;
class PlayerMover;

class NPCAttack : public Component, public SoldierWeapon {
    FT_COMPONENT(NPCAttack)
public:
    // The gun as the soldier's brain drives it.
    bool weaponReloading() const override { return reloading; }
    void FireWeapon() override { Fire(); }
    bool burstRunning() const override { return !doneShooting; }

    Ref<NpcBrain> AIComponent;
    Ref<ShotEffects> ShotEffectsComponent;
    Ref<PlayerMover> PlayerMoverComponent;
    Ref<GameObject> playerObj;
    float rnd = 6.0f;  // how far the reload walk may still have to go; drawn on enable
    Ref<GameObject> myTransform;
    Vector3 targetPos;
    float range = 100.0f;
    float inaccuracy = 0.5f;
    float fireRate = 0.097f;
    int burstShots = 0;
    int randomShots = 0;
    float force = 20.0f;
    float damage = 10.0f;
    float easyDamage = 70.0f;
    float mediumDamage = 90.0f;
    float hardDamage = 100.0f;
    bool isMeleeAttack = false;
    float damageAmt = 0.0f;
    bool canReload = false;
    int bulletsPerClip = 50;
    int ammoToReload = 0;
    int ammo = 150;
    float reloadTime = 1.75f;
    bool doneShooting = true;
    int shotsFired = 0;
    bool randBurstState = false;
    int randShotsAmt = 0;
    bool shooting = false;
    bool reloading = false;
    bool mFlashState = false;
    Vector3 rayOrigin;
    Vector3 targetDir;
    Ref<NpcBrain> aiScript;
    KeptRoom<RaycastHit> hits;
    bool hitObject = false;
    Ref<Renderer> muzzleFlash;
    Ref<GameObject> muzzleFlashTransform;
    AudioClipRef firesnd;
    float fireFxRandPitch = 0.86f;
    Ref<AudioSource> aSource;
    AudioClipRef reloadsnd;
    AudioClipRef noammosnd;
    int bulletsLeft = 0;
    float shootStartTime = 0.0f;
    bool Friend = false;

    void Fire();
    void FireOneShot();
    Routine Reload();
    int GetBulletsLeft() const { return bulletsLeft; }

    void OnEnable() override;
    void OnCopiesReady(int count) override;
    void Update() override;
    void LateUpdate() override;  // muzzle flash, after everything has moved

private:
    void DispatchHit(const RaycastHit& hit);
    bool TargetIsPlayer() const;
    bool TargetIsLiveSoldier() const;
    float baseDamage_ = 0.0f;  // the template's damage, so every enable starts from it
    bool baseKnown_ = false;
};

}  // namespace ft
