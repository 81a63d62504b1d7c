/*
 * Checks what the end of a match, a scene change and the pause menu do to the screens, the
 * profile, the time scale and the analytics events. Start puts the level and map in the profile,
 * builds the mission and passes the countdown, so tests begin in open play. EndMatch launches
 * GameOverUI as a routine, whose later stages need ticks to run. Some tests build their own World
 * from the fixture's services instead, which lets them prepare it through the same profile.
 */
#include "presentation/hud/UIManager.h"

#include "CaseName.h"
#include "content/SequenceTable.h"
#include "match/MissionFixture.h"
#include "progression/economy/Economy.h"

namespace ft::test {
namespace {

class UIManagerTest : public MissionTest {
protected:
    void Start(int level, int map = 0, MissionOptions o = {}) {
        profile().SetInt(keys::SelectedLevelID, level);
        profile().SetInt(keys::CurrentLevel, level);
        profile().SetInt(keys::CurrentMap, map);
        BuildMission(o);
        // The manager's own level and map are set after the build, so they agree with the profile
        // whatever the scene options said.
        gm->levelNo = level;
        gm->mapNo = map;
        Frames(1);
        PassCountdown();
    }
    void EndMatch(bool won, float delay = 0.0f) { ui->StartRoutine(ui->GameOverUI(won, delay)); }
};

// --- end sequence ------------------------------------------------------------------------------

TEST_F(UIManagerTest, WinShowsTheBandForFourRealSecondsThenTheWinScreenAndPaysTheBonus) {
    Start(3);
    profile().SetInt(keys::Coins, 500);
    EndMatch(true);
    Frames(1);
    EXPECT_TRUE(ui->victoryDance->activeSelf());  // the squad's dance comes first
    ASSERT_TRUE(TickUntil([&] { return ui->VictoryBand->activeSelf(); }, content::kVictoryDanceSeconds + 0.1f));
    world.time().timeScale = 0.0f;  // the band is timed in real seconds
    // 3.9 seconds and then 0.2 more straddle the band's four seconds, so the switch to the win
    // screen is caught from both sides.
    Seconds(3.9f);
    EXPECT_TRUE(ui->VictoryBand->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    EXPECT_TRUE(ui->WinDialouge->activeSelf());
    // Level 3 pays 3 * 200 + 1000 = 1600. AdditionalCoins holds that bonus alone, while Coins adds
    // it to the 500 already there, giving 2100.
    EXPECT_EQ(profile().GetInt(keys::AdditionalCoins), 3 * 200 + 1000);
    EXPECT_EQ(profile().GetInt(keys::Coins), 500 + 1600);
    EXPECT_EQ(rewardLabel->text, "1600");
}

// The two lists are the levels that earn each kind of reward; the three flags are the screens
// expected when level 2 is won.
struct RewardCase {
    std::vector<int> coinLevels, weaponLevels;
    bool coins, weapon, win;
};

class RewardScreenTest : public UIManagerTest, public ::testing::WithParamInterface<RewardCase> {};

// Level 2 is a weapon reward level: its reward screen stays up with the gun (any other level's
// weapon screen hands straight over to the win dialog).
TEST_P(RewardScreenTest, RewardLevelsReplaceTheWinScreen) {
    Start(2);
    ui->LevelToGetReward = GetParam().coinLevels;
    ui->LevelToGetWeaponReward = GetParam().weaponLevels;
    EndMatch(true);
    // Covers the dance, the four seconds of the victory band and a little slack.
    Seconds(content::kVictoryDanceSeconds + 4.2f);
    EXPECT_EQ(ui->rewardedScreen->activeSelf(), GetParam().coins);
    EXPECT_EQ(ui->rewardedScreenWeapon->activeSelf(), GetParam().weapon);
    EXPECT_EQ(ui->WinDialouge->activeSelf(), GetParam().win);
    EXPECT_EQ(ui->isReward, GetParam().coins || GetParam().weapon);
}

// When level 2 is in both lists, both reward screens show. The last case has lists that leave
// level 2 out, and must behave like the empty lists of the first.
INSTANTIATE_TEST_SUITE_P(Lists, RewardScreenTest,
                         ::testing::Values(RewardCase{{}, {}, false, false, true}, RewardCase{{1, 2}, {}, true, false, false},
                                           RewardCase{{}, {2}, false, true, false}, RewardCase{{2}, {2}, true, true, false},
                                           RewardCase{{3}, {5}, false, false, true}),
                         [](const auto& p) {
                             return CaseName("CoinLevels", p.param.coinLevels, "WeaponLevels", p.param.weaponLevels);
                         });

TEST_F(UIManagerTest, UnlockCountersAdvanceOnlyForTheNewestLevelAndNotOnTheLast) {
    struct Case {
        int current, unlocked;
        int currentAfter, unlockedAfter;
        bool nextShown;
    };
    // Winning level 5 with 5 unlocked raises the unlock to 6; replaying level 3 with 5 unlocked
    // changes nothing; level 39 is the last, so the unlock stays and the Next button is hidden.
    // CurrentLevel does not move in any case, as that is left to NextLevel.
    for (Case c : {Case{5, 5, 5, 6, true}, Case{3, 5, 3, 5, true}, Case{39, 39, 39, 39, false}}) {
        SCOPED_TRACE(c.current);
        profile().SetInt(keys::SelectedLevelID, c.current);
        profile().SetInt(keys::CurrentLevel, c.current);
        profile().SetInt(keys::UnlockedLevels(1), c.unlocked);
        // A fresh world for each case shares the profile just written, and its manager's mapNo of
        // 1 matches the UnlockedLevels(1) key.
        World w(services.Make());
        UIManager* u = nullptr;
        GameObject* next = nullptr;
        w.Build([&] {
            GameObject& g = w.CreateObject("GameManager");
            g.AddComponent<GameManager>().mapNo = 1;
            u = &w.CreateObject("UI").AddComponent<UIManager>();
            next = &w.CreateObject("Next");
            u->Next = next;
        });
        // Starting at the band skips the dance, so 4.1 seconds are enough to reach the unlock
        // step.
        u->StartRoutine(u->ShowVicBand());
        w.TickSeconds(4.1f);
        EXPECT_EQ(profile().GetInt(keys::CurrentLevel), c.currentAfter);
        EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(1)), c.unlockedAfter);
        EXPECT_EQ(next->activeSelf(), c.nextShown);
    }
}

TEST_F(UIManagerTest, ASecondEndReportRepeatsOnlyTheFirstStage) {
    Start(1, 2, {.story = false, .survival = true});
    // Twelve is the highest number of enemies left that still earns the survival bonus.
    gm->AliveEnemies = 12;
    EndMatch(false, 1.0f);
    // The second report arrives while the first is still waiting out its delay, and it claims a
    // win, yet the screens below remain those of the loss.
    EndMatch(true, 1.0f);
    Seconds(1.2f);
    EXPECT_EQ(profile().GetInt(keys::Coins), 1 * 500 + 3500);  // the survival bonus, once however many reports
    EXPECT_TRUE(ui->PlayerDiedScene->activeSelf());
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    EXPECT_FALSE(log().Contains("WinDialogue"));
}

TEST_F(UIManagerTest, SurvivalBonusNeedsTwelveOrFewerEnemiesLeft) {
    Start(2, 2, {.story = false, .survival = true});
    // One above the limit, so no bonus is paid and the balance stays at 0.
    gm->AliveEnemies = 13;
    EndMatch(false);
    Frames(1);
    EXPECT_EQ(profile().GetInt(keys::Coins), 0);
    EXPECT_EQ(world.time().timeScale, 0.0f);  // every survival end freezes play
}

TEST_F(UIManagerTest, LossOutsideSurvivalFreezesPlayAndReportsTheFailure) {
    Start(4);
    gm->isFort = true;
    gm->reward = 350;
    ui->loseAud = MakeClip("lose", 1.0f);
    ui->stopAudios = {gm->GetComponent<AudioSource>()};
    EndMatch(false, 2.0f);
    // Just past the two-second delay given to EndMatch.
    Seconds(2.1f);
    EXPECT_TRUE(ui->LoseDialouge->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(gm->rewardTextLevelLose->text, "350");
    EXPECT_TRUE(gm->GetComponent<AudioSource>()->mute);
    EXPECT_EQ(world.System<AudioMixer>().PlayedCount("lose"), 1);
    // The level index counts from 0 but is reported from 1, so index 4 becomes Level5.
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Fail, "War ZoneLevel5Fail"));
}

