/*
 * Exercises the player's weapon rig in a small built world: what is in hand at start, which
 * switches are accepted, and how drops, death, grenades, powers and the injection change the gun
 * held. A test writes profile keys first, because the rig reads them while starting, then calls
 * Make and ticks frames. SettleIn carries the rig past the opening, during which weapon input is
 * ignored, so tests that press buttons call it beforehand. Switches run as routines over several
 * frames, so the weapon in hand is checked only after enough time has passed. Expected timings are
 * therefore part of the behaviour pinned here.
 */
#include "combat/weapons/PlayerWeapons.h"

#include "CaseName.h"
#include "combat/WeaponRigFixture.h"
#include "combat/powers/PowerDummyButtons.h"
#include "platform/engine/Ui.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

using PlayerWeaponsTest = WeaponRigTest;

// The result depends on order. A switch to an unowned gun is refused later on, yet here the
// shotgun is in hand while its haveWeapon ends up false, so currentWeapon alone does not prove
// ownership.
TEST_F(PlayerWeaponsTest, StartEquipsTheChosenGunBeforeTheIdPassTakesItAway) {
    profile().SetInt(keys::CurrentGun, kShotgun);  // chosen, but its own key "Gun3" is not set
    Make();
    Frames(1);
    EXPECT_EQ(rig->currentWeapon, kShotgun);
    EXPECT_TRUE(Weapon(kShotgun).activeSelf());
    EXPECT_FALSE(Weapon(kRifle).activeSelf());
    EXPECT_FALSE(units[kShotgun]->haveWeapon);  // the id pass ran after the equip
    EXPECT_EQ(Weapon(kShotgun).GetComponent<Animator>()->TriggerCount("IdleForward"), 1);
    EXPECT_EQ(units[kThrowable]->weaponNumber, kThrowable);
    EXPECT_EQ(rig->grenadeWeapon, kThrowable);
}

TEST_F(PlayerWeaponsTest, PositionPassMarksTheNextEntryAndIdPassOwnsByGameId) {
    profile().SetInt(keys::Gun(1), 1);
    Make();
    Frames(1);
    // "Gun1" marked entry 2 counted and in the cycle; ownership then follows each unit's id.
    EXPECT_TRUE(units[kRifle]->addsToTotalWeaps);
    // Being in the cycle and being owned are separate flags: the rifle has the first without the
    // second.
    EXPECT_TRUE(units[kRifle]->cycleSelect);
    EXPECT_FALSE(units[kRifle]->haveWeapon);
    EXPECT_TRUE(units[kPistol]->haveWeapon);
    EXPECT_FALSE(units[kPistol]->droppable);
    // The pistol is owned but neither droppable nor counted, which makes it the backup gun that
    // the drop tests rely on.
    EXPECT_FALSE(units[kPistol]->addsToTotalWeaps);
    EXPECT_EQ(rig->currentWeapon, kHands);  // "CurrentGun" 0
}

// The parameter is the raw saved "CurrentGun" value: -1 lies below the weapon list, 5 and 99 lie
// beyond it.
class ChosenGunOutOfRangeTest : public WeaponRigTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChosenGunOutOfRangeTest, IsLoggedAndLeavesEmptyHands) {
    profile().SetInt(keys::CurrentGun, GetParam());
    Make();
    Frames(1);
    EXPECT_TRUE(Weapon(kHands).activeSelf());
    EXPECT_EQ(rig->currentWeapon, kHands);
    EXPECT_TRUE(log().Contains("weaponOrder"));
    SettleIn();
    // There is no expectation after this press; the test passes if the search returns from empty
    // hands with the bad value still saved.
    Press([](InputState& in) { in.selectNextPress = true; });  // the search copes with it too
}
INSTANTIATE_TEST_SUITE_P(PlayerWeapons, ChosenGunOutOfRangeTest, ::testing::Values(-1, 5, 99),
                         [](const auto& p) { return CaseName("Gun", p.param); });

