/*
 * Drives the gun store scene through its own buttons and compares what the screen shows with what
 * the profile holds. Tests write the saved gun, owned guns, coins and mission number before
 * opening the scene, because the store builds its first view from them. From there a test pages
 * with the arrows or picks from the list, then buys, chooses or goes back. Browsing, owning and
 * choosing are checked apart: a gun can be on show without being stored as the current one, and
 * can be offered for choice without being owned.
 */
#include "progression/store/GunSelectionManager.h"

#include "CaseName.h"
#include "content/GunTable.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/menu/InitialLoading.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class GunSelectionTest : public FrontEndTest {
protected:
    // Looked up afresh on each call, so a test that opens the scene again gets the manager of the
    // scene now running.
    GunSelectionManager* store() { return world.FindObjectOfType<GunSelectionManager>(); }
    // The gun model on show; -1 when none or more than one.
    int ShownGun() {
        // The scan goes on after the first hit, because stopping there would hide a second model
        // left showing. With guns 4 and 5 both visible, count is 2 and the result is -1, just as
        // when none is visible.
        int shown = -1, count = 0;
        for (int n = 1; n <= content::kGunCount; ++n)
            if (ShownAt("GunSelection", "Guns/Gun" + std::to_string(n))) {
                shown = n;
                ++count;
            }
        return count == 1 ? shown : -1;
    }
    bool BuyShown() { return ShownAt("GunSelection", "Buy"); }
    bool ChooseShown() { return ShownAt("GunSelection", "Choose"); }
};

// No key is written before Open, so both values read back here were stored by the visit itself.
// Gun 3 becomes owned while gun 1 becomes only the current gun, which is why Buy still shows for
// it.
TEST_F(GunSelectionTest, FirstVisitStoresTheFirstGunAndTheRifle) {
    Open("GunSelection");
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 1);
    EXPECT_EQ(profile().GetInt(keys::Gun(3)), 1);
    EXPECT_EQ(ShownGun(), 1);
    EXPECT_EQ(TextAt("GunSelection", "Description"), content::FindGun(1)->description);
    EXPECT_TRUE(BuyShown());  // gun 1 is not owned until the menu has run
    EXPECT_EQ(TextAt("GunSelection", "Buy/PriceTag/Price"), std::to_string(content::FindGun(1)->price));
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "GunSelection"));
}

TEST_F(GunSelectionTest, PagingShowsEachGunsStatsAndWrapsFromTheLastGun) {
    // Starting at 23 puts an owned gun (24) one press away and an unowned one (25) two presses
    // away, so the same walk covers Choose, Buy and the end of the list.
    profile().SetInt(keys::CurrentGun, 23);
    profile().SetInt(keys::Gun(1), 1);
    profile().SetInt(keys::Gun(24), 1);
    Open("GunSelection");
    EXPECT_FALSE(ShownAt("GunSelection", "Arrows/Previous"));  // the menu always stores "Gun1"
    ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    EXPECT_EQ(ShownGun(), 24);
    EXPECT_TRUE(ChooseShown());
    EXPECT_FALSE(BuyShown());
    EXPECT_FLOAT_EQ(At("GunSelection", "Stats/Damage")->GetComponent<Image>()->fillAmount(), content::FindGun(24)->damageBar);
    ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    EXPECT_EQ(ShownGun(), 25);
    EXPECT_FALSE(ShownAt("GunSelection", "Arrows/Next"));  // reached the last gun by paging forward
    EXPECT_TRUE(BuyShown());
    // The Previous arrow was hidden on opening at gun 23 but can be pressed after paging forward.
    // Stepping back from 25 must also bring back the Next arrow.
    ASSERT_TRUE(Press("GunSelection", "Arrows/Previous"));
    EXPECT_EQ(ShownGun(), 24);
    EXPECT_TRUE(ShownAt("GunSelection", "Arrows/Next"));

    profile().SetInt(keys::CurrentGun, 25);  // opened on the last gun, the next arrow wraps
    Open("GunSelection");
    ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    EXPECT_EQ(ShownGun(), 1);
    // The counter is the number of the gun on show, counted from 1, so wrapping must reset it
    // rather than let it run on to 26.
    EXPECT_EQ(store()->counter, 1);
}

TEST_F(GunSelectionTest, GunsSeventeenToTwentyShowTheirNoticesAndVideos) {
    const char* objects[] = {"WatchForGun17", "WatchForGun18",    "UnlocksAtLevel15",
                             "WatchForGun19", "UnlocksAtLevel30", "WatchForGun20"};
    struct Case {
        int gun;
        std::vector<int> shown;  // indices into objects
    };
    // The rows must stay consecutive: each one is reached by a single press of Next, starting from
    // gun 15. Gun 19, for example, expects indices 2 and 3, UnlocksAtLevel15 and WatchForGun19.
    // Guns 16 and 21 expect nothing, which proves the notices are absent on both sides of the
    // range.
    const Case cases[] = {{16, {}}, {17, {0}}, {18, {1}}, {19, {2, 3}}, {20, {4, 5}}, {21, {}}};
    profile().SetInt(keys::CurrentGun, 15);
    Open("GunSelection");
    for (const Case& c : cases) {
        ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
        ASSERT_EQ(ShownGun(), c.gun);
        // All six objects are checked for each gun, so a notice left over from the gun before
        // fails as surely as a missing one.
        for (int i = 0; i < 6; ++i) {
            bool expected = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
            EXPECT_EQ(ShownAt("GunSelection", objects[i]), expected) << "gun " << c.gun << " " << objects[i];
        }
    }
}

