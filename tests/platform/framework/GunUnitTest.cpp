/*
 * Plays the player's weapon rig in a small world through the same input a player uses: firing,
 * reloading, switching, choosing powers, aiming the crosshair and walking. Each test calls
 * MakeWithSoldier first, since it fills the pointers the checks read, and most then call SettleIn
 * before they press anything. A press goes into the shared input, frames are run, and the result
 * is read back from the soldier's hit points, the gun's counters, the shot records or the profile
 * keys. Spacing the presses in time matters, because a gun still inside its fire interval or a
 * reload would change the counts.
 */
#include "platform/framework/GunUnit.h"

#include "combat/WeaponRigFixture.h"
#include "combat/explosives/ExplosiveObject.h"
#include "combat/soldiers/LocationDamage.h"
#include "platform/engine/Ui.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ShotEffects.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

// The weapon rig with a soldier's chest 10 m straight ahead of the player's eyes.
class GunUnitTest : public WeaponRigTest {
protected:
    NpcHealth* soldier = nullptr;
    GameObject* soldierRoot = nullptr;
    Image* crosshair = nullptr;

    // Null pointers above become valid here, so nothing may touch them earlier. The root's name
    // counts as well as its layer: the crosshair check tells an enemy from a friend by it.
    void MakeWithSoldier(const std::string& rootName = "Enemy") {
        OwnDefault();
        Make();
        world.Build([&] {
            soldierRoot = &world.CreateObject(rootName);
            soldierRoot->transform().SetLocalPosition({0, 0, 10});
            auto& brain = soldierRoot->AddComponent<NpcBrain>();
            soldier = &soldierRoot->AddComponent<NpcHealth>();
            // A hit on the chest reaches the hit points in two links: the chest's LocationDamage
            // knows only the brain, and the brain knows the health. Without either link a round
            // would land and hurt nobody.
            brain.CharacterDamageComponent = soldier;
            brain.SetEnabled(false);  // a target, not a fighter
            GameObject& chest = world.CreateObject("Chest", soldierRoot);
            chest.layer = layers::kSoldier;
            chest.tag = "Flesh";
            // The root stands at z 10 and the box is 1 m deep, so the near face is at 9.5, the
            // distance the tracer and impact checks expect.
            chest.transform().SetLocalPosition({0, 1.8f, 0});
            chest.AddComponent<BoxCollider>().size = {1, 1, 1};
            chest.AddComponent<LocationDamage>().AIComponent = &brain;

            GameObject& hud = world.CreateObject("Crosshair");
            crosshair = &hud.AddComponent<Image>();
            gm->crossHair.emplace_back(crosshair);
            gm->gameObject().AddComponent<AudioSource>();  // the controller speaks on its own source
            gm->atReloadVO = {MakeClip("reloadVO", 1.0f)};
        });
        units[kRifle]->reloadSnd = MakeClip("reloadSound", 1.0f);
        units[kRifle]->fireSnd = MakeClip("shot", 0.2f);
        // Five in a clip of five and twelve spare keep the sums small: a reload from empty takes
        // five and leaves seven.
        units[kRifle]->bulletsLeft = units[kRifle]->bulletsPerClip = 5;
        units[kRifle]->ammo = 12;
    }
    // One press and one release, a frame each, so that the next call counts as a fresh press. It
    // does not wait out the fire interval; a caller that wants several rounds has to run frames in
    // between.
    void Shoot() {
        input->SetFire(true);
        Frames(1);
        input->SetFire(false);
        Frames(1);
    }
};

// A round takes 40 of the soldier's 100 hit points and one bullet from the clip. Firing also puts
// the selected power back from 2 to 0, which is why the starting value is asserted first.
TEST_F(GunUnitTest, ShotFromTheEyeDamagesTheBodyPartAndEndsThePowerSelection) {
    MakeWithSoldier();
    SettleIn();
    ASSERT_EQ(profile().GetInt(keys::SelectedPower), 2);  // the match starts on the grenade
    input->moveX = 0;
    Shoot();
    EXPECT_FLOAT_EQ(soldier->hitPoints, 60);
    EXPECT_TRUE(soldier->lastHitFromPlayer);
    EXPECT_EQ(units[kRifle]->bulletsLeft, 4);
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 0);

    // A miss still costs a bullet: the clip goes from 4 to 3 while the soldier stays at 60.
    view->SetLookAngles(90, 0);  // looking away: the round goes nowhere
    Frames(10);
    Shoot();
    EXPECT_FLOAT_EQ(soldier->hitPoints, 60);
    EXPECT_EQ(units[kRifle]->bulletsLeft, 3);
}

