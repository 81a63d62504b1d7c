/*
 * Checks what the menu does to the profile when it starts, where each of its buttons leads, and
 * the loading bar and splash that hand over between scenes. Most tests set profile keys, open the
 * scene, press a button by path and then let time run. Delays are checked from both sides: the old
 * scene must still be active shortly before the moment, and the new one must be there shortly
 * after it. A scene opened twice within a test shares one profile, which is how things done only
 * once are told from those done at every start.
 */
#include "progression/menu/MainMenu.h"

#include "platform/engine/Ui.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/levels/LevelSelection.h"
#include "progression/menu/InitialLoading.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"
#include "services/publisher/Fyx_GameManager.h"

namespace ft::test {
namespace {

class MainMenuTest : public FrontEndTest {};

TEST_F(MainMenuTest, FirstRunKeepsTheProfilePanelOpenAndGivesGrenadesOnce) {
    Open("MainMenu");
    EXPECT_TRUE(ShownAt("MainMenu", "ProfilePanel"));
    EXPECT_EQ(profile().GetInt(keys::FirstTime), 5);
    EXPECT_EQ(profile().GetInt(keys::isOnceG), 1);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 3);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "MainMenu"));
    EXPECT_TRUE(world.device().screenNeverSleeps);

    profile().SetInt(keys::haveGrenade, 1);  // thrown since
    // The profile now says the first run is over, so the panel stays shut and the single grenade
    // is not topped up to 3.
    Open("MainMenu");
    EXPECT_FALSE(ShownAt("MainMenu", "ProfilePanel"));
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 1);
}

// What a window draws and clicks: every button, picture and scrolled list of each front-end screen has its own
// place, none left at the corner a widget starts in (the menu's badge once took its clicks
// there, not on the avatar).
TEST_F(MainMenuTest, EveryButtonAndPictureOfTheScreensHasAPlace) {
    // A fresh widget's rect stands for "never placed". All four values have to match it, so a
    // widget that shares only the corner or only the size passes.
    const Rect unplaced = Image{}.rect;
    for (const char* scene : {"Consent", "MainMenu", "LevelSelection", "GunSelection"}) {
        Open(scene);
        int seen = 0;
        // The lambda takes itself as an argument because it cannot name itself. The return type
        // has to be written out, as it could not be deduced while the body calls itself.
        auto walk = [&](auto& self, GameObject& o) -> void {
            for (auto& c : o.components()) {
                // An image without a sprite is skipped, unlike buttons and scrolled lists, which
                // always need a place.
                auto* image = dynamic_cast<Image*>(c.get());
                if (!dynamic_cast<Button*>(c.get()) && !dynamic_cast<ScrollRect*>(c.get()) &&
                    !(image && !image->sprite.empty()))
                    continue;
                // Holds because the kinds let through above are all widgets; a new kind added to
                // that condition must be one too.
                const Rect r = static_cast<Widget*>(c.get())->rect;
                ++seen;
                EXPECT_FALSE(r.x == unplaced.x && r.y == unplaced.y && r.width == unplaced.width && r.height == unplaced.height)
                    << scene << ": " << o.name << " has no place of its own";
            }
            // Hidden children are visited as well, so closed panels and notices are checked along
            // with what is on screen.
            for (GameObject* k : o.children()) self(self, *k);
        };
        GameObject* root = At(scene);  // each screen hangs under a root of its own name
        ASSERT_TRUE(root) << scene;
        walk(walk, *root);
        // Guards against a walk that finds nothing and so passes without checking anything.
        EXPECT_GT(seen, 0) << scene;
    }
}

TEST_F(MainMenuTest, EveryStartMarksTheFreeGunsOwnedAgain) {
    // The zeros are stored on purpose: the menu must write 1 over an existing value, not just fill
    // in a missing key.
    for (int gun : {1, 2, 3, 21, 22, 23, 24}) profile().SetInt(keys::Gun(gun), 0);
    profile().SetInt(keys::Coins, 4321);
    Open("MainMenu");
    for (int gun : {1, 2, 3, 21, 22, 23, 24}) EXPECT_EQ(profile().GetInt(keys::Gun(gun)), 1) << gun;
    // Gun 4 is not a free one, so the menu must not even create its key.
    EXPECT_FALSE(profile().HasKey(keys::Gun(4)));
    EXPECT_EQ(TextAt("MainMenu", "CoinBalance/Coins"), "4321");
}