TEST_F(PlayerWeaponsTest, EquipRulesForHandsThrowableAndUnknownIndices) {
    OwnDefault();
    Make();
    SettleIn();
    ASSERT_EQ(rig->currentWeapon, kRifle);
    EXPECT_FALSE(units[kHands]->haveWeapon);

    // Refusals are silent here: currentWeapon simply stays at the rifle after each of the three
    // calls.
    Equip(kThrowable);  // not in the cycle: needs the off-hand flag
    EXPECT_EQ(rig->currentWeapon, kRifle);
    Equip(42);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    Equip(kShotgun);  // not owned
    EXPECT_EQ(rig->currentWeapon, kRifle);

    Equip(kHands);  // empty hands need no ownership
    EXPECT_EQ(rig->currentWeapon, kHands);

    // The second argument is the off-hand flag, which lets the throwable through where the plain
    // equip above was refused. The 0.3 s wait outlasts the 0.2 s lowering.
    rig->StartRoutine(rig->SelectWeapon(kThrowable, true, false));
    Seconds(0.3f);
    EXPECT_EQ(rig->currentWeapon, kThrowable);
    EXPECT_TRUE(Weapon(kThrowable).activeSelf());
}

TEST_F(PlayerWeaponsTest, LateSwitchWaitsSoundsAndAnimates) {
    OwnDefault();
    Make();
    SettleIn();
    auto& mixer = world.System<AudioMixer>();
    // Baselines are taken after settling in, so that only the switch under test is counted.
    const int soundsBefore = mixer.PlayedCount("weapon_change");
    const int switchesBefore = Weapon(kRifle).GetComponent<Animator>()->TriggerCount("Switch");
    EXPECT_EQ(camera->GetComponent<Animator>()->TriggerCount("CamSwitch"), 0);  // the opening equip is silent
    // The routine runs up to its first wait inside this call, so the triggers and the sound can be
    // checked below before a frame has passed.
    rig->StartRoutine(rig->SelectWeapon(kPistol, false, false));
    EXPECT_EQ(rig->currentWeapon, kRifle);  // lowering for 0.2 s first
    EXPECT_EQ(Weapon(kRifle).GetComponent<Animator>()->TriggerCount("Switch"), switchesBefore + 1);
    EXPECT_EQ(camera->GetComponent<Animator>()->TriggerCount("CamSwitch"), 1);
    EXPECT_EQ(mixer.PlayedCount("weapon_change"), soundsBefore + 1);
    Seconds(0.25f);
    EXPECT_EQ(rig->currentWeapon, kPistol);
    EXPECT_TRUE(Weapon(kPistol).activeSelf());
    EXPECT_FALSE(Weapon(kRifle).activeSelf());
    EXPECT_EQ(Weapon(kPistol).GetComponent<Animator>()->TriggerCount("SwitchReverse"), 1);
    // Put-away weapons rest at the rig; the one in hand sits 0.3 below it.
    EXPECT_NEAR(Weapon(kPistol).transform().localPosition().y, -0.3f, 1e-5f);
    EXPECT_NEAR(Weapon(kRifle).transform().localPosition().y, 0.0f, 1e-5f);
}