// Covers the boundary where coins equal the price; the next test, one coin lower, covers the
// refusal.
TEST_F(GunSelectionTest, BuyingAtExactlyTheBalanceLeavesNothingAndOffersTheChoice) {
    const int price = content::FindGun(4)->price;
    profile().SetInt(keys::CurrentGun, 4);
    profile().SetInt(keys::Coins, price);
    Open("GunSelection");
    ASSERT_TRUE(BuyShown());
    ASSERT_TRUE(Press("GunSelection", "Buy"));
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
    EXPECT_EQ(profile().GetInt(keys::Gun(4)), 1);
    EXPECT_TRUE(ChooseShown());
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(TextAt("GunSelection", "CoinBalance/Coins"), "0");
    EXPECT_TRUE(log().Contains("Gun4Is Purchased"));
}

TEST_F(GunSelectionTest, ShortOfCoinsNothingIsBoughtAndTheNoticeClearsAfterTwoRealSeconds) {
    const int price = content::FindGun(5)->price;
    profile().SetInt(keys::CurrentGun, 5);
    profile().SetInt(keys::Coins, price - 1);
    Open("GunSelection");
    world.time().timeScale = 0.0f;  // the notice clears even while play is frozen
    ASSERT_TRUE(Press("GunSelection", "Buy"));
    EXPECT_TRUE(ShownAt("GunSelection", "NotEnoughCoins"));
    EXPECT_EQ(profile().GetInt(keys::Coins), price - 1);
    // Asking for the key is stricter than reading 0, since a stored zero would fail here too.
    EXPECT_FALSE(profile().HasKey(keys::Gun(5)));
    EXPECT_TRUE(BuyShown());
    // 1.9 s and then 2.1 s bracket the two-second notice.
    Seconds(1.9f);
    EXPECT_TRUE(ShownAt("GunSelection", "NotEnoughCoins"));
    Seconds(0.2f);
    EXPECT_FALSE(ShownAt("GunSelection", "NotEnoughCoins"));
    EXPECT_TRUE(log().Contains("clear"));
}

// One mission: the number stored under GameSceneNo, the scene it must lead to, and the build index
// given to the stub scene.
struct ConfirmCase {
    int sceneNo;
    const char* scene;
    int index;
};
// Adds the parameter to the store fixture, so its helpers work in each case.
class GunConfirmTest : public GunSelectionTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(GunConfirmTest, ConfirmingStoresTheGunAndLoadsTheChosenScene) {
    const ConfirmCase c = GetParam();
    AddStubScene(c.scene, c.index);
    profile().SetInt(keys::GameSceneNo, c.sceneNo);
    profile().SetInt(keys::CurrentGun, 2);
    profile().SetInt(keys::Gun(3), 1);
    Open("GunSelection");
    // Paging moves from the saved gun 2 to gun 3, which is owned, so Choose is on offer and the
    // stored gun has to change from 2 to 3.
    ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    ASSERT_TRUE(Press("GunSelection", "Choose"));
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 3);
    EXPECT_EQ(ShownGun(), -1);  // the models are put away
    EXPECT_EQ(At("GunSelection", "LoadingPanel")->GetComponent<InitialLoading>()->SceneNameToLoad, c.scene);
    EXPECT_TRUE(ShownAt("GunSelection", "LoadingPanel"));
    EXPECT_TRUE(TickUntilScene(c.scene, 4.0f));
}

// Number 7 is left out because it goes through a different loading panel and has its own test
// below. The last argument names each case after its scene.
INSTANTIATE_TEST_SUITE_P(Scenes, GunConfirmTest,
                         ::testing::Values(ConfirmCase{4, "GamePlayLevelBased", 4}, ConfirmCase{5, "GamePlayLevelBased1", 5},
                                           ConfirmCase{6, "GamePlayLevelBased2", 6}, ConfirmCase{8, "GamePlayLevelBased3", 8},
                                           ConfirmCase{9, "GamePlayLevelBased4", 9}, ConfirmCase{10, "GamePlayFree", 10}),
                         [](const auto& p) { return CaseName(p.param.scene); });