TEST_F(MainMenuTest, TheStoreButtonOpensTheStoreOnGunSixteenAfterThreeSeconds) {
    profile().SetInt(keys::CurrentGun, 3);
    Open("MainMenu");
    ASSERT_TRUE(Press("MainMenu", "Buttons/Store"));
    // The store opens on the current gun, so the button overwrites the saved 3 at once, before the
    // loading wait.
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 16);
    EXPECT_TRUE(ShownAt("MainMenu", "LoadingPanel"));
    // With the 0.3 seconds allowed below, the switch must fall between 2.9 and 3.2 seconds after
    // the press.
    Seconds(2.9f);
    EXPECT_EQ(world.activeScene().name, "MainMenu");
    EXPECT_TRUE(TickUntilScene("GunSelection", 0.3f));
    Frames(1);
    EXPECT_TRUE(ShownAt("GunSelection", "Guns/Gun16"));
    EXPECT_TRUE(ShownAt("GunSelection", "Buy"));  // not owned: shown with its price
}

TEST_F(MainMenuTest, TheTeamDeathmatchButtonOpensTheLevelScreenOnItsTeamDeathmatchViewAfterOneSecond) {
    Open("MainMenu");
    ASSERT_TRUE(Press("MainMenu", "Buttons/TeamDeathmatch"));
    Seconds(0.95f);
    EXPECT_EQ(world.activeScene().name, "MainMenu");
    EXPECT_TRUE(TickUntilScene("LevelSelection", 0.1f));
    Frames(1);
    EXPECT_TRUE(ShownAt("LevelSelection", "TeamDeathmatch"));
    EXPECT_TRUE(ShownAt("LevelSelection", "Tabs/Tab5/Highlight"));
    EXPECT_FALSE(ShownAt("LevelSelection", "Levels/Level1"));
    EXPECT_EQ(profile().GetInt(keys::GameSceneNo), 7);
    // The menu's request is cleared once the level screen has acted on it; left set, it would
    // force this view on later visits.
    EXPECT_EQ(profile().GetInt(keys::MenuTdm), 0);  // used once

    Open("LevelSelection");  // the next visit opens on the map again
    EXPECT_TRUE(ShownAt("LevelSelection", "TeamDeathmatch"));  // last played: team deathmatch ("GameSceneNo" 7)
    // With the last scene no longer 7, only a leftover MenuTdm could still bring up the team
    // deathmatch view.
    profile().SetInt(keys::GameSceneNo, 4);
    Open("LevelSelection");
    EXPECT_FALSE(ShownAt("LevelSelection", "TeamDeathmatch"));
}

TEST_F(MainMenuTest, PlayGoesThroughTheLoadingScreenToTheLevelScreen) {
    Open("MainMenu");
    ASSERT_TRUE(Press("MainMenu", "Buttons/Play"));
    EXPECT_TRUE(ShownAt("MainMenu", "LoadingPanel"));
    EXPECT_TRUE(TickUntilScene("LevelSelection", 5.0f));
}

TEST_F(MainMenuTest, PagesFreeCoinsAndExit) {
    Open("MainMenu");
    ASSERT_TRUE(Press("MainMenu", "Buttons/MoreGames"));
    ASSERT_TRUE(Press("MainMenu", "Buttons/RateUs"));
    // An ASSERT, because the next two lines index the list; the pages must also be in the order
    // pressed.
    ASSERT_EQ(world.device().openedUrls().size(), 2u);
    EXPECT_EQ(world.device().openedUrls()[0], Fyx_GameManager::moreGamesUrl);
    EXPECT_EQ(world.device().openedUrls()[1], Fyx_GameManager::rateUsUrl);
    ASSERT_TRUE(Press("MainMenu", "Buttons/FreeCoins"));
    EXPECT_TRUE(ShownAt("MainMenu", "FreeCoinsNotice"));
    ASSERT_TRUE(Press("MainMenu", "FreeCoinsNotice/OK"));
    EXPECT_FALSE(ShownAt("MainMenu", "FreeCoinsNotice"));
    ASSERT_TRUE(Press("MainMenu", "Buttons/Exit"));
    // Quitting is only recorded by the test device, so the test can go on to read it.
    EXPECT_TRUE(world.device().quitRequested());
}