TEST_F(UIManagerTest, SurvivalAndFreeModeEndsAreAlwaysComplete) {
    Start(0, 2, {.story = false, .survival = true});
    // With both modes set, each sends its own event, and both say Complete even though the match
    // was reported as lost.
    gm->FreeMode = true;
    EndMatch(false);
    Frames(1);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "SurvivalLevel1Complete"));
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "Free Mode Complete"));
}

TEST_F(UIManagerTest, WinReportsEveryMapFlagThatIsSet) {
    Start(6, 1);
    // The map flags are not exclusive: two are set, and one win must send an event for each.
    gm->isArabianCity = true;
    gm->isChinaTown = true;
    EndMatch(true);
    Frames(1);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "Arabian CityLevel7Complete"));
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Complete, "China TownLevel7Complete"));
}

// --- leaving the scene -------------------------------------------------------------------------

struct NextCase {
    int map, level;
    const char* scene;
    int apoStart;
};

class NextLevelTest : public UIManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, LoadsTheNextSceneOfTheMap) {
    const NextCase& c = GetParam();
    // Seeded with 7, which is neither expected value, so the check passes only if the flag is
    // really written.
    profile().SetInt(keys::ApoStart, 7);
    Start(c.level, c.map, {.ads = true});
    RegisterScenes({"GamePlayLevelBased", "GamePlayLevelBased1", "GamePlayLevelBased2", "GamePlayLevelBased3",
                    "GamePlayLevelBased4", "MainMenu"});
    ui->NextLevel();
    // No tick has run since NextLevel, so the ad request, the loading panel and the profile
    // changes must all happen inside the call itself.
    EXPECT_EQ(ads->interstitialsRequested, 1);  // at once, while the panel waits
    EXPECT_TRUE(ui->LoadingDialouge->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), c.level + 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), c.level + 1);
    EXPECT_EQ(profile().GetInt(keys::ApoStart), c.apoStart);
    Seconds(3.9f);
    // The scene must not change before 3.9 seconds, and then has up to two more to arrive.
    EXPECT_NE(world.activeScene().name, c.scene);
    EXPECT_TRUE(TickUntil([&] { return world.activeScene().name == c.scene; }, 2.0f));
}

