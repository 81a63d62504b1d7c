// A player's way from the menu into a mission, pressing only the screens' buttons.
#include "FrontEndFixture.h"
#include "content/LevelTable.h"
#include "match/GameManager.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class FrontEndWalkTest : public FrontEndTest {};

TEST_F(FrontEndWalkTest, FromTheMenuThroughTheLevelScreenAndTheStoreIntoAMission) {
    profile().SetInt(keys::Env_1, 2);  // three levels won so far
    const int coins = economy::GunPrice(4) + 100;  // the M4 and a little over
    profile().SetInt(keys::Coins, coins);
    profile().SetInt(keys::RewardGiven(0), 1);  // today's calendar reward was taken already
    Open("MainMenu");
    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Close"));
    ASSERT_TRUE(Press("MainMenu", "Buttons/Play"));
    ASSERT_TRUE(TickUntilScene("LevelSelection", 5.0f));
    Frames(1);

    EXPECT_EQ(TextAt("LevelSelection", "CoinBalance/Coins"), std::to_string(coins));
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab0"));
    ASSERT_EQ(TextAt("LevelSelection", "Levels/Level2/Number"), "2");
    ASSERT_TRUE(Press("LevelSelection", "Levels/Level2"));
    ASSERT_TRUE(TickUntilScene("GunSelection", 2.0f));
    Frames(1);

    // Buy the M4 (gun 4) with the coins saved up, then take it.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    ASSERT_EQ(TextAt("GunSelection", "Guns/Gun4/Name"), "M4 Carbine");
    ASSERT_TRUE(Press("GunSelection", "Buy"));
    ASSERT_TRUE(Press("GunSelection", "Choose"));
    ASSERT_TRUE(TickUntilScene("GamePlayLevelBased", 5.0f));
    Frames(2);

    EXPECT_EQ(profile().GetInt(keys::CurrentMap), 0);
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 1);
    EXPECT_EQ(profile().GetInt(keys::GameSceneNo), 4);
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 0);
    EXPECT_EQ(profile().GetInt(keys::FreeMode), 0);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 4);
    EXPECT_EQ(profile().GetInt(keys::Gun(4)), 1);
    EXPECT_EQ(profile().GetInt(keys::Coins), 100);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 3);
    ASSERT_TRUE(GameManager::instance);
    // Level 2's briefing types itself in once the countdown has let play go.
    const std::string& briefing = content::WarZoneLevels()[1].missionText;
    EXPECT_TRUE(TickUntil([&] { return TextAt("MissionDialog", "MissionText") == briefing; }, 10.0f));
}

// A win outside level-based play has no next level: its next-level button's scene leads the
// player on to the level screen instead of leaving them on a loading panel.
TEST_F(FrontEndWalkTest, TheNextLevelSceneOutsideLevelBasedPlayLeadsToTheLevelScreen) {
    Open("GamePlay");
    EXPECT_TRUE(ShownAt("GamePlay", "LoadingPanel"));
    ASSERT_TRUE(TickUntilScene("LevelSelection", 5.0f));
}

}  // namespace
}  // namespace ft::test
