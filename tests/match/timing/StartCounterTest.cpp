// The opening 3-2-1 countdown.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "match/timing/StartCounter.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class StartCounterTest : public WorldTest {
protected:
    StartCounter* counter = nullptr;
    Text* label = nullptr;
    // The level goes into the profile before the component exists, because its parity decides
    // whether the count freezes the game.
    void Build(int level) {
        profile().SetInt(keys::SelectedLevelID, level);
        // Label and clips are wired inside the callback, so they are in place when the count
        // starts; the tests read "3" right after Build, without a tick.
        world.Build([&] {
            GameObject& o = world.CreateObject("Countdown");
            o.AddComponent<Image>();
            o.AddComponent<AudioSource>();
            counter = &o.AddComponent<StartCounter>();
            label = &world.CreateObject("CounterText", &o).AddComponent<Text>();
            counter->counter_text = label;
            counter->threetwoone = {MakeClip("three", 0.5f), MakeClip("two", 0.5f), MakeClip("one", 0.5f)};
            counter->go = MakeClip("go", 0.5f);
        });
    }
};

TEST_F(StartCounterTest, OddLevelFreezesForTheWholeCount) {
    Build(3);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(label->text, "3");
    // The count moves on although timeScale is 0, so it cannot depend on scaled time. "1" shows at
    // 2.5 s, the go text at 3.5 s, and by 3.9 s the game runs again.
    Seconds(2.5f);
    EXPECT_EQ(label->text, "1");
    EXPECT_EQ(world.time().timeScale, 0.0f);
    Seconds(1.0f);
    EXPECT_EQ(label->text, "LET'S \n GO");
    EXPECT_EQ(label->color, Color::green());
    Seconds(0.4f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(counter->gameObject().activeSelf());
}

TEST_F(StartCounterTest, EvenLevelRunsWithoutFreezingAndHidesItsImage) {
    Build(4);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(counter->GetComponent<Image>()->enabled());
}

TEST_F(StartCounterTest, MissingClipsAreLoggedNotFatal) {
    profile().SetInt(keys::SelectedLevelID, 1);
    world.Build([&] {
        GameObject& o = world.CreateObject("Countdown");
        // No label, image, audio source or clips here. Level 1 is odd, so the last check matters:
        // a count that broke off would leave the game frozen.
        counter = &o.AddComponent<StartCounter>();
    });
    Seconds(4.0f);
    EXPECT_TRUE(log().Contains("threetwoone"));
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace ft::test