// Map 0 splits by level: leaving 13 enters the second environment's scene with the flag at 1,
// while leaving 14 stays in that scene with the flag at 0. Maps 1 to 3 each have one scene, and
// map 7, which has none, falls back to the main menu.
INSTANTIATE_TEST_SUITE_P(Maps, NextLevelTest,
                         ::testing::Values(NextCase{0, 3, "GamePlayLevelBased", 0}, NextCase{0, 13, "GamePlayLevelBased4", 1},
                                           NextCase{0, 14, "GamePlayLevelBased4", 0}, NextCase{1, 0, "GamePlayLevelBased1", 0},
                                           NextCase{2, 4, "GamePlayLevelBased2", 0}, NextCase{3, 9, "GamePlayLevelBased3", 0},
                                           NextCase{7, 2, "MainMenu", 0}),
                         [](const auto& p) { return CaseName("Map", p.param.map, "Level", p.param.level); });

TEST_F(UIManagerTest, NextLevelIntoTheNewEnvironmentGrantsItsGunOnce) {
    Start(13);
    ui->NextLevel();
    EXPECT_EQ(profile().GetInt(keys::Gun(3)), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 3);

    // The first call moved the selection on to 14, so it is put back to 13 to make the same step
    // again, now with gun 3 owned and gun 5 chosen.
    profile().SetInt(keys::SelectedLevelID, 13);
    profile().SetInt(keys::CurrentGun, 5);
    ui->NextLevel();  // already owned: the chosen gun stays
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 5);
}

TEST_F(UIManagerTest, NextLevelOutsideLevelBasedPlayLoadsGamePlay) {
    Start(3);
    gm->isLevelBased = false;
    RegisterScenes({"GamePlay"});
    ui->NextLevel();
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), 4);
    // Outside level-based play only SelectedLevelID moves on; CurrentLevel keeps the 3 it was
    // given.
    EXPECT_EQ(profile().GetInt(keys::CurrentLevel), 3);
    EXPECT_TRUE(TickUntil([&] { return world.activeScene().name == "GamePlay"; }, 6.0f));
}