// The loading screen: a steady bar, the switch when it is full and the scene has loaded.
TEST_F(MainMenuTest, TheLoadingBarReleasesItsSceneWhenFullAndNeverBeforeTheSceneHasLoaded) {
    struct Case {
        // `expectAt` is the time from the press to the switch, in seconds.
        float loadSeconds, expectAt;
    };
    // At speed 50 the bar needs 100 / 50 = 2 seconds. The later of bar and load decides: a 0.5
    // second load switches at 2, a 5 second load at 5.
    for (Case c : {Case{0.5f, 2.0f}, Case{5.0f, 5.0f}}) {
        AddStubScene("LevelSelectionStub", 90, c.loadSeconds);
        // Needed for the second case: AddStubScene returns early when the name is already
        // registered, so it would keep the first case's load time.
        world.scenes().SetLoadSeconds("LevelSelectionStub", c.loadSeconds);
        Open("MainMenu");
        auto* loader = At("MainMenu", "LoadingPanel")->GetComponent<InitialLoading>();
        // Scene and speed must be set before Play is pressed, since that press starts the loading.
        // Open builds the menu anew, so each case sets them again.
        loader->SceneNameToLoad = "LevelSelectionStub";
        loader->speed = 50.0f;
        ASSERT_TRUE(Press("MainMenu", "Buttons/Play"));
        const double t0 = world.time().unscaledTime;
        Seconds(1.0f);
        // One second at speed 50 is half the bar in both cases, so the bar does not wait for the
        // load.
        EXPECT_NEAR(At("MainMenu", "LoadingPanel/LoadingBar")->GetComponent<Image>()->fillAmount(), 0.5f, 0.02f);
        EXPECT_TRUE(TickUntilScene("LevelSelectionStub", 8.0f));
        EXPECT_NEAR(world.time().unscaledTime - t0, c.expectAt, 0.1) << c.loadSeconds;
    }
}

TEST_F(MainMenuTest, ALoadingScreenForAnUnknownSceneClosesAndLeavesTheMenuUsable) {
    Open("MainMenu");
    At("MainMenu", "LoadingPanel")->GetComponent<InitialLoading>()->SceneNameToLoad = "NoSuchScene";
    ASSERT_TRUE(Press("MainMenu", "Buttons/Play"));
    Frames(3);
    EXPECT_FALSE(ShownAt("MainMenu", "LoadingPanel"));
    EXPECT_EQ(world.activeScene().name, "MainMenu");
    EXPECT_TRUE(log().Contains("NoSuchScene"));
    // The press succeeding shows that the failed load has not left the menu blocked.
    EXPECT_TRUE(Press("MainMenu", "Buttons/Store"));
}

TEST_F(MainMenuTest, TheSplashHandsOverToTheMenuWithTheBarOrAfterSixSecondsAtTheLatest) {
    Open(content::kSplashScene);
    EXPECT_TRUE(AdsManager::Instance);
    // The usual way out: the bar takes about five seconds, so the menu must appear between 4.9 and
    // 5.2.
    Seconds(4.9f);
    EXPECT_EQ(world.activeScene().name, content::kSplashScene);
    EXPECT_TRUE(TickUntilScene("MainMenu", 0.3f));
    EXPECT_TRUE(AdsManager::Instance);  // the ad service outlives the start-up scene
    EXPECT_TRUE(AdsManager::Instance->bannerView);

    // With a 30 second load the bar cannot release the menu, so the switch seen between 5.9 and
    // 6.2 seconds is the splash's own time limit.
    world.scenes().SetLoadSeconds("MainMenu", 30.0f);  // the bar is held up by a slow load
    Open(content::kSplashScene);
    Seconds(5.9f);
    EXPECT_EQ(world.activeScene().name, content::kSplashScene);
    EXPECT_TRUE(TickUntilScene("MainMenu", 0.3f));
    EXPECT_EQ(world.activeScene().buildIndex, 1);
}

}  // namespace
}  // namespace ft::test
