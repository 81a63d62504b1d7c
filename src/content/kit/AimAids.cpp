/*
 * Gives the player two optional aids: automatic fire on the player's camera with a toggle among
 * the touch controls, and the rig for the last kill, made of a bullet, a camera that rides on it
 * and a controller. Both are wired to the player, weapons, HUD and controls passed in, so those
 * must be built first. A part that is switched off leaves its pointers null in the result.
 */
#include "content/kit/AimAids.h"

#include "combat/weapons/AutoShoot.h"
#include "combat/weapons/PlayerWeapons.h"
#include "combat/weapons/SlowmoController.h"
#include "combat/weapons/autoFire.h"
#include "content/SceneKit.h"
#include "content/kit/Hud.h"
#include "content/kit/PlayerRig.h"
#include "content/kit/Spawner.h"
#include "content/kit/WeaponRig.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ViewCamera.h"

namespace ft::content {

namespace {
// The flag goes on the template, not on a live soldier. A null template, or one without NpcHealth,
// is passed over, so an empty slot in the spawner needs no test by the caller.
void FinalShotOnDeath(GameObject* soldierTemplate) {
    if (!soldierTemplate) return;
    if (auto* health = soldierTemplate->GetComponent<NpcHealth>()) health->sloMoDeath = true;
}
}  // namespace

AimAids BuildAimAids(World& w, const AimAidsOptions& o, const PlayerRig& player, const WeaponRig& weapons, const Hud& hud,
                     const Controls& controls, const Spawner* spawner) {
    AimAids a;
    // The option alone is not enough: without a player camera this part is skipped, and autoShoot
    // and toggle stay null.
    if (o.autoShoot && player.camera) {
        auto& aim = player.camera->AddComponent<AutoShoot>();
        aim.playerWeapons = weapons.weapons;
        aim.aimMask = layers::kPlayerRayMask;  // the camera is inside the player's own capsule
        a.autoShoot = &aim;
        Button& button = PushButton(w, "AutoShootButton", controls.root, "AUTO", {});
        button.gameObject().SetActive(false);  // shown once its pictures are set
        Image& image = button.gameObject().AddComponent<Image>();
        image.sprite.name = "auto_fire_off";
        auto& toggle = button.gameObject().AddComponent<autoFire>();
        toggle.on.name = "auto_fire_on";
        toggle.off.name = "auto_fire_off";
        Place(button.gameObject(), {40, 210, 150, 80}, kBottomLeft, 28);
        button.gameObject().SetActive(true);
        // The listener tests this Ref before the call, so a press after the toggle is gone does
        // nothing.
        Ref<autoFire> t(&toggle);
        button.AddListener([t] {
            if (t) t->OnAutoFire();
        });
        aim.autoFireSprite = &button.gameObject();
        a.toggle = &toggle;
    }
    if (o.finalShot) {
        GameObject& bullet = w.CreateObject("FinalBullet");
        // As a child of the bullet the camera moves with it, and it is switched on and off with it
        // too.
        GameObject& chase = w.CreateObject("BulletCamera", &bullet);
        chase.tag = "MainCamera";  // the view while the player's own is away
        auto& chaseView = chase.AddComponent<ViewCamera>();
        chaseView.fieldOfView = 40.0f;
        bullet.SetActive(false);
        GameObject& spawn = w.CreateObject("BulletSpawn");
        auto& shot = spawn.AddComponent<SlowmoController>();
        shot.SetEnabled(false);  // a dying last enemy enables it
        shot.Bullet = &bullet;
        shot.bulletView = &chaseView;
        shot.Player = player.camera;
        shot.PlayerCanvas = hud.root;
        a.finalShot = &shot;
        a.bullet = &bullet;
        if (spawner) {
            for (GameObject* t : spawner->enemies) FinalShotOnDeath(t);
            FinalShotOnDeath(spawner->swat);
            for (GameObject* t : spawner->sparrows) FinalShotOnDeath(t);
        }
    }
    return a;
}

}  // namespace ft::content