// The window draws the player's shots from these records: one tracer a round, one impact where
// it landed, and the marks the hit marker needs (the kill on the round that killed only).
TEST_F(GunUnitTest, EachRoundOfThePlayersGunRecordsItsTracerAndImpact) {
    MakeWithSoldier();
    SettleIn();
    ShotEffects* fx = units[kRifle]->ShotEffectsComponent.get();
    ASSERT_NE(fx, nullptr);
    // Totals are compared with the round number, so anything recorded while settling in has to go
    // first.
    fx->ClearRecords();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Shoot();
        Frames(8);  // past the fire interval
        ASSERT_EQ(fx->tracers.total(), static_cast<size_t>(round));
        ASSERT_EQ(fx->impacts.total(), static_cast<size_t>(round));
        const auto& tracer = fx->tracers.back();
        EXPECT_TRUE(tracer.isPlayer);
        EXPECT_NEAR(tracer.tracerDist, 9.5f, 0.2f);  // to the chest's face
        const auto& impact = fx->impacts.back();
        EXPECT_EQ(impact.surface, "Flesh");
        EXPECT_FALSE(impact.isNpc);
        EXPECT_FALSE(impact.head);
        EXPECT_NEAR(impact.point.z, 9.5f, 0.2f);
        // The soldier goes 100, 60, 20 and then below zero, so only the third impact may carry the
        // kill mark.
        EXPECT_EQ(impact.kill, round == 3) << "100 hit points, 40 a round";
    }
    view->SetLookAngles(90, 0);  // at nothing: a tracer into the distance and no impact
    Frames(10);
    Shoot();
    EXPECT_EQ(fx->tracers.total(), 4u);
    EXPECT_EQ(fx->impacts.total(), 3u);
    // With nothing hit there is no distance to measure, and the tracer is drawn to the gun's full
    // range instead.
    EXPECT_FLOAT_EQ(fx->tracers.back().tracerDist, units[kRifle]->range);
}

