// The player's weapons as the shipped mission builds them: the rig, the throwable and its
// pooled projectiles, the injection button, the guns' own rates. Profiles are prepared as the
// front end leaves them, and the scene is loaded by name.
#include <cmath>

#include "TestWorld.h"
#include "app/ScreenPilot.h"
#include "combat/explosives/ExplosiveObject.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/GunTable.h"
#include "content/Scenes.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

constexpr int kRifle = 3;  // the front end hands the player the AK
constexpr int kMinigun = 20;  // the fastest gun: 0.04 s between rounds

class ShippedWeaponsTest : public WorldTest {
protected:
    PlayerWeapons* rig = nullptr;
    InputState* input = nullptr;
    PlayerBody* body = nullptr;
    GameManager* gm = nullptr;

    // Loads the first mission and presses Start on its briefing after `briefingSeconds`.
    void Play(float briefingSeconds = 0.5f) {
        content::RegisterScenes(world);
        // Through the screens; a gun set up by the test is the player's favourite in the store.
        const content::GunSpec* favourite =
            profile().HasKey(keys::CurrentGun) ? content::FindGun(profile().GetInt(keys::CurrentGun)) : nullptr;
        world.LoadScene(content::kSplashScene);
        std::string why;
        ASSERT_TRUE(app::ScreenPilot::PassScreens(world, {0, 0, -1, favourite ? favourite->name : ""}, why)) << why;
        Frames(1);
        rig = world.FindObjectOfType<PlayerWeapons>();
        GameObject* player = world.FindWithTag("Player");
        ASSERT_TRUE(rig && player);
        input = player->GetComponent<InputState>();
        body = player->GetComponent<PlayerBody>();
        gm = GameManager::instance.get();
        Seconds(briefingSeconds);
        Button* start = Shown<Button>("StartMission");
        ASSERT_TRUE(start && start->Press());
        Seconds(2.5f);  // past the opening window in which weapon input is ignored
        // The first mission's intro holds the touch controls back for a while.
        ASSERT_TRUE(TickUntil([&] { return gm->controlsCanvas && gm->controlsCanvas->activeSelf(); }, 12.0f));
    }
    template <class T> T* Shown(const char* name) {
        GameObject* o = world.Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    GunUnit& Throwable() { return *rig->GrenadeUnitAt(0); }
    GameObject& Held() { return *rig->weaponOrder[static_cast<size_t>(rig->currentWeapon)]; }
    // Holds a power button for one frame, as a thumb does, then waits for the throw to be over.
    void UsePower(void (InputState::*button)(bool)) {
        (input->*button)(true);
        Frames(1);
        (input->*button)(false);
        Seconds(1.6f);
    }
    NpcHealth& SoldierAt(Vector3 where) {
        auto* spawner = world.FindObjectOfType<SoloModeHandlerScript>();
        GameObject& s = world.Instantiate(*spawner->enemies.at(0), where, Quaternion::identity());
        return *s.GetComponent<NpcHealth>();
    }
};

TEST_F(ShippedWeaponsTest, OpeningArmsTheChosenGunOnceAtItsHeldHeight) {
    Play(2.5f);  // a slow reader: the Start button's equip comes after the quick-switch window
    ASSERT_EQ(rig->currentWeapon, kRifle);
    EXPECT_TRUE(Throwable().haveWeapon);
    const float held = Held().transform().localPosition().y;
    EXPECT_FLOAT_EQ(held, -0.3f);  // one lowering from the rig, not two

    input->selectNextPress = true;
    Seconds(1.0f);
    ASSERT_NE(rig->currentWeapon, kRifle);
    input->selectPrevPress = true;
    Seconds(1.0f);
    ASSERT_EQ(rig->currentWeapon, kRifle);
    EXPECT_FLOAT_EQ(Held().transform().localPosition().y, held);
}

struct PowerCase {
    const char* name;
    void (InputState::*button)(bool);
    const char* chargeKey;
    int grenadesAfter;  // "haveGrenade" after one use, from 3
};

class ShippedPowerTest : public ShippedWeaponsTest, public ::testing::WithParamInterface<PowerCase> {};

TEST_P(ShippedPowerTest, ThrowsSpendsOneChargeAndGivesTheGunBack) {
    const PowerCase& c = GetParam();
    Play();
    const int charges = profile().GetInt(c.chargeKey);
    UsePower(c.button);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    EXPECT_FALSE(rig->pullGrenadeState);
    Seconds(2.0f);  // a grenade's fuse is longer than a blade's flight
    EXPECT_EQ(world.FindObjectOfType<ShotEffects>()->explosions.size(), 1u);
    EXPECT_EQ(profile().GetInt(c.chargeKey), charges - 1);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), c.grenadesAfter);

    input->selectNextPress = true;  // the weapons are not locked afterwards
    Seconds(1.0f);
    EXPECT_NE(rig->currentWeapon, kRifle);
}

