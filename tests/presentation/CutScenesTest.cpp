// The scripted sequences added to the shipped mission scene: the opening cut scene, the controls
// hidden at level start, the victory dance and the opening fade.
#include "match/MissionFixture.h"
#include "presentation/CutScenes.h"

namespace ft::test {
namespace {

// Drives the scripted sequences as components that the tests create and wire by hand on top of a
// built mission. Open writes the level and map into the profile before BuildMission, then runs one
// frame. Each test fills in its component's fields, ticks past a duration and reads which objects
// are active. Setting timeScale to 0 separates sequences that run on real time from those that run
// on play time.
class CutSceneTest : public MissionTest {
protected:
    void Open(int level, int map = 0) {
        profile().SetInt(keys::SelectedLevelID, level);
        profile().SetInt(keys::CurrentMap, map);
        BuildMission();
        Frames(1);
    }
};

TEST_F(CutSceneTest, OpeningShotsRunOnRealTimeWhileFrozenThenHandBackTheLevel) {
    Open(2);
    profile().SetInt(keys::ApoStart, 1);
    GameObject& cut = world.CreateObject("OpeningCutScene");
    auto& seq = cut.AddComponent<NewCutSceneAnimation>();
    GameObject* shots[3];
    for (int i = 0; i < 3; ++i) {
        shots[i] = &world.CreateObject("Shot" + std::to_string(i), &cut);
        shots[i]->SetActive(i == 0);
        seq.allCutScenes.push_back(shots[i]);
    }
    // The shots end 1, 2 and 4 real seconds in, so the checks below fall just after each cut, at
    // about 1.1, 2.1 and 4.1.
    seq.CutSceneDuration = {1.0f, 1.0f, 2.0f};
    GameObject& ambience = world.CreateObject("Ambience");
    seq.ambienceSound = {&ambience};
    seq.timer = timer;
    // Hidden here so that finding it active at the end shows the sequence turned it on.
    Hide(gm->countdown);
    world.time().timeScale = 0.0f;
    Frames(1);
    EXPECT_FALSE(timer->enabled());
    EXPECT_FALSE(ambience.activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(shots[0]->activeSelf());
    EXPECT_TRUE(shots[1]->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(shots[2]->activeSelf());
    Seconds(2.0f);
    EXPECT_FALSE(cut.activeSelf());
    EXPECT_FALSE(shots[2]->activeSelf());
    EXPECT_TRUE(ambience.activeSelf());
    EXPECT_TRUE(timer->enabled());
    EXPECT_TRUE(gm->countdown->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::ApoStart), 0);
}

struct ControlsCase { int map, level; bool hides; };
class DisableControlsTest : public CutSceneTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(DisableControlsTest, EvenLevelsHideTheControlsForTwelveSecondsOfPlay) {
    const ControlsCase c = GetParam();
    Open(c.level, c.map);
    GameObject& crossHair = world.CreateObject("CrossHairMark");
    world.CreateObject("ControlHider").AddComponent<disablecontrols>().CrossHair = &crossHair;
    Frames(1);
    EXPECT_EQ(crossHair.activeSelf(), !c.hides);
    if (!c.hides) return;
    world.time().timeScale = 0.0f;  // a pause holds the controls back
    // Longer than the twelve-second hold, so a hold that counted real time would already have
    // ended.
    Seconds(13.0f);
    EXPECT_FALSE(crossHair.activeSelf());
    world.time().timeScale = 1.0f;
    Seconds(12.1f);
    EXPECT_TRUE(crossHair.activeSelf());
}

// Level 14 appears twice because the map decides it: map 0 leaves the controls alone there, map 1
// hides them like other even levels.
INSTANTIATE_TEST_SUITE_P(Levels, DisableControlsTest,
                         ::testing::Values(ControlsCase{0, 2, true}, ControlsCase{0, 3, false}, ControlsCase{0, 14, false},
                                           ControlsCase{1, 14, true}));

TEST_F(CutSceneTest, OneSoldierDancesForTheDanceTimeThenTheVictoryBandComes) {
    Open(2);
    GameObject& stage = world.CreateObject("VictoryDance");
    // Kept inactive until the fields are filled, because activating the stage is what starts the
    // dance.
    stage.SetActive(false);
    stage.AddComponent<AudioSource>();
    GameObject& dancer = world.CreateObject("Dancer");
    dancer.SetActive(false);
    GameObject& hud = world.CreateObject("HudToHide");
    auto& dance = stage.AddComponent<victoryDance>();
    dance.soldier = {&dancer};
    // The empty slot comes first to show that it is skipped and the object after it is still
    // hidden.
    dance.toDisable = {nullptr, &hud};
    dance.danceTime = 3.0f;
    world.time().timeScale = 0.0f;
    stage.SetActive(true);
    EXPECT_TRUE(dancer.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    Seconds(2.9f);
    EXPECT_TRUE(dancer.activeSelf());
    EXPECT_FALSE(ui->VictoryBand->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(dancer.activeSelf());
    EXPECT_TRUE(ui->VictoryBand->activeSelf());
}

TEST_F(CutSceneTest, FadeReachesClearOnItsLastStepAndHidesItsTopObjectAFrameLater) {
    Open(2);
    Seconds(1.0f);  // past the settling time of a fresh level
    GameObject& top = world.CreateObject("FadeCanvas");
    top.SetActive(false);
    Image& image = world.CreateObject("FadeImage", &top).AddComponent<Image>();
    auto& fade = top.AddComponent<Fade>();
    fade.fadeImage = &image;
    fade.fadeLength = 0.5f;
    world.time().timeScale = 0.0f;
    Frames(1);
    top.SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(image.color.a, 1.0f);  // frozen time holds the fade
    world.time().timeScale = 1.0f;
    while (image.color.a > 0.0f && top.activeSelf()) Frames(1);
    // The loop above also ends if the top object hides early, so this pair of checks proves the
    // order: alpha is exactly 0 while the object is still active.
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(top.activeSelf());
    Frames(1);
    EXPECT_FALSE(top.activeSelf());
}

}  // namespace
}  // namespace ft::test
