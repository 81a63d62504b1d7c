/*
 * Drives the level screen by its buttons and checks what it shows, what it writes to the profile
 * and which scene it loads. The screen reads the saved unlocks, map and last scene when it opens,
 * so a test sets those keys first, then calls Open, presses buttons and compares. The profile
 * outlives a scene load, so a second Open within one test also sees what the first visit wrote.
 * Two parameterised suites carry the tables: which scene number each level leads to, and what each
 * team deathmatch entry costs.
 */
#include "progression/levels/LevelSelection.h"

#include "CaseName.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class LevelSelectionTest : public FrontEndTest {
protected:
    // Call it after Open: the tests use the result without checking it.
    LevelSelection* screen() { return LevelSelection::instance.get(); }
    // Indexes count from 0 as in the profile, while object names and the numbers shown count from
    // 1: index 12 is "Levels/Level13".
    std::string Level(int index) { return "Levels/Level" + std::to_string(index + 1); }
    // The button and its child 5 must agree: pressable, with the child hidden. The child is found
    // by position, so reordering a level button's children breaks this helper and Locked.
    bool Unlocked(int index) {
        GameObject* b = At("LevelSelection", Level(index));
        return b && b->GetComponent<Button>()->interactable && !b->children()[5]->activeSelf();
    }
    // Not simply the opposite of Unlocked: a missing button, or one whose child 5 disagrees with
    // it, is false in both.
    bool Locked(int index) {
        GameObject* b = At("LevelSelection", Level(index));
        return b && !b->GetComponent<Button>()->interactable && b->children()[5]->activeSelf();
    }
    // Gives the lit tab only when exactly one is lit. None or several give -2, which matches no
    // tab, so a highlight left on by mistake fails the check as well.
    int LitTab() {
        int lit = -1, count = 0;
        // Tabs 0 to 3 are the maps, 4 is free mode and 5 is team deathmatch.
        for (int i = 0; i < 6; ++i)
            if (At("LevelSelection", "Tabs/Tab" + std::to_string(i) + "/Highlight")->activeSelf()) {
                lit = i;
                ++count;
            }
        return count == 1 ? lit : -2;
    }
};

TEST_F(LevelSelectionTest, BlankProfileOpensMapZeroWithOnlyTheFirstLevelUnlockedAndLit) {
    Open("LevelSelection");
    EXPECT_EQ(LitTab(), 0);
    EXPECT_TRUE(Unlocked(0));
    // Covers the rest of the 40 level buttons, which all maps share.
    for (int i = 1; i < 40; ++i) EXPECT_TRUE(Locked(i)) << i;
    EXPECT_TRUE(ShownAt("LevelSelection", Level(0) + "/Highlight"));
    EXPECT_FALSE(ShownAt("LevelSelection", Level(1) + "/Highlight"));
    EXPECT_EQ(TextAt("LevelSelection", Level(12) + "/Number"), "13");
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 0);
    EXPECT_EQ(profile().GetInt(keys::CurrentMap), 0);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "LevelSelection"));
    EXPECT_FALSE(Press("LevelSelection", Level(1)));  // a locked level cannot be pressed
}

struct ChoiceCase {
    // `map` and `level` are pressed, both counted from 0; `apoStart` and `sceneNo` are what the
    // profile must then hold.
    int map, level, apoStart, sceneNo;
};
class LevelChoiceTest : public LevelSelectionTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LevelChoiceTest, ChoosingALevelWritesTheChoiceAndLoadsTheStore) {
    const ChoiceCase c = GetParam();
    // 39 is the last index, so each level in the table can be pressed whatever its map.
    for (const char* key : {keys::Env_1, keys::Env_2, keys::Env_3, keys::China}) profile().SetInt(key, 39);
    // No case expects 7, so a choice that fails to write ApoStart is caught even where 0 is the
    // right value.
    profile().SetInt(keys::ApoStart, 7);
    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab" + std::to_string(c.map)));
    ASSERT_TRUE(Press("LevelSelection", Level(c.level)));
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), c.level);
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), c.level);
    EXPECT_EQ(profile().GetInt(keys::CurrentMap), c.map);
    EXPECT_EQ(profile().GetInt(keys::ApoStart), c.apoStart);
    EXPECT_EQ(profile().GetInt(keys::GameSceneNo), c.sceneNo);
    // Checked before any frame runs: the press itself has to bring up the panel.
    EXPECT_TRUE(ShownAt("LevelSelection", "LoadingPanel"));
    Seconds(0.25f);  // the bar follows the load's own progress
    const float fill = At("LevelSelection", "LoadingPanel/LoadingBar")->GetComponent<Image>()->fillAmount();
    EXPECT_GT(fill, 0.2f);
    EXPECT_LE(fill, 0.9f);
    EXPECT_TRUE(TickUntilScene("GunSelection", 2.0f));
}