TEST_F(GunUnitTest, FireRateAndClipThenReloadWithItsVoiceOver) {
    MakeWithSoldier();
    SettleIn();
    units[kRifle]->fireRate = 0.1f;
    // At one point a round the soldier outlives the whole clip, so no death disturbs the count.
    units[kRifle]->damage = 1;
    input->SetFire(true);
    Seconds(0.25f);  // shots at 0, 0.1 and 0.2 s
    EXPECT_EQ(units[kRifle]->shotsFired, 3);
    // The trigger stays down past the last round: shots at 0.3 and 0.4 s empty the clip, and the
    // count must stop at five.
    Seconds(0.5f);
    input->SetFire(false);
    EXPECT_EQ(units[kRifle]->bulletsLeft, 0);  // the clip held five
    EXPECT_EQ(units[kRifle]->shotsFired, 5);
    ASSERT_TRUE(rig->AimDownSightsComponent->reloading);  // an empty clip reloads by itself

    auto& played = world.System<AudioMixer>().played();
    // Gives the place of the clip's first playing, or -1 if it never played. A missing reload
    // sound would make the order check below pass by itself, hence the assertion that it was
    // found.
    auto at = [&](const std::string& clip) {
        for (size_t i = 0; i < played.size(); ++i)
            if (played[i].clip == clip) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(at("reloadSound"), 0);
    EXPECT_GT(at("reloadVO"), at("reloadSound"));
    Seconds(1.6f);
    EXPECT_FALSE(rig->AimDownSightsComponent->reloading);
    EXPECT_EQ(units[kRifle]->bulletsLeft, 5);
    // Five rounds moved from the spare ammo to the clip: 12 - 5 = 7.
    EXPECT_EQ(units[kRifle]->ammo, 7);
}

// With one shell a step, a clip at 2 of 5 stands at 3 after the first step and the reload goes on.
// Switching to another gun must end it on both sides, the gun's own state and the rig's reloading
// flag, yet keep the shell already loaded.
TEST_F(GunUnitTest, SwitchingAwayCutsAShellByShellReload) {
    MakeWithSoldier();
    SettleIn();
    GunUnit& rifle = *units[kRifle];
    rifle.bulletsToReload = 1;
    rifle.bulletsLeft = 2;
    Press([](InputState& in) { in.reloadPress = true; });
    Seconds(1.6f);  // one shell in
    EXPECT_EQ(rifle.bulletsReloaded, 1);
    EXPECT_TRUE(rifle.reloadingNow());
    Press([](InputState& in) { in.PressNumber(1); });
    EXPECT_EQ(rifle.WeaponAnimatorComponent->TriggerCount("Neutral"), 1);
    EXPECT_EQ(rifle.bulletsReloaded, 0);
    EXPECT_FALSE(rifle.reloadingNow());
    EXPECT_FALSE(rig->AimDownSightsComponent->reloading);
    EXPECT_EQ(rifle.bulletsLeft, 3);
}

// Red needs both a root named as an enemy and the soldiers' layer on the part that is hit. The
// second case fails on the name alone and the third on the layer alone; both turn the crosshair
// white.
TEST_F(GunUnitTest, CrosshairTurnsOnEnemiesOnly) {
    struct Case {
        const char* root;
        int layer;
        bool expectRed;
    };
    MakeWithSoldier();
    SettleIn();
    gm->isLevelBased = true;  // the controller colours the crosshair in missions
    GameObject* chest = soldierRoot->FindChild("Chest");
    for (Case c : {Case{"Enemy", 13, true}, Case{"FriendSquad", 13, false}, Case{"Enemy", 0, false}}) {
        SCOPED_TRACE(c.root);
        // Black is neither answer, so a colour left over from the case before cannot pass for a
        // fresh one.
        crosshair->color = Color::black();
        soldierRoot->name = c.root;
        chest->layer = c.layer;
        Frames(1);
        EXPECT_EQ(crosshair->color, c.expectRed ? Color::red() : Color::white());
    }
    crosshair->color = Color::black();
    view->SetLookAngles(180, 0);  // nothing behind: no call at all
    Frames(1);
    EXPECT_EQ(crosshair->color, Color::black());
}

TEST_F(GunUnitTest, ShotAtAnExplosiveDamagesIt) {
    MakeWithSoldier();
    ExplosiveObject* barrel = nullptr;
    world.Build([&] {
        GameObject& b = world.CreateObject("Barrel");
        // At the chest's height and half as far away, so the barrel is the first thing in the line
        // of fire.
        b.transform().SetLocalPosition({0, 1.8f, 5});
        b.AddComponent<BoxCollider>();
        barrel = &b.AddComponent<ExplosiveObject>();
        barrel->isGrenade = false;
    });
    SettleIn();
    Shoot();
    EXPECT_FLOAT_EQ(barrel->hitPoints, 60);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 100);  // the barrel took the round
}

TEST_F(GunUnitTest, EnablingAWeaponTellsWhetherABladeIsInHand) {
    MakeWithSoldier();
    // Set before the rig settles, so the 0 expected with bare hands can only come from the change
    // of weapon.
    profile().SetInt(keys::AutoShoot, 1);
    SettleIn();
    EXPECT_EQ(profile().GetInt(keys::MeelePower), 0);
    Equip(kHands);  // bare hands fight hand to hand
    EXPECT_EQ(profile().GetInt(keys::MeelePower), 1);
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 0);
    // Switched on again to show that taking up a gun leaves the setting alone; only the blade's
    // side clears it.
    profile().SetInt(keys::AutoShoot, 1);
    Equip(kRifle);
    EXPECT_EQ(profile().GetInt(keys::MeelePower), 0);
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 1);
}

TEST_F(GunUnitTest, PowerButtonsChooseThePowerAndRetireTheirPointer) {
    MakeWithSoldier();
    GameObject* swordPointer = nullptr;
    GameObject* arrowPointer = nullptr;
    world.Build([&] {
        swordPointer = &world.CreateObject("SwordPointer");
        arrowPointer = &world.CreateObject("ArrowPointer");
    });
    // The order matters: a pointer's place here is the index in its profile key, 0 for the sword
    // and 1 for the arrow.
    gm->pointingArrows = {swordPointer, arrowPointer};
    Frames(1);
    input->SetArrowButton(true);
    // No frame runs between the button and the check: the choice is made within the call itself.
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 3);
    EXPECT_FALSE(arrowPointer->activeSelf());
    EXPECT_TRUE(swordPointer->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::PowerPointingArrow(1)), 1);
    EXPECT_FALSE(profile().HasKey(keys::PowerPointingArrow(0)));
    input->SetArrowButton(false);
    input->SetGrenadeButton(true);
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 2);
    input->SetGrenadeButton(false);
    input->SetFire(true);
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 0);
}

