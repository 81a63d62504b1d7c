// A story mission's opening in the shipped scene: the commander's line, the countdown that
// holds odd levels still, the intro card and controls held back on even ones, the tutorial
// panels and the typed briefing.
#include "CaseName.h"
#include "match/MissionFixture.h"
#include "match/controller/LevelStats.h"
#include "match/timing/StartCounter.h"
#include "match/voice/TurnOffVoiceOvers.h"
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

class MissionOpeningTest : public MissionTest {
protected:
    int StartLines() {
        auto& mixer = world.System<AudioMixer>();
        int n = 0;
        for (const content::VoiceLine& line : content::MissionVoices().atStart) n += mixer.PlayedCount(line.clip);
        return n;
    }
    void Open(int level) {
        profile().SetInt(keys::SelectedLevelID, level);
        profile().SetInt(keys::CurrentMap, 0);
        BuildMission();
    }
    const std::string& Briefing() const { return gm->levelStats->missionText; }
};

TEST_F(MissionOpeningTest, OddLevelCountsDownFrozenThenTypesTheBriefing) {
    Open(5);
    Frames(1);
    EXPECT_EQ(StartLines(), 1);
    ASSERT_TRUE(scene.dialogs.countdown->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(scene.controller.gm->cutSceneForLevels->activeSelf()) << "odd levels have no intro card";
    Text& count = *scene.dialogs.startCounter->counter_text;
    // Real seconds: the numbers, then "go" in green, while game time stands still.
    const double frozenAt = world.time().time;
    std::vector<std::string> said;
    while (scene.dialogs.countdown->activeSelf() && world.time().unscaledTime < 6.0) {
        if (said.empty() || said.back() != count.text) said.push_back(count.text);
        Frames(1);
    }
    EXPECT_EQ(said, (std::vector<std::string>{"3", "2", "1", "LET'S \n GO"}));
    EXPECT_NEAR(world.time().unscaledTime, 3.8, 0.05);
    EXPECT_EQ(world.time().time, frozenAt) << "game time ran during the countdown";
    EXPECT_EQ(world.time().timeScale, 1.0f);
    auto& mixer = world.System<AudioMixer>();
    for (const char* clip : {"count_3", "count_2", "count_1", "count_go"}) EXPECT_EQ(mixer.PlayedCount(clip), 1) << clip;
    // The briefing waited for "go", and types in within its 40 ms a letter.
    EXPECT_TRUE(gm->missionInstructionBox->activeSelf());
    EXPECT_EQ(gm->missionText->text, "");
    // A letter per 40 ms wait: three frames of 1/60 s each here.
    EXPECT_TRUE(
        TickUntil([&] { return gm->missionText->text == Briefing(); }, 0.06f * static_cast<float>(Briefing().size() + 2)));
    EXPECT_GE(mixer.PlayedCount("typing_click"), static_cast<int>(Briefing().size()));
    EXPECT_TRUE(scene.controls.root->activeSelf()) << "odd levels keep the controls";
}

TEST_F(MissionOpeningTest, EvenLevelShowsItsCardFadesInAndHoldsTheControlsBackTwelveSeconds) {
    Open(2);
    Frames(1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(scene.dialogs.countdown->activeSelf());
    GameObject& card = *gm->cutSceneForLevels;
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(card.FindChild("IntroTitle")->GetComponent<Text>()->text, "LEVEL 3");
    GameObject* crosshair = scene.hud.root->FindChild("Crosshair");
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_FALSE(gm->pauseButton->activeSelf());
    EXPECT_FALSE(scene.controls.root->activeSelf());
    // The card's fade comes up black after 3.5 s and clears over 2 s, then the card goes.
    Seconds(3.55f);
    ASSERT_TRUE(gm->fadeScreen->activeSelf());
    Image& black = *scene.sequences.introFade->fadeImage;
    EXPECT_GT(black.color.a, 0.9f);
    Seconds(1.0f);
    EXPECT_NEAR(black.color.a, 0.5f, 0.06f);
    Seconds(1.1f);
    EXPECT_FALSE(gm->fadeScreen->activeSelf());
    EXPECT_FALSE(card.activeSelf());
    // The briefing typed in over the card.
    EXPECT_EQ(gm->missionText->text, Briefing());
    Seconds(6.5f);  // 12 s of play in all
    EXPECT_TRUE(crosshair->activeSelf());
    EXPECT_TRUE(gm->pauseButton->activeSelf());
    EXPECT_TRUE(scene.controls.root->activeSelf());
}

struct ArrowCase {
    int env;
    int arrowPower;
    bool shown;
};
class ArrowPanelTest : public MissionTest, public ::testing::WithParamInterface<ArrowCase> {};

// Level index 6 unlocks the arrow on map 0: its panel explains it 20 s into play.
TEST_P(ArrowPanelTest, OnlyInEnvironmentZeroWhileThePowerIsUnused) {
    const ArrowCase c = GetParam();
    profile().SetInt(keys::SelectedLevelID, 6);
    profile().SetInt(keys::ArrowPower, c.arrowPower);
    MissionOptions o;
    o.env = c.env;
    BuildMission(o);
    Frames(1);
    Seconds(19.5f);
    EXPECT_FALSE(gm->inGamePanelArrow->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(gm->inGamePanelArrow->activeSelf(), c.shown);
    EXPECT_FALSE(gm->inGamePanelSword->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowPanelTest,
                         ::testing::Values(ArrowCase{0, 0, true}, ArrowCase{1, 0, false}, ArrowCase{0, 1, false}),
                         [](const auto& p) { return CaseName("Env", p.param.env, "ArrowPower", p.param.arrowPower); });

// Each panel comes up on the levels the scene lists for it, and no other panel with it.
using PanelField = Ref<GameObject> GameManager::*;
struct PanelCase {
    int level;
    PanelField panel;
};
class TutorialPanelTest : public MissionTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TutorialPanelTest, ComesUpTwentySecondsIntoItsLevel) {
    profile().SetInt(keys::SelectedLevelID, GetParam().level);
    BuildMission();
    if (GetParam().level % 2 != 0) PassCountdown();
    Seconds(20.1f);
    for (PanelField panel :
         {&GameManager::InGamePanel1, &GameManager::InGamePanel2, &GameManager::inGamePanelArrow,
          &GameManager::inGamePanelSword, &GameManager::inGamePanelNewEnemy, &GameManager::inGamePanelDeathSparrow})
        EXPECT_EQ((gm->*panel)->activeSelf(), panel == GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TutorialPanelTest,
    ::testing::Values(PanelCase{content::TutorialLevels().cover.front(), &GameManager::InGamePanel1},
                      PanelCase{content::TutorialLevels().gold.front(), &GameManager::InGamePanel2},
                      PanelCase{content::TutorialLevels().newEnemy.front(), &GameManager::inGamePanelNewEnemy},
                      PanelCase{content::TutorialLevels().deathSparrow.front(), &GameManager::inGamePanelDeathSparrow},
                      PanelCase{1, nullptr}),
    [](const auto& p) { return CaseName("Level", p.param.level); });

TEST_F(MissionOpeningTest, EmptyStartPoolIsSilent) {
    Open(2);
    gm->atStartVO.clear();
    gm->TriggerAtStartVO();
    Frames(1);
    EXPECT_EQ(StartLines(), 1);  // only the wake-up line
}

TEST_F(MissionOpeningTest, SixCharactersTypeInTwentyFourHundredthsAndEndFourLater) {
    Open(2);
    Frames(1);
    ASSERT_TRUE(TickUntil([&] { return gm->missionText->text == Briefing(); }, 5.0f));  // the scene's own briefing first
    gm->missionInstructionBox->SetActive(false);
    gm->missionText->text.clear();
    bool done = false;
    auto run = [&]() -> Routine {
        co_await gm->Typer("ATTACK");
        done = true;
    };
    const double start = world.time().time;
    gm->StartRoutine(run());
    EXPECT_TRUE(gm->missionInstructionBox->activeSelf());
    double first = -1, last = -1;
    // Fine frames, so each wait ends within a couple of milliseconds of its mark.
    while (!done && world.time().time - start < 1.0) {
        world.TickFrames(1, 0.002f);
        if (first < 0 && !gm->missionText->text.empty()) first = world.time().time - start;
        if (last < 0 && gm->missionText->text == "ATTACK") last = world.time().time - start;
    }
    ASSERT_TRUE(done);
    EXPECT_NEAR(first, 0.04, 0.005);
    EXPECT_NEAR(last, 0.24, 0.015);
    EXPECT_NEAR(world.time().time - start, 0.28, 0.015);
}

TEST_F(MissionOpeningTest, TurningOffVoiceOversHidesTheVoiceObject) {
    Open(2);
    GameObject& voice = world.CreateObject("Voice");
    GameObject& screen = world.CreateObject("QuietScreen");
    screen.SetActive(false);
    screen.AddComponent<TurnOffVoiceOvers>().Vo = &voice;
    screen.SetActive(true);
    EXPECT_FALSE(voice.activeSelf());
}

}  // namespace
}  // namespace ft::test