// Hit points at the moment of the drop and the weapon expected afterwards. The cases fix only the
// two sides, 50 and 1, not the exact threshold between them.
struct FallbackCase {
    float hp;
    int expected;
};
class DropFallbackTest : public WeaponRigTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(DropFallbackTest, LastCountedGunFallsBackByHitPoints) {
    OwnDefault();
    Make();
    SettleIn();
    body->hitPoints = GetParam().hp;
    rig->DropWeapon(kRifle);
    EXPECT_FALSE(units[kRifle]->haveWeapon);
    // The count reaches 0 although the pistol is still owned, because the backup gun is not
    // counted. That is what leads to the fallback by hit points.
    EXPECT_EQ(rig->totalWeapons, 0);
    Seconds(0.5f);
    EXPECT_EQ(rig->currentWeapon, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(PlayerWeapons, DropFallbackTest,
                         ::testing::Values(FallbackCase{50, WeaponRigTest::kPistol}, FallbackCase{1, WeaponRigTest::kHands}),
                         [](const auto& p) { return CaseName(static_cast<int>(p.param.hp), "HitPoints"); });

TEST_F(PlayerWeaponsTest, DeathThrowsTheGunOnceAndEquipsEmptyHands) {
    OwnDefault();
    Make();
    SettleIn();
    // Clearing the flag shows that death overrides it.
    units[kRifle]->droppable = false;  // a dead hand drops it anyway
    body->hitPoints = 0;
    Frames(1);
    EXPECT_TRUE(rig->deadDropped);
    EXPECT_FALSE(units[kRifle]->haveWeapon);
    Seconds(0.5f);
    EXPECT_EQ(rig->currentWeapon, kHands);
    EXPECT_TRUE(units[kPistol]->haveWeapon);  // even with the backup gun owned
}

TEST_F(PlayerWeaponsTest, DroppedGunIsThrownAsACopyOfItsTemplate) {
    OwnDefault();
    Make();
    GameObject* dropTemplate = nullptr;
    world.Build([&] {
        dropTemplate = &world.CreateTemplate("RifleDrop");
        dropTemplate->AddComponent<BoxCollider>();
        // The body lets the copy be thrown and is also how the test finds it; the template itself
        // does not turn up in the search, hence exactly one result.
        dropTemplate->AddComponent<Rigidbody>();
    });
    units[kRifle]->weaponDropObj = dropTemplate;
    units[kShotgun]->haveWeapon = true;
    SettleIn();
    // Settling in runs the id pass, which takes away a gun whose key is not set, so ownership has
    // to be granted after it.
    units[kShotgun]->haveWeapon = true;  // bought in the level: a second counted gun
    // Writing haveWeapon directly does not refresh totalWeapons, so the count is brought up to
    // date before the drop.
    rig->UpdateTotalWeapons();
    Press([](InputState& in) { in.dropPress = true; });
    EXPECT_FALSE(units[kRifle]->haveWeapon);
    auto drops = world.FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(drops.size(), 1u);  // the copy is shown: "SelectedPower" is 2 at match start
    EXPECT_GT(drops[0]->velocity.magnitude(), 3.0f);
    // The drop moves on to the next gun, passing over the backup pistol.
    Seconds(0.5f);
    EXPECT_EQ(rig->currentWeapon, kShotgun);
}

TEST_F(PlayerWeaponsTest, NoWeaponInputInTheOpeningOrWhilePaused) {
    OwnDefault();
    Make();
    Frames(2);
    // Key 1 would bring up the pistol. The rifle is still held half a second later, so the early
    // press is discarded and not queued.
    Press([](InputState& in) { in.PressNumber(1); });
    Seconds(0.5f);
    EXPECT_EQ(rig->currentWeapon, kRifle);

    SettleIn();
    // The loop has to be playing before the pause, otherwise there would be nothing to see paused
    // and resumed.
    loopSource->clip = MakeClip("loop", 100);
    loopSource->Play();
    world.time().timeScale = 0;
    Press([](InputState& in) { in.PressNumber(1); });
    EXPECT_TRUE(loopSource->paused());
    EXPECT_TRUE(rig->audioPaused);
    world.time().timeScale = 1;
    Frames(1);
    EXPECT_FALSE(loopSource->paused());
    Seconds(0.5f);
    // The press made at time scale 0 is not carried over once time runs again.
    EXPECT_EQ(rig->currentWeapon, kRifle);
}

TEST_F(PlayerWeaponsTest, NextPreviousAndNumberKeys) {
    OwnDefault();
    Make();
    SettleIn();
    units[kShotgun]->haveWeapon = true;
    Press([](InputState& in) { in.selectNextPress = true; });
    Seconds(1);
    EXPECT_EQ(rig->currentWeapon, kShotgun);
    // From entry 3 the search passes the throwable, wraps past the empty hands at 0 and stops at
    // the pistol, entry 1.
    Press([](InputState& in) { in.selectNextPress = true; });  // wraps, skipping the throwable
    Seconds(1);
    EXPECT_EQ(rig->currentWeapon, kPistol);

    Press([](InputState& in) { in.holsterPress = true; });
    Seconds(1);
    ASSERT_EQ(rig->currentWeapon, kHands);
    Press([](InputState& in) { in.selectPrevPress = true; });  // from 0 the search starts at the end
    Seconds(1);
    EXPECT_EQ(rig->currentWeapon, kShotgun);

    // switchTime serves as a witness: if it is unchanged, no switch has begun, which currentWeapon
    // alone could not show for the gun already in hand.
    const float switchTime = rig->switchTime;
    Press([](InputState& in) { in.PressNumber(3); });  // already in hand
    EXPECT_EQ(rig->switchTime, switchTime);
    Press([](InputState& in) { in.PressNumber(7); });  // beyond the weapon list
    EXPECT_EQ(rig->switchTime, switchTime);
    Press([](InputState& in) { in.PressNumber(2); });
    Seconds(1);
    EXPECT_EQ(rig->currentWeapon, kRifle);
}

TEST_F(PlayerWeaponsTest, SelectGrenadeShowsItThenReturnsAndRefillsAnEmptyOne) {
    OwnDefault();
    Make();
    SettleIn();
    Press([](InputState& in) { in.selectGrenPress = true; });
    EXPECT_TRUE(rig->displayingGrenade);
    Seconds(0.3f);
    EXPECT_EQ(rig->currentWeapon, kThrowable);
    Seconds(1.2f);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    Seconds(1.0f);
    EXPECT_FALSE(rig->displayingGrenade);

    // With no ammo left the press refills instead of showing the grenade: the unit gets 3 while
    // the saved key reads 2, so the two numbers differ at this point.
    units[kThrowable]->ammo = 0;
    Press([](InputState& in) { in.selectGrenPress = true; });
    EXPECT_EQ(units[kThrowable]->ammo, 3);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 2);
    EXPECT_EQ(rig->currentWeapon, kRifle);
}

TEST_F(PlayerWeaponsTest, GrenadePowerThrowsOffHandAndComesBack) {
    OwnDefault();
    Make();
    SettleIn();
    ASSERT_EQ(units[kThrowable]->ammo, 2);
    input->SetGrenadeButton(true);
    Frames(1);
    input->SetGrenadeButton(false);
    EXPECT_TRUE(rig->pullGrenadeState);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 1);
    // Both conditions are needed, since the rifle can still be in hand when the wait begins,
    // before the throw has taken it away.
    ASSERT_TRUE(TickUntil([&] { return rig->currentWeapon == kRifle && !rig->offhandThrowActive; }, 3));
    EXPECT_EQ(units[kThrowable]->ammo, 1);
    EXPECT_FALSE(rig->pullGrenadeState);
    EXPECT_TRUE(units[kRifle]->offhandThrow);
    // The projectile is in the air, away from the player.
    auto bodies = world.FindObjectsOfType<Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the copy's name may carry a suffix.
    EXPECT_EQ(bodies[0]->gameObject().name.rfind("GrenadeProjectile", 0), 0u);
}