TEST_F(GunUnitTest, MoverWalksAlongTheViewStandsOnTheGroundAndJumps) {
    MakeWithSoldier();
    world.Build([&] {
        GameObject& wall = world.CreateObject("Wall");
        // The wall is 1 m thick around x 5, so its near face is at 4.5. Half a second at 4 m/s
        // reaches x 2 freely; two more seconds would carry the body to x 10 if nothing stopped it.
        wall.transform().SetLocalPosition({5, 1, 0});
        wall.AddComponent<BoxCollider>().size = {1, 2, 4};
    });
    SettleIn();
    view->SetLookAngles(90, 0);  // facing +x, towards the wall
    input->moveY = 1;
    Seconds(0.5f);
    EXPECT_TRUE(mover->grounded);
    EXPECT_NEAR(player->transform().position().x, 2.0f, 0.1f);  // 4 m/s walking
    EXPECT_NEAR(player->transform().position().y, 0.0f, 1e-3f);
    Seconds(2.0f);
    EXPECT_LT(player->transform().position().x, 4.5f);  // the wall holds the body back
    input->moveY = 0;

    input->jumpPress = true;
    Frames(3);
    EXPECT_FALSE(mover->grounded);
    EXPECT_GT(player->transform().position().y, 0.1f);
    Seconds(1.0f);
    EXPECT_TRUE(mover->grounded);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 1e-3f);
    // After the landing the eyes must be back at standing height, with no offset left from the
    // jump.
    EXPECT_NEAR(camera->transform().position().y, mover->standHeight, 1e-3f);
}

// One life of the player through a real world: armed at start, switches, hits a soldier,
// reloads, throws a grenade and drops the gun.
TEST_F(GunUnitTest, PlayerThroughAMatch) {
    MakeWithSoldier();
    Frames(1);
    EXPECT_EQ(rig->currentWeapon, kRifle);  // the store's choice is in hand from the start
    EXPECT_TRUE(Weapon(kRifle).activeSelf());
    SettleIn();

    Press([](InputState& in) { in.PressNumber(1); });
    Seconds(1.0f);
    ASSERT_EQ(rig->currentWeapon, kPistol);
    // A clip of three and 30 points a round give this gun its own numbers: one hit leaves 70, and
    // the reload brings the clip from 2 back to 3.
    units[kPistol]->bulletsLeft = units[kPistol]->bulletsPerClip = 3;
    units[kPistol]->damage = 30;

    Shoot();
    EXPECT_FLOAT_EQ(soldier->hitPoints, 70);
    Seconds(0.2f);
    Press([](InputState& in) { in.reloadPress = true; });
    EXPECT_TRUE(units[kPistol]->reloadingNow());
    Seconds(2.0f);
    EXPECT_EQ(units[kPistol]->bulletsLeft, 3);

    input->SetGrenadeButton(true);
    Frames(1);
    input->SetGrenadeButton(false);
    // The throw shows as a Rigidbody turning up in the world. The next wait lets the rig take the
    // pistol back and finish switching, so the number press after it meets a rig at rest.
    ASSERT_TRUE(TickUntil([&] { return world.FindObjectOfType<Rigidbody>() != nullptr; }, 2));
    ASSERT_TRUE(TickUntil([&] { return rig->currentWeapon == kPistol && !rig->switching; }, 3));
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 1);

    Press([](InputState& in) { in.PressNumber(2); });
    Seconds(1.0f);
    ASSERT_EQ(rig->currentWeapon, kRifle);
    Press([](InputState& in) { in.dropPress = true; });
    EXPECT_FALSE(units[kRifle]->haveWeapon);
    Seconds(1.0f);
    EXPECT_EQ(rig->currentWeapon, kPistol);  // the last counted gun is gone: the backup gun
}

}  // namespace
}  // namespace ft::test
