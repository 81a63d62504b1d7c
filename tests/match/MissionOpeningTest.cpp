// A story mission's opening in the shipped scene: the commander's line, the countdown that
// holds odd levels still, the tutorial panels and the typed briefing.
#include "match/MissionFixture.h"
#include "match/TurnOffVoiceOvers.h"

namespace ft::test {
namespace {

class MissionOpeningTest : public MissionTest {
protected:
    // Adds up the plays of both clips, so a test that expects 1 accepts either line but fails if
    // both are heard or one repeats.
    int StartLines() {
        auto& mixer = world.System<AudioMixer>();
        return mixer.PlayedCount("vo_move_out") + mixer.PlayedCount("vo_lock_and_load");
    }
};

TEST_F(MissionOpeningTest, OddLevelHoldsStillThroughTheCountdownThenShowsItsPowerPanel) {
    profile().SetInt(keys::SelectedLevelID, 5);
    profile().SetInt(keys::ArrowPower, 0);
    BuildMission();
    Frames(1);
    EXPECT_EQ(StartLines(), 1);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    // Read while the scale is 0, so the exact comparison 3.5 s later holds: frozen game time does
    // not move at all.
    const double frozenAt = world.time().time;
    Seconds(3.5f);
    EXPECT_EQ(world.time().time, frozenAt) << "game time ran during the countdown";
    PassCountdown();
    EXPECT_FALSE(gm->inGamePanelArrow->activeSelf());
    Seconds(19.0f);
    EXPECT_FALSE(gm->inGamePanelArrow->activeSelf());
    Seconds(1.5f);
    EXPECT_TRUE(gm->inGamePanelArrow->activeSelf());
    EXPECT_FALSE(gm->inGamePanelSword->activeSelf());
}

struct ArrowCase { int env; int arrowPower; bool shown; };
class ArrowPanelTest : public MissionTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowPanelTest, OnlyInEnvironmentZeroWhileThePowerIsUnused) {
    const ArrowCase c = GetParam();
    profile().SetInt(keys::SelectedLevelID, 5);
    profile().SetInt(keys::ArrowPower, c.arrowPower);
    MissionOptions o;
    // A non-zero environment also clears the controller's fort flag in SceneOptions, so this input
    // changes more than one setting.
    o.env = c.env;
    BuildMission(o);
    PassCountdown();
    Seconds(21.0f);
    EXPECT_EQ(gm->inGamePanelArrow->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowPanelTest,
                         ::testing::Values(ArrowCase{0, 0, true}, ArrowCase{1, 0, false}, ArrowCase{0, 1, false}));

TEST_F(MissionOpeningTest, EmptyStartPoolIsSilent) {
    profile().SetInt(keys::SelectedLevelID, 2);
    content::MissionSceneOptions s = SceneOptions({});
    BuildMission({}, s);
    gm->atStartVO.clear();
    gm->TriggerAtStartVO();
    Frames(1);
    EXPECT_EQ(StartLines(), 1);  // only the wake-up line
}

TEST_F(MissionOpeningTest, BriefingTypesOneCharacterEveryFortyMilliseconds) {
    profile().SetInt(keys::SelectedLevelID, 2);
    BuildMission();
    Frames(1);
    gm->missionInstructionBox->SetActive(false);
    gm->missionText->text.clear();
    // The loop below is bounded by game time; at scale 0 that bound would never be reached.
    world.time().timeScale = 1.0f;
    bool done = false;
    // The captures live in this lambda object, not in the coroutine's frame, so run must stay a
    // named local that outlives the routine; a temporary would leave dangling references.
    auto run = [&]() -> Routine {
        co_await gm->Typer("ATTACK");
        done = true;
    };
    const double start = world.time().time;
    gm->StartRoutine(run());
    // Checked before any tick: starting the routine runs it at once up to its first wait, and the
    // box is shown by then.
    EXPECT_TRUE(gm->missionInstructionBox->activeSelf());
    double first = -1, last = -1;
    // Fine frames, so each wait ends within a couple of milliseconds of its mark.
    while (!done && world.time().time - start < 1.0) {
        world.TickFrames(1, 0.002f);
        if (first < 0 && !gm->missionText->text.empty()) first = world.time().time - start;
        if (last < 0 && gm->missionText->text == "ATTACK") last = world.time().time - start;
    }
    ASSERT_TRUE(done);
    // One 0.04 s wait comes before each letter and one after the last: 6 x 0.04 = 0.24 for the
    // full text, 7 x 0.04 = 0.28 for the end. A 2 ms frame can overrun each wait, up to 14 ms over
    // seven, hence the wider tolerance on the later marks.
    EXPECT_NEAR(first, 0.04, 0.005);
    EXPECT_NEAR(last, 0.24, 0.015);
    EXPECT_NEAR(world.time().time - start, 0.28, 0.015);
}

TEST_F(MissionOpeningTest, TurningOffVoiceOversHidesTheVoiceObject) {
    profile().SetInt(keys::SelectedLevelID, 2);
    BuildMission();
    GameObject& voice = world.CreateObject("Voice");
    GameObject& screen = world.CreateObject("QuietScreen");
    // Kept inactive until Vo is set, so that switching the object on finds its target.
    screen.SetActive(false);
    screen.AddComponent<TurnOffVoiceOvers>().Vo = &voice;
    screen.SetActive(true);
    EXPECT_FALSE(voice.activeSelf());
}

}  // namespace
}  // namespace ft::test
