// The screen pilot passes the front end as a player would, by what the screens show.
#include "app/ScreenPilot.h"

#include "TestWorld.h"
#include "content/Scenes.h"
#include "platform/store/ProfileStore.h"
#include "progression/ProfileKeys.h"

namespace ft::test {
namespace {

class ScreenPilotTest : public WorldTest {
protected:
    bool Pass(app::ScreenPilot::Goal goal, std::string& why) {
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

TEST_F(ScreenPilotTest, ReportsWhatTheScreensRefuse) {
    std::string why;
    EXPECT_FALSE(Pass({0, 4, -1, {}}, why));
    EXPECT_NE(why.find("level 5 of map 0 is locked (accepted: 1 to 1"), std::string::npos) << why;
    EXPECT_EQ(world.activeScene().name, "LevelSelection");

    profile().SetInt(keys::Coins, 1999);
    EXPECT_FALSE(Pass({0, 0, 2, {}}, why));
    EXPECT_NE(why.find("the entry fee is 2000 coins and the profile has 1999"), std::string::npos) << why;
    EXPECT_EQ(profile().GetInt(keys::DifficulltyLevel), 2);
    EXPECT_EQ(profile().GetInt(keys::Coins), 1999);

    profile().SetInt(keys::Coins, 2000);
    ASSERT_TRUE(Pass({0, 0, 2, {}}, why)) << why;
    EXPECT_EQ(world.activeScene().name, "TDM");
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
}

}  // namespace
}  // namespace ft::test
