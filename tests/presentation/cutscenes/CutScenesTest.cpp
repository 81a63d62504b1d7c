// The scripted sequences of the shipped mission scene: the cut scene that opens map 0's second
// environment, the controls held back at the opening, the victory dance and the intro's fade.
#include "CaseName.h"
#include "content/Scenes.h"
#include "match/MissionFixture.h"
#include "match/timing/StartCounter.h"
#include "presentation/cutscenes/CounterOn.h"
#include "presentation/cutscenes/Fade.h"
#include "presentation/cutscenes/FlashEffectScript.h"
#include "presentation/cutscenes/IgnoreTmeScale.h"
#include "presentation/cutscenes/LabAnim.h"
#include "presentation/cutscenes/NewCutSceneAnimation.h"
#include "presentation/cutscenes/cutsceneoff.h"
#include "presentation/cutscenes/disablecanvas.h"
#include "presentation/cutscenes/disablecontrols.h"
#include "presentation/cutscenes/onTemplateEnter.h"
#include "presentation/cutscenes/victoryDance.h"

namespace ft::test {
namespace {

// Runs the sequences as the mission builder wires them, reaching their components through
// scene.sequences, gm and ui. Open stores the level and map in the profile and repeats the map in
// the scene options, all before BuildMission. It runs no frame itself, so each test decides how
// much plays before its first check. The tests then freeze or release timeScale to tell real-time
// sequences from those that follow play, and check what is handed back when each one ends.
class CutSceneTest : public MissionTest {
protected:
    void Open(int level, int map = 0) {
        profile().SetInt(keys::SelectedLevelID, level);
        profile().SetInt(keys::CurrentLevel, level);
        profile().SetInt(keys::CurrentMap, map);
        content::MissionSceneOptions s = SceneOptions({});
        s.map = map;
        BuildMission({}, s);
    }
};

TEST_F(CutSceneTest, NewEnvironmentShotsRunOnRealTimeThenTheCountdownLetsPlayGo) {
    profile().SetInt(keys::ApoStart, 1);  // as the level screen leaves it for this level
    Open(content::kNewEnvironmentLevel);
    NewCutSceneAnimation* cut = scene.sequences.newEnvironment;
    ASSERT_TRUE(cut);
    Frames(2);
    ASSERT_TRUE(gm->NewEnvCutScene->activeSelf());
    EXPECT_FALSE(gm->cutSceneForLevels->activeSelf()) << "no intro card under the cut scene";
    EXPECT_FALSE(scene.dialogs.countdown->activeSelf());
    EXPECT_FALSE(timer->enabled());
    ASSERT_EQ(cut->allCutScenes.size(), 3u);
    GameObject* wind = cut->ambienceSound.front().get();
    EXPECT_FALSE(wind->activeSelf());
    EXPECT_TRUE(scene.controls.root->activeSelf()) << "the controls hold leaves this level alone";

    // A pause does not hold the shots back: they are timed in real seconds.
    world.time().timeScale = 0.0f;
    // The durations come from the content table, so retiming a shot needs no change here, but the
    // number of shots is fixed at three by the check above.
    const auto& shots = content::NewEnvironmentShots();
    double shotStart = world.time().unscaledTime;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Exactly one shot may be visible at a time: shot i is on and the other two are off.
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(cut->allCutScenes[j]->activeSelf(), j == i);
        // The half second of slack bounds the wait, so a shot that never ends fails the test
        // instead of hanging it.
        ASSERT_TRUE(TickUntil([&] { return !cut->allCutScenes[i]->activeSelf(); }, shots[i].seconds + 0.5f));
        EXPECT_NEAR(world.time().unscaledTime - shotStart, shots[i].seconds, 0.05);
        // Restarting the clock at each cut measures every shot on its own, so small frame errors
        // do not add up across the three.
        shotStart = world.time().unscaledTime;
    }
    // No tick separates these checks from the end of the last shot, so hiding the cut scene,
    // restoring the wind and timer and clearing the flag must all happen in that same step.
    EXPECT_FALSE(gm->NewEnvCutScene->activeSelf());
    EXPECT_TRUE(wind->activeSelf());
    EXPECT_TRUE(timer->enabled());
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 0);
    // Then the countdown, which on this even level neither freezes play nor shows its disc.
    world.time().timeScale = 1.0f;
    ASSERT_TRUE(scene.dialogs.countdown->activeSelf());
    EXPECT_FALSE(scene.dialogs.countdown->GetComponent<Image>()->enabled());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(TickUntil([&] { return !scene.dialogs.countdown->activeSelf(); }, 4.0f));
}

TEST_F(CutSceneTest, OnlyMapZerosLevelFourteenHasTheCutScene) {
    // Each pair misses by one condition: the right level on another map, the level just before,
    // and a later even level on the same map.
    for (auto [map, level] : {std::pair{1, 14}, {0, 13}, {0, 16}}) {
        SCOPED_TRACE(level);
        const content::MissionSceneOptions s = content::StoryMission(map, level);
        // A separate world is built from the fixture's services and never ticked, since only the
        // presence of the sequence matters.
        World w(services.Make());
        content::MissionScene built;
        w.Build([&] { built = content::BuildMissionScene(w, s); });
        EXPECT_EQ(built.sequences.newEnvironment, nullptr);
    }
}

