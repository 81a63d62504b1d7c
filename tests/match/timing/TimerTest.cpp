/*
 * Checks the mission clock inside a built mission: what it displays, when it counts, and how it
 * decides the match. Each test starts after the countdown on an odd level, where game time would
 * otherwise stand still. The clock then waits for StartTimer, and running out leads through the
 * game manager to the lose dialogue, unless the last kill wins first.
 */
#include "match/timing/Timer.h"

#include "match/MissionFixture.h"

namespace ft::test {
namespace {

class TimerTest : public MissionTest {
protected:
    void SetUp() override {
        profile().SetInt(keys::SelectedLevelID, 1);
        BuildMission();
        PassCountdown();
    }
};

TEST_F(TimerTest, ShowsMinutesAndSecondsAfterTheFirstFrame) {
    // One frame takes a little off and the rest is cut to whole seconds: 125 becomes about 124.98,
    // shown as 2 * 60 + 4.
    const std::pair<float, const char*> cases[] = {{125.0f, "02:04"}, {59.5f, "00:59"}, {247.5f, "04:07"}};
    for (auto [from, shown] : cases) {
        SCOPED_TRACE(from);
        timer->StartTimer(from);
        EXPECT_EQ(timer->totalTime, from);
        Frames(1);
        EXPECT_EQ(timerText->text, shown);
    }
}

TEST_F(TimerTest, StoppedOrSwitchedOffItDoesNotCount) {
    Seconds(2);
    EXPECT_FLOAT_EQ(timer->timeLeft, 300.0f);  // not started
    timer->StartTimer(100);
    timer->SetEnabled(false);  // a cut scene is running
    Seconds(2);
    EXPECT_FLOAT_EQ(timer->timeLeft, 100.0f);
}

TEST_F(TimerTest, RunningOutLosesTheMissionAfterThreeSeconds) {
    timer->StartTimer(1.0f);
    Seconds(1.1f);
    EXPECT_TRUE(timer->stop);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(timerText->text, "00:00");
    // The dialogue is due 3 s after the clock runs out at 1 s: still hidden at 3.9 s, shown by 4.2
    // s.
    Seconds(2.8f);
    EXPECT_FALSE(ui->LoseDialouge->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(ui->LoseDialouge->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    const float left = timer->timeLeft;
    // The lose dialogue froze the game; without this a clock that still counted would stand still
    // too, and the check would prove nothing.
    world.time().timeScale = 1.0f;
    Seconds(1);
    EXPECT_EQ(timer->timeLeft, left);  // stopped for good
}

TEST_F(TimerTest, LastKillWinsWhileTheClockStillRuns) {
    timer->StartTimer(10.0f);
    // One short of the roster of seven, so the single report below is the winning kill.
    gm->totalKilledEnemies = spawner->enemiesInSelectedLevel - 1;
    ReportKill();
    EXPECT_EQ(killCounter->color, Color::green());
    EXPECT_EQ(killCounter->text, "7/7");
    Seconds(2.4f);
    EXPECT_FALSE(ui->victoryDance->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->victoryDance->activeSelf());  // the win's end sequence opens with the dance
    EXPECT_FALSE(ui->LoseDialouge->activeSelf());
}

}  // namespace
}  // namespace ft::test
