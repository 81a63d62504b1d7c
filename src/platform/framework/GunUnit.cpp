#include "platform/framework/GunUnit.h"
#include "platform/framework/Powers.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/FallingFruit.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/InputState.h"
#include "platform/framework/LandMine.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"

namespace ft {

namespace {
constexpr int kSwordPower = power::Sword;
constexpr int kArrowPower = power::Arrow;
constexpr float kBulletPush = 2.0f;  // impulse a round gives a loose rigid body
}  // namespace

// Asked every frame: the cast table, not dynamic_cast.
WeaponRigHooks* GunUnit::rig() const {
    Component* c = PlayerWeaponsComponent.get();
    return c ? detail::As<WeaponRigHooks>(c) : nullptr;
}

void GunUnit::OnEnable() { WriteWeaponPrefs(); }

void GunUnit::Start() { FindReferences(); }

void GunUnit::FindReferences() {
    if (!PlayerWeaponsComponent) {
        WeaponRigHooks* found = GetComponentInParent<WeaponRigHooks>();
        PlayerWeaponsComponent = HookComponent(found ? found : world().FindObjectOfType<WeaponRigHooks>());
    }
    WeaponRigHooks* pw = rig();
    if (!ViewCameraComponent) ViewCameraComponent = pw && pw->rigCamera() ? pw->rigCamera() : ViewCamera::Main(world());
    if (!AimDownSightsComponent)
        AimDownSightsComponent = pw && pw->rigSights() ? pw->rigSights() : world().FindObjectOfType<AimDownSights>();
    if (!InputComponent) InputComponent = pw && pw->rigInput() ? pw->rigInput() : world().FindObjectOfType<InputState>();
    if (!PlayerBodyComponent && pw) PlayerBodyComponent = pw->rigBody();
    if (!ShotEffectsComponent) ShotEffectsComponent = GetComponentInParent<ShotEffects>();
    if (!aSource) aSource = GetComponent<AudioSource>();
    if (!aSource) aSource = &gameObject().AddComponent<AudioSource>();  // every gun is heard
}

// Weapon activation tells the rest of the game whether a blade is in hand; a blade never
// auto-fires, so auto-shoot is switched off with it.
void GunUnit::WriteWeaponPrefs() {
    profile().SetInt(keys::MeelePower, meleeSwing ? 1 : 0);
    if (meleeSwing) profile().SetInt(keys::AutoShoot, 0);
}

void GunUnit::InitializeWeapon() {
    FindReferences();
    WriteWeaponPrefs();
    shooting = false;
    throwing = false;
    if (bulletsLeft > bulletsPerClip) bulletsLeft = bulletsPerClip;
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetBool("Reloading", false);
}

void GunUnit::CancelWeaponPull() {
    StopRoutine(throwHandle_);
    throwHandle_ = {};
    throwing = false;
}

bool GunUnit::reloadingNow() const { return reloadHandle_.running(); }

bool GunUnit::Fire() {
    if (isThrowable || !gameObject().activeInHierarchy() || time().timeScale <= 0) return false;
    if (WeaponRigHooks* pw = rig(); pw && pw->switchingWeapon()) return false;
    if (PlayerBody* body = PlayerBodyComponent.get(); body && body->hitPoints < 1) return false;
    const double now = time().time;
    if (now < nextShotTime) return false;
    if (reloadingNow()) return false;
    if (!meleeSwing) {
        if (bulletsLeft <= 0) {
            if (aSource && noammoSnd) aSource->PlayOneShot(noammoSnd);
            StartReload();
            return false;
        }
        --bulletsLeft;
    }
    // Letting go of the trigger for a moment settles the recoil.
    shotsInString = now - lastShotTime > std::max(0.3, 2.5 * fireRate) ? 0 : shotsInString + 1;
    lastShotTime = now;
    // Rounds can only leave on a frame. A trigger held through the round's due time keeps the
    // gun's own rhythm (the next is due one interval after this one was due, not after the
    // frame that fired it), so fast guns keep their rate at any frame rate; a fresh pull starts
    // the count from now.
    const bool dueThisFrame = now - nextShotTime <= time().deltaTime + 1e-6;
    if (fireRate > 0.0f)
        nextShotTime = (dueThisFrame ? nextShotTime : now) + fireRate;
    else
        nextShotTime = std::nextafter(now, std::numeric_limits<double>::infinity());  // once a frame
    shooting = true;
    ++shotsFired;
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Fire");
    if (aSource && fireSnd) aSource->PlayOneShot(fireSnd);
    // Gunfire carries: soldiers within earshot turn to it. A blade or a throw makes no bang.
    if (!meleeSwing && !isThrowable)
        NpcSenses::Report(world(), transform().position(), kGunfireHeard, side::kPlayer, gameObject().root());

    // Rounds leave from the eye along the view, so what the crosshair covers is what is hit.
    Vector3 origin = transform().position();
    Vector3 dir = transform().forward();
    if (ViewCamera* cam = ViewCameraComponent.get()) {
        origin = cam->transform().position();
        dir = cam->transform().forward();
    }
    float cone = std::min(spread + spreadPerShot * static_cast<float>(shotsInString), std::max(spread, maxSpread));
    if (cone > 0.0f) {
        // Any axis not along the shot will do for the cone's basis.
        Vector3 up = Vector3::Cross(Vector3::up(), dir).sqrMagnitude() > 1e-6f ? Vector3::up() : Vector3::forward();
        Vector3 side = Vector3::Cross(up, dir).normalized();
        Vector3 lift = Vector3::Cross(dir, side).normalized();
        float a = random().Range(0.0f, 2.0f * Mathf::PI);
        float r = std::tan(cone * Mathf::Deg2Rad) * std::sqrt(random().value());
        dir = (dir + side * (std::cos(a) * r) + lift * (std::sin(a) * r)).normalized();
    }
    RaycastHit hit;
    const bool struck = Physics::Raycast(world(), origin, dir, hit, range, hitMask, QueryTriggerInteraction::Ignore);
    Ref<NpcHealth> soldierHit = struck && hit.gameObject() ? hit.gameObject()->GetComponentInParent<NpcHealth>() : nullptr;
    const bool wasAlive = soldierHit && !soldierHit->dead && soldierHit->hitPoints > 0;
    if (struck) DispatchHit(hit, origin, dir);
    // Only read back what the hit did: the record changes nothing in play.
    if (ShotEffects* fx = ShotEffectsComponent.get()) {
        ShotEffects::Impact impact;
        NpcHealth* soldier = soldierHit.get();
        if (struck && hit.gameObject()) {
            GameObject& o = *hit.gameObject();
            impact.surface = o.tag;
            impact.kind = ShotEffects::SurfaceOf(o);
            impact.point = hit.point;
            impact.normal = hit.normal;
            impact.isMelee = meleeSwing;
            impact.layer = o.layer;
            impact.head = soldier && soldier->headObject.get() == &o;
            impact.kill = wasAlive && (soldier->dead || soldier->hitPoints <= 0);
        }
        fx->RecordPlayerShot(origin, dir, struck ? hit.distance : range, meleeSwing, struck ? &impact : nullptr);
    }

    if (!meleeSwing && bulletsLeft <= 0) StartReload();
    return true;
}

void GunUnit::DispatchHit(const RaycastHit& hit, Vector3 origin, Vector3 direction) {
    GameObject* target = hit.gameObject();
    if (!target) return;
    // A round in flesh ends any power selection: plain fire from here on.
    if (hit.collider->CompareTag("Flesh")) power::Select(profile(), power::None);

    Ref<GameObject> attacker;
    if (WeaponRigHooks* pw = rig()) attacker = pw->rigPlayer();
    const float amount = damage;

    HitRecord record;
    record.damage = amount;
    record.direction = direction.normalized();
    record.attackerPosition = origin;
    record.attacker = attacker;
    record.byPlayer = true;
    using K = ReceiverKind;
    if (DamageReceiver* body = FindReceiver(*target, {K::HitLocation, K::Animal})) {
        body->ApplyDamage(record);
    } else {
        // Props: fruit always takes the hit; then the first of breakable, explosive, mine.
        if (DamageReceiver* fruit = FindReceiver(*target, K::Fruit)) fruit->ApplyDamage(record);
        if (DamageReceiver* prop = FindReceiver(*target, {K::Prop, K::Explosive, K::Mine})) prop->ApplyDamage(record);
    }
    if (Rigidbody* body = hit.rigidbody(); body && !body->isKinematic)
        body->AddForceAtPosition(direction.normalized() * kBulletPush, hit.point, ForceMode::Impulse);
}

bool GunUnit::StartReload() {
    if (meleeSwing || isThrowable || reloadingNow() || !gameObject().activeInHierarchy()) return false;
    if (bulletsLeft >= bulletsPerClip || ammo <= 0) return false;
    reloadHandle_ = StartRoutine(Reload(), "Reload");
    return true;
}

void GunUnit::StopReload() {
    StopRoutine(reloadHandle_);
    reloadHandle_ = {};
}

Routine GunUnit::Reload() {
    if (AimDownSights* ads = AimDownSightsComponent.get()) ads->reloading = true;
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Reload");
    if (aSource && reloadSnd) {
        aSource->clip = reloadSnd;
        aSource->Play();
    }
    if (PlayerHooks* match = Hooks(world()).player()) match->ReloadVoiceOver();
    bulletsReloaded = 0;
    // A magazine goes in at once; a gun that loads fewer rounds per step repeats the step.
    const int perStep = bulletsToReload > 0 ? bulletsToReload : bulletsPerClip;
    while (bulletsLeft < bulletsPerClip && ammo > 0) {
        co_await Wait(reloadTime);
        const int n = std::min({perStep, bulletsPerClip - bulletsLeft, ammo});
        bulletsLeft += n;
        ammo -= n;
        bulletsReloaded += n;
    }
    if (AimDownSights* ads = AimDownSightsComponent.get()) ads->reloading = false;
}

Routine GunUnit::Throw() {
    throwing = true;
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Pull");
    co_await Wait(pullTime);

    const int power = power::Selected(profile());
    Ref<GameObject> tmpl = power == kSwordPower ? swordObj : power == kArrowPower ? arrowObj : grenadeObj;
    if (!tmpl) tmpl = grenadeObj;
    Vector3 origin = transform().position();
    Vector3 dir = transform().forward();
    Quaternion rot = transform().rotation();
    if (ViewCamera* cam = ViewCameraComponent.get()) {
        origin = cam->transform().position();
        dir = cam->transform().forward();
        rot = cam->transform().rotation();
    }
    const int poolIndex = power == kSwordPower ? swordPool : power == kArrowPower ? arrowPool : grenadePool;
    GameObject* taken = nullptr;
    if (EffectPool* pool = EffectPool::instance.get(); pool && poolIndex != 0)
        taken = pool->Take(poolIndex, origin + dir * 0.6f, rot);
    if (taken || tmpl) {
        GameObject& thrown = taken ? *taken : world().Instantiate(*tmpl, origin + dir * 0.6f, rot);
        Rigidbody* body = thrown.GetComponent<Rigidbody>();
        if (!body) body = &thrown.AddComponent<Rigidbody>();
        // Blades and arrows fly straight; a grenade is lobbed.
        const bool lob = power != kSwordPower && power != kArrowPower;
        body->velocity = dir * throwSpeed + (lob ? Vector3::up() * 3.0f : Vector3{});
        body->angularVelocity = Vector3{};  // a pooled one may still spin from its last flight
        body->useGravity = lob;
    } else {
        LogWarning("GunUnit: the throwable has no projectile template for power " + std::to_string(power));
    }
    // Every throw takes one from the live stock; sword and arrow uses add one first.
    if (ammo > 0) --ammo;
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->SetTrigger("Throw");
    co_await Wait(releaseTime);

    throwing = false;
    if (WeaponRigHooks* pw = rig()) pw->GrenadeReleased();
}

void GunUnit::Update() {
    if (time().timeScale <= 0) return;
    shooting = time().time - lastShotTime < std::max(fireRate, 0.1f);
    if (isThrowable) {
        WeaponRigHooks* pw = rig();
        if (pw && pw->grenadePulled() && !throwing && pw->gunInHand() == this) throwHandle_ = StartRoutine(Throw(), "Throw");
        return;
    }
    InputState* in = InputComponent.get();
    if (!in) return;
    if (WeaponRigHooks* pw = rig(); pw && pw->gunInHand() != this) return;
    if (in->reloadPress) StartReload();
    if (in->fireHold) FireHeld();
}

int GunUnit::FireHeld() {
    // A long frame may owe several rounds; the bound only guards against absurd scene values.
    constexpr int kMostRoundsPerFrame = 32;
    int fired = 0;
    while (fired < kMostRoundsPerFrame && Fire()) ++fired;
    return fired;
}

}  // namespace ft
