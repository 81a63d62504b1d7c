// The screen pilot passes the front end as a player would, by what the screens show.
#include "app/ScreenPilot.h"

#include "TestWorld.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/Scenes.h"
#include "platform/engine/Ui.h"
#include "platform/framework/GunUnit.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/ActiveGun.h"

namespace ft::test {
namespace {

// Runs the pilot inside a simulated world, without the real program, and checks the scene it
// reaches and the profile it leaves. Pass sends it from the splash scene through the front end in
// one call. The crate test instead steps pilot and world frame by frame, because it must change
// the gun's ammunition and the player's position in between.
class ScreenPilotTest : public WorldTest {
protected:
    bool Pass(app::ScreenPilot::Goal goal, std::string& why) {
        // Scenes are registered once for the world, while the splash scene is loaded on every
        // call, so a test can pass the screens repeatedly with the profile it has prepared.
        if (!registered_) content::RegisterScenes(world);
        registered_ = true;
        world.LoadScene(content::kSplashScene);
        return app::ScreenPilot::PassScreens(world, goal, why);
    }
    bool registered_ = false;
};

TEST_F(ScreenPilotTest, TakesTheBestMainGunItOwnsOrItsFavourite) {
    struct Case {
        std::vector<int> bought;
        std::string favourite;
        int expected;
    };
    // Rows are guns bought, favourite and gun expected. With nothing bought it takes 3; {16, 10}
    // gives 16, so purchase order does not decide. "Uzi" gives 23 even though 10 was bought, while
    // "Minigun" without a purchase falls back to 3.
    const Case cases[] = {{{}, "", 3}, {{10}, "", 10}, {{16, 10}, "", 16}, {{10}, "Uzi", 23}, {{}, "Minigun", 3}};
    for (const Case& c : cases) {
        profile().DeleteAll();
        for (int g : c.bought) profile().SetInt(keys::Gun(g), 1);
        std::string why;
        ASSERT_TRUE(Pass({0, 0, -1, c.favourite}, why)) << why;
        EXPECT_EQ(world.activeScene().name, "GamePlayLevelBased");
        EXPECT_EQ(profile().GetInt(keys::CurrentGun), c.expected) << c.favourite;
    }
}

TEST_F(ScreenPilotTest, TakesTheCratesGunOnlyWhenItBeatsTheGunInHand) {
    content::RegisterScenes(world);
    for (const bool dry : {false, true}) {
        profile().DeleteAll();
        profile().SetInt(keys::Env_1, 3);
        world.LoadScene(content::kSplashScene);
        std::vector<std::string> said;
        app::ScreenPilot pilot(world, {0, 3, -1, {}}, [&](const std::string& s) { said.push_back(s); });
        // The frame limit turns a stuck pilot into a failed check instead of an endless loop.
        for (int f = 0; f < 60 * 120 && !pilot.done(); ++f) {
            world.Tick(kFrame);
            pilot.BeforeFrame(kFrame);
        }
        ASSERT_TRUE(pilot.done()) << pilot.failure();
        ASSERT_EQ(pilot.gunTaken(), "AK Assault Rifle");
        Frames(2);
        ASSERT_TRUE(world.Find("StartMission") && world.Find("StartMission")->GetComponent<Button>()->Press());
        Seconds(4.0f);
        auto* rig = world.FindObjectOfType<PlayerWeapons>();
        ASSERT_TRUE(rig);
        GunUnit* inHand = rig->UnitAt(rig->currentWeapon);
        ASSERT_TRUE(inHand && inHand->weaponId == 3);
        // Both counts must be zero, or the gun could still fire or reload and would not be spent.
        if (dry) inHand->bulletsLeft = inHand->ammo = 0;
        Frames(2);
        world.FindWithTag("Player")->transform().SetLocalPosition(world.Find("AirDrop")->transform().position());
        Frames(3);
        auto* drop = world.Find("AirDropPanel")->GetComponent<ActiveGun>();
        ASSERT_TRUE(drop && drop->gameObject().activeSelf());
        // Whether the crate offers this gun is read from its buttons, so the expectation below
        // fits either stock.
        bool famasOffered = false;
        for (GameObject* b : world.Find("AirDropPanel")->FindChild("Page1")->children())
            famasOffered = famasOffered || (b->name == "Hmg" && b->GetComponent<Button>()->interactable);
        for (int f = 0; f < 600 && drop->gameObject().activeSelf(); ++f) {
            pilot.InMission(kFrame);
            world.Tick(kFrame);
        }
        ASSERT_FALSE(drop->gameObject().activeSelf());
        // Only the fast rifle beats the AK at range; the snipers, sprayers and the like-for-like
        // rifles are left in the crate unless the AK is spent.
        EXPECT_EQ(drop->weaponID != 0, dry || famasOffered) << said.back();
        if (!dry && famasOffered) {
            EXPECT_EQ(drop->weaponID, 13);
        }
    }
}

TEST_F(ScreenPilotTest, ReportsWhatTheScreensRefuse) {
    std::string why;
    // The goal counts levels from 0, so 4 is the level 5 named in the message.
    EXPECT_FALSE(Pass({0, 4, -1, {}}, why));
    EXPECT_NE(why.find("level 5 of map 0 is locked (accepted: 1 to 1"), std::string::npos) << why;
    EXPECT_EQ(world.activeScene().name, "LevelSelection");

    // One coin short of the fee. The difficulty chosen on the way is kept, but no coins are taken.
    profile().SetInt(keys::Coins, 1999);
    EXPECT_FALSE(Pass({0, 0, 2, {}}, why));
    EXPECT_NE(why.find("the entry fee is 2000 coins and the profile has 1999"), std::string::npos) << why;
    EXPECT_EQ(profile().GetInt(keys::DifficulltyLevel), 2);
    EXPECT_EQ(profile().GetInt(keys::Coins), 1999);

    // Exactly the fee is enough and leaves 0.
    profile().SetInt(keys::Coins, 2000);
    ASSERT_TRUE(Pass({0, 0, 2, {}}, why)) << why;
    EXPECT_EQ(world.activeScene().name, "TDM");
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
}

}  // namespace
}  // namespace ft::test