TEST_F(PlayerWeaponsTest, SwordAndArrowChargesAndTheRecharge) {
    OwnDefault();
    Make();
    SettleIn();
    profile().SetInt(keys::SwordNo, 1);
    input->SetSwordButton(true);
    // The selection is saved by the button call itself, before any frame runs.
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 1);
    EXPECT_EQ(profile().GetInt(keys::PowerPointingArrow(0)), 1);
    Frames(1);
    input->SetSwordButton(false);
    EXPECT_EQ(profile().GetInt(keys::SwordNo), 0);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 3);
    // The sword charge becomes a throwable: ammo goes from 2 to 3 here and back to 2 when the
    // throw is over.
    EXPECT_EQ(units[kThrowable]->ammo, 3);
    ASSERT_TRUE(TickUntil([&] { return !rig->offhandThrowActive && !rig->switching; }, 3));
    EXPECT_EQ(units[kThrowable]->ammo, 2);  // the throw spent the charge it was given

    // Keys may go below zero while the throwable still offers the power.
    profile().SetInt(keys::ArrowNo, 0);
    input->SetArrowButton(true);
    Frames(1);
    input->SetArrowButton(false);
    EXPECT_EQ(profile().GetInt(keys::ArrowNo), -1);
    ASSERT_TRUE(TickUntil([&] { return !rig->offhandThrowActive && !rig->switching; }, 3));

    GameObject* offer = nullptr;
    world.Build([&] {
        offer = &world.CreateObject("RechargeArrow");
        offer->AddComponent<PowerDummyButtons>();
    });
    offer->GetComponent<PowerDummyButtons>()->DummyPower(1);
    // The recharge does not add 3 to the stock, as -1 would then give 2; the key ends at 3.
    EXPECT_EQ(profile().GetInt(keys::ArrowNo), 3);
    EXPECT_FALSE(offer->activeSelf());
}