TEST_F(GunSelectionTest, TeamDeathmatchLoadsWithinThirtySecondsEvenWhenItsLoadIsSlow) {
    AddStubScene("TDM", 7);
    // The two load times sit on either side of the 30 s fallback. At 0.5 s the scene must arrive
    // in under 6 s; at 120 s it must arrive at about 30 s, so the 31 s limit leaves a little
    // slack. The second round reopens the store from the scene the first one loaded.
    for (float loadSeconds : {0.5f, 120.0f}) {
        world.scenes().SetLoadSeconds("TDM", loadSeconds);
        profile().SetInt(keys::GameSceneNo, 7);
        profile().SetInt(keys::Gun(1), 1);
        Open("GunSelection");
        ASSERT_TRUE(Press("GunSelection", "Choose"));
        EXPECT_TRUE(ShownAt("GunSelection", "TDMLoadingPanel"));
        const double t0 = world.time().unscaledTime;
        EXPECT_TRUE(TickUntilScene("TDM", 31.0f)) << loadSeconds;
        const double took = world.time().unscaledTime - t0;
        if (loadSeconds > 1)
            EXPECT_NEAR(took, 30.0, 0.2);  // the fallback does not wait for the load
        else
            EXPECT_LT(took, 6.0);  // the panel's own loading screen gets there first
    }
}

TEST_F(GunSelectionTest, BackKeepsTheSavedGun) {
    profile().SetInt(keys::CurrentGun, 3);
    profile().SetInt(keys::Gun(3), 1);
    Open("GunSelection");
    // Gun 4 is now on show, but paging stores nothing, so leaving by Back must still find gun 3
    // saved.
    ASSERT_TRUE(Press("GunSelection", "Arrows/Next"));
    ASSERT_TRUE(Press("GunSelection", "Back"));
    EXPECT_TRUE(TickUntilScene("LevelSelection", 2.0f));
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 3);
}

TEST_F(GunSelectionTest, TheListShowsAndStoresTheGunPressedAndOnlyAnOwnedOne) {
    profile().SetInt(keys::CurrentGun, 1);
    profile().SetInt(keys::Gun(5), 1);
    Open("GunSelection");
    ASSERT_TRUE(Press("GunSelection", "StoreTabs/Tabs/Tab1"));
    EXPECT_TRUE(ShownAt("GunSelection", "GunList"));
    EXPECT_FALSE(ShownAt("GunSelection", "Arrows"));
    EXPECT_EQ(At("GunSelection", "StoreTabs/Tabs/Tab1/Highlight")->GetComponent<Image>()->color.g, 0.85f);
    EXPECT_EQ(At("GunSelection", "StoreTabs/Tabs/Tab0/Highlight")->GetComponent<Image>()->color, Color::white());

    ASSERT_TRUE(Press("GunSelection", "GunList/ListGun5"));
    EXPECT_EQ(ShownGun(), 5);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 5);
    EXPECT_TRUE(ChooseShown());
    // A caption that is not white marks the gun on show. It goes back to white once gun 6 is
    // pressed, although gun 5 remains the stored gun.
    EXPECT_NE(At("GunSelection", "GunList/ListGun5/Caption")->GetComponent<Text>()->color, Color::white());
    ASSERT_TRUE(Press("GunSelection", "GunList/ListGun6"));
    EXPECT_EQ(ShownGun(), 6);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 5);  // gun 6 is locked: it only shows its price
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(At("GunSelection", "GunList/ListGun5/Caption")->GetComponent<Text>()->color, Color::white());
}

TEST_F(GunSelectionTest, AVideoRewardForTheShownGunOffersTheChoiceWithoutOwnership) {
    profile().SetInt(keys::CurrentGun, 18);
    Open("GunSelection");
    ASSERT_TRUE(BuyShown());
    // Called directly, so no advert has to play. It unlocks the choice for this visit only: no
    // ownership key is written for gun 18.
    store()->unlockGunForSpecific();  // a rewarded video with index 1 completed
    EXPECT_TRUE(ChooseShown());
    EXPECT_FALSE(BuyShown());
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 18);
    EXPECT_FALSE(profile().HasKey(keys::Gun(18)));
}

TEST_F(GunSelectionTest, ASavedGunOutsideTheStoreShowsTheFirstGun) {
    profile().SetInt(keys::CurrentGun, 99);
    Open("GunSelection");
    EXPECT_EQ(ShownGun(), 1);
    EXPECT_TRUE(log().Contains("saved gun 99"));
}

TEST_F(GunSelectionTest, AMissionSceneThatCannotLoadLeavesTheStoreAsItWas) {
    profile().SetInt(keys::GameSceneNo, 5);
    profile().SetInt(keys::CurrentGun, 3);
    profile().SetInt(keys::Gun(3), 1);
    Open("GunSelection");
    // Removed after the store has opened, so the failure is met at the moment Choose is pressed.
    ASSERT_TRUE(world.scenes().Remove("GamePlayLevelBased1"));  // a build without the map's scene
    ASSERT_TRUE(Press("GunSelection", "Choose"));
    Frames(3);
    EXPECT_TRUE(log().Contains("\"GamePlayLevelBased1\" cannot be loaded"));
    EXPECT_FALSE(ShownAt("GunSelection", "LoadingPanel"));
    EXPECT_EQ(ShownGun(), 3);
    EXPECT_EQ(world.activeScene().name, "GunSelection");
    // Back must still respond, which shows that the failed load did not leave the store locked.
    EXPECT_TRUE(Press("GunSelection", "Back"));
}

}  // namespace
}  // namespace ft::test