// Map 0 changes scene at index 14: up to 13 it is scene 4, from 14 on scene 9, and only 14 itself
// sets ApoStart. Maps 1, 2 and 3 lead to scenes 5, 6 and 8.
INSTANTIATE_TEST_SUITE_P(Maps, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{0, 13, 0, 4}, ChoiceCase{0, 14, 1, 9}, ChoiceCase{0, 15, 0, 9},
                                           ChoiceCase{0, 0, 0, 4}, ChoiceCase{1, 20, 0, 5}, ChoiceCase{2, 9, 0, 6},
                                           ChoiceCase{3, 39, 0, 8}),
                         [](const auto& p) { return CaseName("Map", p.param.map, "Level", p.param.level); });

TEST_F(LevelSelectionTest, SwitchingToAMapWithFewerUnlockedLevelsLocksTheRestAgain) {
    profile().SetInt(keys::Env_1, 30);
    profile().SetInt(keys::Env_2, 3);
    Open("LevelSelection");
    // The saved number is the highest unlocked index, not a count, so 30 opens 31 levels.
    for (int i = 0; i <= 30; ++i) EXPECT_TRUE(Unlocked(i)) << i;
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 30);
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab1"));
    for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Unlocked(i)) << i;
    // These buttons were open for map 0 a moment ago. Map 1 reaches only index 3, so the switch
    // has to lock them again rather than just unlock its own.
    for (int i = 4; i <= 30; ++i) EXPECT_TRUE(Locked(i)) << i;
    EXPECT_EQ(profile().GetInt(keys::CurrentMap), 1);
    // The current level follows the tab to the highest one unlocked on that map, and the highlight
    // moves with it.
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 3);
    EXPECT_EQ(LitTab(), 1);
    EXPECT_TRUE(ShownAt("LevelSelection", Level(3) + "/Highlight"));
    EXPECT_FALSE(ShownAt("LevelSelection", Level(30) + "/Highlight"));
}

TEST_F(LevelSelectionTest, SurvivalMapShowsTenLevelsWithRanksTheOtherMapsHideTheRanks) {
    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab2"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(ShownAt("LevelSelection", Level(i))) << i;
        EXPECT_TRUE(ShownAt("LevelSelection", Level(i) + "/Rank")) << i;
    }
    for (int i = 10; i < 40; ++i) EXPECT_FALSE(ShownAt("LevelSelection", Level(i))) << i;
    // Comes after the survival tab on purpose: level 40 was hidden there and has to return, while
    // the ranks have to go.
    for (int tab : {0, 1, 3}) {
        ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab" + std::to_string(tab)));
        EXPECT_TRUE(ShownAt("LevelSelection", Level(39))) << tab;
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(ShownAt("LevelSelection", Level(i) + "/Rank")) << tab;
    }
}

TEST_F(LevelSelectionTest, FreeModeOpensWithMapZerosTenthLevelAndKeepsTheMap) {
    struct Case {
        int env1;
        bool open;
    };
    // Index 9 is the tenth level, so 8 is the last value that keeps free mode shut.
    for (Case c : {Case{8, false}, Case{9, true}}) {
        profile().SetInt(keys::Env_1, c.env1);
        profile().SetInt(keys::Env_3, 2);
        // A map other than 0, so that the check below can tell a kept map from one that was reset.
        profile().SetInt(keys::CurrentMap, 2);
        Open("LevelSelection");
        EXPECT_EQ(Press("LevelSelection", "Tabs/Tab4"), c.open) << c.env1;
        EXPECT_EQ(ShownAt("LevelSelection", "Tabs/Tab4/Lock"), !c.open) << c.env1;
        // With the tab locked there is no free mode view to look at.
        if (!c.open) continue;
        EXPECT_EQ(profile().GetInt(keys::CurrentMap), 2);
        EXPECT_EQ(profile().GetInt(keys::FreeMode), 1);
        EXPECT_EQ(LitTab(), 4);
        for (int i = 0; i < 40; ++i) EXPECT_FALSE(ShownAt("LevelSelection", Level(i))) << i;
        ASSERT_TRUE(Press("LevelSelection", "PlayFreeMode"));
        EXPECT_EQ(profile().GetInt(keys::GameSceneNo), 10);
        // Going back to a map tab must clear the free mode flag, or the next choice would still
        // count as free mode.
        ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab0"));
        EXPECT_EQ(profile().GetInt(keys::FreeMode), 0);
        EXPECT_FALSE(ShownAt("LevelSelection", "PlayFreeMode"));
    }
}

struct FeeCase {
    const char* button;
    // `coins` is the balance before the press and `coinsAfter` the one after it; `difficulty` is
    // the value to be saved.
    int coins, difficulty, coinsAfter;
    bool buys;
};
class TdmFeeTest : public LevelSelectionTest, public ::testing::WithParamInterface<FeeCase> {};