TEST_P(ShippedPowerTest, RefusedBecauseTheThrowableIsNotOwnedChangesNothing) {
    const PowerCase& c = GetParam();
    Play();
    Throwable().haveWeapon = false;  // a scene that forgot to hand it out
    const int charges = profile().GetInt(c.chargeKey);
    const int grenades = profile().GetInt(keys::haveGrenade);
    const int ammo = Throwable().ammo;
    UsePower(c.button);
    EXPECT_EQ(profile().GetInt(c.chargeKey), charges);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), grenades);
    EXPECT_EQ(Throwable().ammo, ammo);
    EXPECT_FALSE(rig->pullGrenadeState);
    EXPECT_FALSE(rig->offhandThrowActive);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    input->selectNextPress = true;
    Seconds(1.0f);
    EXPECT_NE(rig->currentWeapon, kRifle);
}

INSTANTIATE_TEST_SUITE_P(Powers, ShippedPowerTest,
                         ::testing::Values(PowerCase{"Grenade", &InputState::SetGrenadeButton, keys::haveGrenade, 2},
                                           PowerCase{"Sword", &InputState::SetSwordButton, keys::SwordNo, 4},
                                           PowerCase{"Arrow", &InputState::SetArrowButton, keys::ArrowNo, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShippedWeaponsTest, PooledBladeGoesOffEveryTimeItIsThrown) {
    Play();
    auto& fx = *world.FindObjectOfType<ShotEffects>();
    auto& pool = *EffectPool::instance;
    for (int life = 1; life <= 3; ++life) {
        UsePower(&InputState::SetSwordButton);
        Seconds(2.0f);  // the blast sound ends and the blade goes back to its pool
        EXPECT_EQ(fx.explosions.size(), static_cast<size_t>(life)) << "life " << life;
        EXPECT_EQ(pool.FreeCount(Throwable().swordPool), 1) << "one blade, recycled";
    }
    // A grenade after the blades still waits for its fuse; its pool, the first one made, recycles
    // too (index 0 would read as "not pooled").
    ASSERT_EQ(Throwable().grenadePool, 1);
    for (int life = 1; life <= 2; ++life) {
        UsePower(&InputState::SetGrenadeButton);
        EXPECT_EQ(fx.explosions.size(), 2u + static_cast<size_t>(life));
        Seconds(2.0f);
        EXPECT_EQ(fx.explosions.size(), 3u + static_cast<size_t>(life));
        Seconds(2.0f);
        EXPECT_EQ(pool.FreeCount(Throwable().grenadePool), 1) << "one grenade, recycled";
    }
}

// A stock at the top of its range stays there when a blade adds its throwable to it.
TEST_F(ShippedWeaponsTest, AFullGrenadeStockStaysFull) {
    constexpr int kFull = std::numeric_limits<int32_t>::max();
    Play();
    profile().SetInt(keys::haveGrenade, kFull);  // the menu tops a new player's stock up to 3
    Throwable().ammo = kFull;
    UsePower(&InputState::SetSwordButton);
    Seconds(2.0f);
    EXPECT_GE(Throwable().ammo, kFull - 1);
    EXPECT_GE(profile().GetInt(keys::haveGrenade), kFull - 1);
    ASSERT_TRUE(rig->TakeWeapon(kRifle, 1000));  // a pickup onto a full reserve
    rig->UnitAt(kRifle)->ammo = kFull;
    ASSERT_TRUE(rig->TakeWeapon(kRifle, 1000));
    EXPECT_EQ(rig->UnitAt(kRifle)->ammo, kFull);
}

TEST_F(ShippedWeaponsTest, InjectionFollowsTheStockAndNeverGoesBelowZero) {
    profile().SetInt(keys::InjectionPref, 1);
    Play();
    Text* count = Shown<Text>("InjectionCount");
    Button* button = Shown<Button>("InjectionButton");
    ASSERT_TRUE(count && button);
    EXPECT_EQ(count->text, "1");
    EXPECT_TRUE(button->interactable);
    const float maxHealth = body->maximumHitPoints;

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(count->text, "0");
    EXPECT_EQ(profile().GetInt(keys::InjectionPref), 0);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, maxHealth + 200);
    Seconds(3.5f);  // the injection is over and the button is back on, but the stock is empty
    EXPECT_FALSE(button->Press());
    rig->PlayInjectionAnimation();  // even called directly it spends nothing
    EXPECT_EQ(profile().GetInt(keys::InjectionPref), 0);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, maxHealth + 200);
    EXPECT_EQ(count->text, "0");
}

TEST_F(ShippedWeaponsTest, EmptyStockShowsZeroAndTheButtonDoesNothing) {
    profile().SetInt(keys::InjectionPref, -1);  // left by an older build that overspent
    Play();
    EXPECT_EQ(Shown<Text>("InjectionCount")->text, "0");
    const float maxHealth = body->maximumHitPoints;
    EXPECT_FALSE(Shown<Button>("InjectionButton")->Press());
    Frames(2);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, maxHealth);
    EXPECT_EQ(rig->currentWeapon, kRifle);
}