TEST_F(PlayerWeaponsTest, InjectionProtectsHealsAndRestoresTheGun) {
    OwnDefault();
    profile().SetInt(keys::InjectionPref, 1);
    Make();
    GameObject* button = nullptr;
    world.Build([&] {
        // Only the count text is handed to the game manager, yet the rig must also switch the
        // button off and on, so keep this object's name and nesting as they are.
        button = &world.CreateObject("InjectionButton");
        button->AddComponent<Button>();
        GameObject& mid = world.CreateObject("Icon", button);
        GameObject& count = world.CreateObject("Count", &mid);
        gm->injectionCount = &count.AddComponent<Text>();
    });
    SettleIn();
    body->hitPoints = 50;
    rig->PlayInjectionAnimation();
    EXPECT_TRUE(body->invulnerable);
    // The injection first adds 200 at once, 50 to 250. The later 300 would make 550 and is cut to
    // the maximum of 300.
    EXPECT_FLOAT_EQ(body->hitPoints, 250);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, 300);
    EXPECT_FLOAT_EQ(gm->playerHealth, 1200);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 1200);
    EXPECT_FALSE(button->GetComponent<Button>()->enabled());
    EXPECT_EQ(profile().GetInt(keys::InjectionPref), 0);
    Seconds(0.5f);
    EXPECT_EQ(rig->currentWeapon, kHands);

    Seconds(2.6f);  // 3.1 s in
    EXPECT_TRUE(button->GetComponent<Button>()->enabled());
    EXPECT_FLOAT_EQ(body->hitPoints, 300);  // +300 heal, capped at the raised maximum
    Seconds(0.3f);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    // Protection outlasts the needle by far: the gun is back by 3.4 s, but invulnerability ends
    // only between 12.8 s and 13.2 s.
    Seconds(9.4f);  // 12.8 s
    EXPECT_TRUE(body->invulnerable);
    Seconds(0.4f);  // 13.2 s
    EXPECT_FALSE(body->invulnerable);
}

TEST_F(PlayerWeaponsTest, ClaimedStoresOnlyItsTwoGunKeys) {
    Make();
    Frames(1);
    // Gun 3 is handed over in the unit alone and leaves no saved key, while 13 is saved although
    // this rig has no such entry.
    rig->Claimed(3);
    EXPECT_TRUE(units[kShotgun]->haveWeapon);
    EXPECT_FALSE(profile().HasKey(keys::Gun(3)));
    rig->Claimed(13);  // out of this rig's range: logged, stored, nothing equipped
    EXPECT_EQ(profile().GetInt(keys::Gun(13)), 1);
    EXPECT_TRUE(log().Contains("CHECK"));
}

}  // namespace
}  // namespace ft::test
