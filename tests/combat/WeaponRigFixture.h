// A player with a weapon rig standing on open ground, a match controller, and helpers to press
// the controls. Weapons: 0 hands, 1 pistol (backup), 2 rifle, 3 shotgun, 4 the throwable.
#pragma once
#include "TestWorld.h"
#include "combat/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ViewCamera.h"

namespace ft::test {

class WeaponRigTest : public WorldTest {
protected:
public:
    enum Slot { kHands = 0, kPistol = 1, kRifle = 2, kShotgun = 3, kThrowable = 4 };

protected:

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* grenadeTemplate = nullptr;
    PlayerWeapons* rig = nullptr;
    InputState* input = nullptr;
    PlayerBody* body = nullptr;
    PlayerMover* mover = nullptr;
    ViewCamera* view = nullptr;
    GameManager* gm = nullptr;
    std::vector<GunUnit*> units;
    AudioSource* loopSource = nullptr;

    // Profile as the gun store leaves it: pistol and rifle bought, rifle chosen.
    void OwnDefault() {
        profile().SetInt("Gun1", 1);
        profile().SetInt("Gun2", 1);
        profile().SetInt("CurrentGun", kRifle);
        profile().SetInt("haveGrenade", 2);
    }

    void Make() {
        world.Build([&] {
            GameObject& ground = world.CreateObject("Ground");
            ground.AddComponent<BoxCollider>().size = {200, 1, 200};
            ground.transform().localPosition = {0, -0.5f, 0};

            player = &world.CreateObject("Player");
            player->tag = "Player";
            player->layer = 11;
            input = &player->AddComponent<InputState>();
            mover = &player->AddComponent<PlayerMover>();
            mover->InputComponent = input;
            body = &player->AddComponent<PlayerBody>();
            body->hitPoints = body->maximumHitPoints = 100;
            player->AddComponent<AimDownSights>();

            GameObject& camRig = world.CreateObject("CameraRig");
            camera = &world.CreateObject("MainCamera", &camRig);
            camera->tag = "MainCamera";
            camera->AddComponent<Animator>();
            view = &camera->AddComponent<ViewCamera>();
            view->playerObj = player;

            grenadeTemplate = &world.CreateTemplate("GrenadeProjectile");
            grenadeTemplate->AddComponent<SphereCollider>().radius = 0.1f;
            grenadeTemplate->AddComponent<Rigidbody>();

            GameObject& rigObj = world.CreateObject("Weapons");
            rigObj.AddComponent<AudioSource>();
            loopSource = &rigObj.AddComponent<AudioSource>();
            rig = &rigObj.AddComponent<PlayerWeapons>();
            rig->changesnd = MakeClip("change", 0.5f);
            const char* names[] = {"Hands", "Pistol", "Rifle", "Shotgun", "Throwable"};
            for (int i = 0; i < 5; ++i) {
                GameObject& w = world.CreateObject(names[i], &rigObj);
                w.transform().localPosition = {0, 0.3f, 0};  // rest height the switch keeps
                auto& anim = w.AddComponent<Animator>();
                auto& u = w.AddComponent<GunUnit>();
                u.WeaponAnimatorComponent = &anim;
                u.weaponId = i;
                u.ammo = 60;
                u.maxAmmo = 90;
                u.damage = 40;
                rig->weaponOrder.emplace_back(&w);
                units.push_back(&u);
            }
            units[kHands]->haveWeapon = true;
            units[kHands]->meleeSwing = true;
            units[kThrowable]->isThrowable = true;
            units[kThrowable]->cycleSelect = false;
            units[kThrowable]->addsToTotalWeaps = false;
            units[kThrowable]->haveWeapon = true;
            units[kThrowable]->ammo = 2;
            units[kThrowable]->grenadeObj = grenadeTemplate;
            rig->grenadeOrder.emplace_back(&units[kThrowable]->gameObject());

            GameObject& gmObj = world.CreateObject("GameManager");
            gm = &gmObj.AddComponent<GameManager>();
            gm->playerWeapons = rig;
            gm->playerHealth = gm->maxPlayerHealth = 1000;
        });
    }

    GameObject& Weapon(int i) { return units[static_cast<size_t>(i)]->gameObject(); }
    // Past the opening window in which weapon input is ignored and switches are instant.
    void SettleIn() { Seconds(2.2f); }
    // Presses a control for exactly one frame.
    template <class Fn> void Press(Fn fn) {
        fn(*input);
        Frames(1);
    }
    void Equip(int index) {
        rig->StartRoutine(rig->SelectWeapon(index, false, false));
        Seconds(1.0f);  // the switch and its input window are over
    }
};

}  // namespace ft::test
