// The shipped player and weapon rig (kit parts) standing on open ground, a match controller, and
// helpers to press the controls. Weapons: 0 hands, 1 pistol (backup), 2 rifle, 3 shotgun, 4 the
// throwable.
#pragma once
#include "TestWorld.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/kit/Battlefield.h"
#include "content/kit/Controller.h"
#include "content/kit/PlayerRig.h"
#include "content/kit/WeaponRig.h"
#include "match/GameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ViewCamera.h"
#include "progression/profile/ProfileKeys.h"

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
        profile().SetInt(keys::Gun(1), 1);
        profile().SetInt(keys::Gun(2), 1);
        profile().SetInt(keys::CurrentGun, kRifle);
        profile().SetInt(keys::haveGrenade, 2);
    }

    // Three guns of the store's kinds; the kit adds the hands before and the throwable after.
    static std::vector<content::GunSpec> TestGuns() {
        std::vector<content::GunSpec> guns(3);
        const char* names[] = {"Pistol", "Rifle", "Shotgun"};
        const content::GunKind kinds[] = {content::GunKind::Pistol, content::GunKind::Rifle, content::GunKind::Shotgun};
        for (int i = 0; i < 3; ++i) {
            guns[static_cast<size_t>(i)].number = i + 1;
            guns[static_cast<size_t>(i)].name = names[i];
            guns[static_cast<size_t>(i)].kind = kinds[i];
            guns[static_cast<size_t>(i)].damage = 40;
            guns[static_cast<size_t>(i)].reserve = 30;
        }
        return guns;
    }

    // The shipped player and weapon rig on open ground, with a controller outside level play.
    void Make() {
        world.Build([&] {
            content::BuildBattlefield(world, content::OpenGround({}, {}));
            content::PlayerRig p = content::BuildPlayerRig(world, {.position = {0, 0, 0}, .health = 100});
            content::WeaponRig r = content::BuildWeaponRig(world, p, {.guns = TestGuns()});
            content::ControllerOptions c;
            c.levelBased = false;
            c.fort = false;
            c.levels.clear();
            c.playerHealth = 1000;
            gm = content::BuildController(world, c, p, &r).gm;

            player = p.player;
            input = p.input;
            mover = p.mover;
            body = p.body;
            camera = p.camera;
            view = p.view;
            rig = r.weapons;
            grenadeTemplate = r.grenade;
            units.push_back(r.hands);
            for (GunUnit* g : r.guns) units.push_back(g);
            units.push_back(r.throwable);
            std::vector<AudioSource*> sources = r.root->GetComponents<AudioSource>();
            loopSource = sources.size() > 1 ? sources[1] : nullptr;  // the gun's own sounds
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