// Injection and grenade in either order: afterwards the gun held before both is in hand.
class InjectionAndGrenadeTest : public ShippedWeaponsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(InjectionAndGrenadeTest, TheGunHeldBeforeComesBack) {
    const bool grenadeFirst = GetParam();
    profile().SetInt(keys::InjectionPref, 2);
    Play();
    if (grenadeFirst) {
        input->SetGrenadeButton(true);
        Frames(1);
        input->SetGrenadeButton(false);
        Seconds(0.2f);  // the pin is out
        ASSERT_TRUE(rig->pullGrenadeState);
        ASSERT_TRUE(Shown<Button>("InjectionButton")->Press());
    } else {
        ASSERT_TRUE(Shown<Button>("InjectionButton")->Press());
        Seconds(1.0f);  // the change to empty hands is over
        input->SetGrenadeButton(true);
        Frames(1);
        input->SetGrenadeButton(false);
        Seconds(0.2f);
        ASSERT_TRUE(rig->pullGrenadeState);
    }
    Seconds(1.0f);  // the throw is over, the needle still in
    EXPECT_EQ(rig->currentWeapon, 0);
    Seconds(3.0f);
    EXPECT_EQ(rig->currentWeapon, kRifle);
    EXPECT_TRUE(Held().activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Orders, InjectionAndGrenadeTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "GrenadeFirst" : "InjectionFirst"; });

TEST_F(ShippedWeaponsTest, AGunDroppedDuringTheInjectionIsNotCalledBack) {
    profile().SetInt(keys::InjectionPref, 1);
    Play();
    ASSERT_TRUE(Shown<Button>("InjectionButton")->Press());
    Seconds(1.0f);
    input->PressNumber(kRifle);  // the rifle back in hand while the needle is in...
    Seconds(1.0f);
    ASSERT_EQ(rig->currentWeapon, kRifle);
    input->dropPress = true;  // ...and thrown away: the next gun comes up
    Seconds(0.5f);
    const int taken = rig->currentWeapon;
    ASSERT_NE(taken, kRifle);
    ASSERT_NE(taken, 0);
    Seconds(1.5f);  // the injection is over
    EXPECT_EQ(rig->currentWeapon, taken);
    EXPECT_FALSE(rig->UnitAt(kRifle)->haveWeapon);
}

// A held trigger fires at the gun's own rate whatever the frame rate.
class FireRateTest : public ShippedWeaponsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FireRateTest, HeldTriggerKeepsTheGunsRate) {
    profile().SetInt(keys::Gun(kMinigun), 1);
    profile().SetInt(keys::CurrentGun, kMinigun);
    Play();
    ASSERT_EQ(rig->currentWeapon, kMinigun);
    GunUnit& gun = *rig->UnitAt(kMinigun);
    ASSERT_FLOAT_EQ(gun.fireRate, 0.04f);
    const int before = gun.shotsFired;
    const float dt = 1.0f / static_cast<float>(GetParam());
    const int frames = static_cast<int>(std::lround(3.0f / dt));
    input->SetFire(true);
    for (int i = 0; i < frames; ++i) world.Tick(dt);
    input->SetFire(false);
    // The first round on the first frame, then one every 0.04 s of the hold (75 at 60 Hz, where
    // rounding each interval up to whole frames gave 60).
    const int expected = static_cast<int>(std::floor((frames - 1) * dt / 0.04f + 1e-3f)) + 1;
    EXPECT_NEAR(gun.shotsFired - before, expected, 1) << GetParam() << " Hz";
    EXPECT_GE(gun.shotsFired - before, 70);
}
INSTANTIATE_TEST_SUITE_P(FrameRates, FireRateTest, ::testing::Values(60, 30, 144, 7),
                         [](const auto& p) { return std::to_string(p.param) + "Hz"; });

TEST_F(ShippedWeaponsTest, ATriggerVolumeIsNoCoverFromABlast) {
    Play();
    // A soldier 6 m from a grenade with a pickup's trigger volume between them.
    Ref<NpcHealth> soldier = &SoldierAt({0, 0, 6});
    GameObject& volume = world.CreateObject("PickupTrigger");
    volume.transform().SetLocalPosition({0, 1, 3});
    auto& box = volume.AddComponent<BoxCollider>();
    box.size = {6, 3, 0.3f};
    box.isTrigger = true;
    const float before = soldier->hitPoints;

    GameObject& thrown = world.Instantiate(*Throwable().grenadeObj, {0, 0.3f, 0}, Quaternion::identity());
    thrown.GetComponent<Rigidbody>()->isKinematic = true;
    thrown.GetComponent<ExplosiveObject>()->ApplyDamage(1000);
    Seconds(1.2f);
    EXPECT_TRUE(!soldier || soldier->hitPoints < before);  // hurt, or killed and carried off
}

}  // namespace
}  // namespace ft::test