TEST_P(TdmFeeTest, TheEntryFeeIsChargedOnlyWhenItCanBePaidAndTheDifficultyIsKeptEitherWay) {
    const FeeCase c = GetParam();
    profile().SetInt(keys::Coins, c.coins);
    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab5"));
    EXPECT_EQ(LitTab(), 5);
    // Written by the tab itself, before any fee is paid.
    EXPECT_EQ(profile().GetInt(keys::GameSceneNo), 7);
    EXPECT_FALSE(ShownAt("LevelSelection", Level(0)));
    ASSERT_TRUE(Press("LevelSelection", std::string("TeamDeathmatch/") + c.button));
    EXPECT_EQ(profile().GetInt(keys::DifficulltyLevel), c.difficulty);
    EXPECT_EQ(profile().GetInt(keys::Coins), c.coinsAfter);
    EXPECT_EQ(ShownAt("LevelSelection", "NotEnoughCoins"), !c.buys);
    // Read before the wait below, which leaves the level scene when the entry is bought.
    EXPECT_EQ(screen()->TDM, c.buys);
    // For a refused entry this waits out the full two seconds to show that no load was started.
    EXPECT_EQ(TickUntilScene("GunSelection", 2.0f), c.buys);
    if (!c.buys) {
        EXPECT_EQ(TextAt("LevelSelection", "CoinBalance/Coins"), std::to_string(c.coins));
        EXPECT_TRUE(Press("LevelSelection", "NotEnoughCoins/OK"));
        EXPECT_FALSE(ShownAt("LevelSelection", "NotEnoughCoins"));
    }
}

// The fees are 1000, 1500 and 2000 for Easy, Medium and Hard. Having exactly the fee is enough
// (1500 leaves 0), and one coin less is refused with the balance untouched.
INSTANTIATE_TEST_SUITE_P(Difficulties, TdmFeeTest,
                         ::testing::Values(FeeCase{"Medium", 1499, 1, 1499, false}, FeeCase{"Medium", 1500, 1, 0, true},
                                           FeeCase{"Easy", 999, 0, 999, false}, FeeCase{"Easy", 5000, 0, 4000, true},
                                           FeeCase{"Hard", 2000, 2, 0, true}),
                         [](const auto& p) { return CaseName(p.param.button, "With", p.param.coins, "Coins"); });

TEST_F(LevelSelectionTest, EntryLightsTheTabPlayedLast) {
    struct Case {
        int sceneNo, map, tab;
    };
    // Scenes 4 and 9 both belong to map 0. Scene 7 wins over the saved map: with map 1 stored, tab
    // 5 is lit, not tab 1.
    for (Case c : {Case{4, 0, 0}, Case{9, 0, 0}, Case{5, 1, 1}, Case{6, 2, 2}, Case{8, 3, 3}, Case{7, 1, 5}}) {
        profile().SetInt(keys::GameSceneNo, c.sceneNo);
        profile().SetInt(keys::CurrentMap, c.map);
        Open("LevelSelection");
        EXPECT_EQ(LitTab(), c.tab) << c.sceneNo;
        EXPECT_EQ(ShownAt("LevelSelection", "TeamDeathmatch"), c.tab == 5) << c.sceneNo;
    }
}

TEST_F(LevelSelectionTest, NonsenseSavedValuesOpenTheNearestSoundScreen) {
    // There is no map 9, so the screen logs it and falls back to map 0, whose saved 500 is then
    // cut to the last index, 39.
    profile().SetInt(keys::CurrentMap, 9);
    profile().SetInt(keys::Env_1, 500);
    Open("LevelSelection");
    EXPECT_EQ(LitTab(), 0);
    EXPECT_TRUE(Unlocked(39));
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 39);
    EXPECT_TRUE(log().Contains("saved map 9"));
    EXPECT_TRUE(log().Contains("\"Env_1\" holds 500"));
    // Below the range the value is held at 0, so the first level stays open.
    profile().SetInt(keys::Env_1, -3);
    Open("LevelSelection");
    EXPECT_TRUE(Unlocked(0));
    EXPECT_TRUE(Locked(1));
}

TEST_F(LevelSelectionTest, ASecondTapWhileLoadingLoadsTheStoreOnceAndBackReturnsToTheMenu) {
    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", Level(0)));
    // The button still takes the press during the load, so it is the screen that has to ignore the
    // second choice.
    ASSERT_TRUE(Press("LevelSelection", Level(0)));
    EXPECT_TRUE(TickUntilScene("GunSelection", 2.0f));
    // Leaves time for a second load to show up. Each start of the store sends one event, so two
    // events would mean it was loaded twice.
    Seconds(2.0f);
    int storeStarts = 0;
    for (auto& e : analytics().Events()) storeStarts += e.name == "GunSelection";
    EXPECT_EQ(storeStarts, 1);

    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", "Back"));
    EXPECT_TRUE(TickUntilScene("MainMenu", 2.0f));
}

TEST_F(LevelSelectionTest, TheTeamDeathmatchLoadShowsItsPanelAndReachesTheArena) {
    Open("LevelSelection");
    screen()->TDMLoad();
    EXPECT_TRUE(ShownAt("LevelSelection", "TDMLoadingPanel"));
    // The default limit of 10 seconds is replaced here by 30.5.
    EXPECT_TRUE(TickUntilScene("TDM", 30.5f));
}

}  // namespace
}  // namespace ft::test