// The scene that plays map 0 from level index 14 opens that level with the cut scene.
TEST_F(CutSceneTest, TheSecondEnvironmentsSceneOpensLevelFourteenWithTheCutScene) {
    // LoadScene takes nothing but a name, so the level, map and cut scene flag have to be in the
    // profile before the call.
    profile().SetInt(keys::CurrentMap, 0);
    profile().SetInt(keys::SelectedLevelID, content::kNewEnvironmentLevel);
    profile().SetInt(keys::CurrentLevel, content::kNewEnvironmentLevel);
    profile().SetInt(keys::ApoStart, 1);
    content::RegisterScenes(world);
    world.LoadScene("GamePlayLevelBased4");
    Frames(3);
    GameManager* g = GameManager::instance.get();
    ASSERT_TRUE(g && g->NewEnvCutScene);
    auto* cut = g->NewEnvCutScene->GetComponent<NewCutSceneAnimation>();
    ASSERT_TRUE(cut);
    EXPECT_TRUE(g->NewEnvCutScene->activeSelf());
    float length = 0;
    for (const content::CutSceneShot& shot : content::NewEnvironmentShots()) length += shot.seconds;
    // The limit is the sum of the shot lengths plus one second of slack.
    EXPECT_TRUE(TickUntil([&] { return !g->NewEnvCutScene->activeSelf(); }, length + 1.0f));
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 0);
}

struct ControlsCase {
    int map, level;
    bool hides;
};
class DisableControlsTest : public CutSceneTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(DisableControlsTest, EvenLevelsHoldTheControlsBackForTwelveSecondsOfPlay) {
    const ControlsCase c = GetParam();
    // Gun 3 is owned and selected so that a gun is in hand once the briefing closes; the auto-fire
    // check at the end depends on it.
    profile().SetInt(keys::CurrentGun, 3);
    profile().SetInt(keys::Gun(3), 1);
    Open(c.level, c.map);
    Frames(1);
    GameObject* crossHair = scene.sequences.controlsHold->CrossHair.get();
    ASSERT_TRUE(crossHair);
    EXPECT_EQ(crossHair->activeSelf(), !c.hides);
    EXPECT_EQ(gm->pauseButton->activeSelf(), !c.hides);
    EXPECT_EQ(scene.controls.root->activeSelf(), !c.hides);
    if (!c.hides) return;
    gm->DeactiveMissionDialog();  // the briefing closed early: a gun in hand, not the knife
    world.time().timeScale = 0.0f;  // a pause holds them back too
    // Thirteen real seconds outlast the twelve-second hold, so the crosshair staying hidden shows
    // that frozen time does not count.
    Seconds(13.0f);
    EXPECT_FALSE(crossHair->activeSelf());
    world.time().timeScale = 1.0f;
    // The two waits straddle the limit: still hidden after 11.8 seconds of play, back after 12.1.
    Seconds(11.8f);
    EXPECT_FALSE(crossHair->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(crossHair->activeSelf());
    EXPECT_TRUE(gm->pauseButton->activeSelf());
    EXPECT_TRUE(scene.controls.root->activeSelf());
    EXPECT_TRUE(scene.sequences.controlsHold->AmmoBox->activeSelf());
    EXPECT_TRUE(scene.sequences.controlsHold->AutoFire->activeSelf()) << "a gun in hand: auto-fire comes back";
}

// An odd level never holds the controls, and level 14 does so on map 1 but not on map 0, where the
// cut scene plays. The last argument builds test names from the map and level.
INSTANTIATE_TEST_SUITE_P(Levels, DisableControlsTest,
                         ::testing::Values(ControlsCase{0, 2, true}, ControlsCase{0, 3, false}, ControlsCase{0, 14, false},
                                           ControlsCase{1, 14, true}),
                         [](const auto& p) { return CaseName("Map", p.param.map, "Level", p.param.level); });

TEST_F(CutSceneTest, AOneSoldierDanceShowsThatSoldierForTheDanceTimeThenTheVictoryBand) {
    // The opening hold leaves the controls alone on level 3, so finding them hidden below is the
    // work of the end sequence.
    Open(3);
    PassCountdown();
    victoryDance& dance = *scene.sequences.dance;
    dance.soldier.resize(1);  // the scene's squad cut down to one dancer
    GameObject& dancer = *dance.soldier.front();
    ui->StartRoutine(ui->GameOverUI(true, 0.0f));
    Frames(1);
    ASSERT_TRUE(dance.gameObject().activeSelf());
    EXPECT_TRUE(dancer.activeSelf());
    EXPECT_FALSE(scene.controls.root->activeSelf());
    EXPECT_EQ(world.System<AudioMixer>().PlayedCount("victory_music"), 1);
    world.time().timeScale = 0.0f;  // real seconds
    // This stops a tenth of a second short of the dance's length and the next wait passes it,
    // which pins the switch from dancer to band between the two.
    Seconds(content::kVictoryDanceSeconds - 0.1f);
    EXPECT_TRUE(dancer.activeSelf());
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(dancer.activeSelf());
    EXPECT_FALSE(dance.GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(ui->VictoryBand->activeSelf());
}

TEST_F(CutSceneTest, IntroFadeHaltsWhileFrozenReachesClearOnItsLastStepAndHidesAFrameLater) {
    Open(2);
    ASSERT_TRUE(TickUntil([&] { return gm->fadeScreen->activeSelf(); }, 4.0f));
    Image& image = *scene.sequences.introFade->fadeImage;
    world.time().timeScale = 0.0f;
    // The fade may already have started by the time it is seen, so the test compares with the
    // alpha at the moment of freezing rather than with 1.
    const float held = image.color.a;
    Seconds(1.0f);
    EXPECT_EQ(image.color.a, held);
    world.time().timeScale = 1.0f;
    while (image.color.a > 0.0f && gm->fadeScreen->activeSelf()) Frames(1);
    // The loop also stops if the screen hides first, so alpha at 0 with the screen still active
    // proves that the clear picture gets a frame of its own.
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(gm->fadeScreen->activeSelf());
    Frames(1);
    EXPECT_FALSE(gm->fadeScreen->activeSelf());
}

}  // namespace
}  // namespace ft::test