TEST_F(UIManagerTest, RestartReloadsTheSceneAndMarksTheNewEnvironment) {
    // The scene's builder is the fixture's own BuildMission, so ui points at the new controller
    // after each load.
    world.scenes().Add({"Mission", 3, [this](World&) { BuildMission(); }, 0.1f});
    profile().SetInt(keys::SelectedLevelID, 14);
    world.LoadScene("Mission");
    Frames(1);
    world.time().timeScale = 0.0f;
    ui->Restart();
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    // A fresh end-screen controller wakes in the reloaded scene.
    EXPECT_TRUE(TickUntil([&] { return log().Count("isSurvuvalFalse") == 2; }, 6.0f));
    // The name is the same before and after a reload, so the wait above relies on the second log
    // line to know that the reload took place.
    EXPECT_EQ(world.activeScene().name, "Mission");
}

TEST_F(UIManagerTest, UnknownSceneLeavesThePlayerWhereTheyAre) {
    Start(3);
    ui->Menu();  // no "MainMenu" in this world
    // Longer than the loading wait of about four seconds, so the failed load has been tried by
    // now.
    Seconds(4.5f);
    EXPECT_TRUE(log().Contains("MainMenu"));
    EXPECT_TRUE(UIManager::instance);
}

TEST_F(UIManagerTest, TeamDeathmatchQuitPaysEachDifficultySet) {
    Start(0);
    gm->isTDM = true;
    // Two difficulties are set at once to show that their bonuses add up: entries 0 and 2 of the
    // table are paid and entry 1 is not.
    gm->Easy = true;
    gm->Hard = true;
    world.time().timeScale = 0.0f;
    ui->TDMQuit();
    EXPECT_EQ(profile().GetInt(keys::Coins), economy::kDeathmatch[0].finishBonus + economy::kDeathmatch[2].finishBonus);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

// --- pause menu --------------------------------------------------------------------------------

TEST_F(UIManagerTest, PauseAsksForAnInterstitialOnlyOnPhones) {
    for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
        // The platform is set before the world is made from these services, and the new world
        // starts its ad count at zero.
        services.device->platform = platform;
        World w(services.Make());
        AdsManager* a = nullptr;
        UIManager* u = nullptr;
        w.Build([&] {
            a = &w.CreateObject("Ads").AddComponent<AdsManager>();
            u = &w.CreateObject("UI").AddComponent<UIManager>();
        });
        u->Pause();
        // Only the ad request depends on the platform; the freeze checked next applies to all
        // three.
        EXPECT_EQ(a->interstitialsRequested, platform == RuntimePlatform::LinuxPlayer ? 0 : 1);
        EXPECT_EQ(w.time().timeScale, 0.0f);
    }
}

TEST_F(UIManagerTest, PauseAndResumeInTeamDeathmatch) {
    Start(0);
    gm->isTDM = true;
    gm->playerPoints = 12;
    gm->enemyPoints = 9;
    // The score labels are made by hand so that Pause has somewhere to write the points.
    gm->myPointsPausePanel = &Label(world, "MyPoints", nullptr);
    gm->enemyPointsPausePanel = &Label(world, "EnemyPoints", nullptr);
    ui->stopAudios = {gm->GetComponent<AudioSource>()};
    ui->Pause();
    EXPECT_TRUE(ui->PauseDialouge->activeSelf());
    EXPECT_EQ(gm->myPointsPausePanel->text, "12");
    EXPECT_EQ(gm->enemyPointsPausePanel->text, "9");
    EXPECT_EQ(profile().GetInt(keys::tdmPause), 1);
    EXPECT_FALSE(player->GetComponent<PlayerBody>()->crosshairEnabled);
    EXPECT_TRUE(gm->GetComponent<AudioSource>()->mute);

    // Resume has to undo each effect of Pause: the dialog, the profile flag, the time scale, the
    // crosshair and the mute.
    ui->Resume();
    EXPECT_FALSE(ui->PauseDialouge->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::tdmPause), 0);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(player->GetComponent<PlayerBody>()->crosshairEnabled);
    EXPECT_FALSE(gm->GetComponent<AudioSource>()->mute);
}

TEST_F(UIManagerTest, DisableAllControlsHidesThem) {
    Start(0);
    GameObject& stick = world.CreateObject("Stick");
    GameObject& fire = world.CreateObject("Fire");
    // The empty third slot must be skipped when the controls are hidden.
    ui->Controls = {&stick, &fire, {}};
    ui->DisableAllControls();
    EXPECT_FALSE(stick.activeSelf());
    EXPECT_FALSE(fire.activeSelf());
}

}  // namespace
}  // namespace ft::test
