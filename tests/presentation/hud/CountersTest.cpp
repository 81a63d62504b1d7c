/*
 * Checks the effects that change a label, picture or panel over a run of frames. Each test builds
 * a small world, sets the component's fields inside world.Build so they are in place before the
 * first frame, then ticks and reads the Text, Image or transform. Watch turns a run of frames into
 * the list of texts shown, so the counter tests compare sequences without depending on how many
 * frames a step lasts.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Ui.h"
#include "presentation/hud/NumberCounter.h"
#include "presentation/hud/TextCounter.h"
#include "presentation/hud/TextWriters.h"
#include "presentation/objects/ImageSwap.h"
#include "presentation/objects/TweenEffectGenerator.h"

namespace ft::test {
namespace {

class CountersTest : public WorldTest {
protected:
    // Records each distinct text the label shows, frame by frame.
    std::vector<std::string> Watch(Text& label, float seconds) {
        std::vector<std::string> shown;
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frames(1);
            // Only the last entry is compared, so a text that comes back later is listed again, as
            // "25" is in the first test.
            if (shown.empty() || shown.back() != label.text) shown.push_back(label.text);
        }
        return shown;
    }
};

TEST_F(CountersTest, TextCounterOvershootsByLessThanAStepThenSettles) {
    Text* label = nullptr;
    GameObject* after = nullptr;
    TextCounter* counter = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Coins");
        label = &o.AddComponent<Text>();
        label->text = "25";
        o.AddComponent<AudioSource>();
        counter = &o.AddComponent<TextCounter>();
        after = &world.CreateObject("Stars");
        after->SetActive(false);
        counter->objectToActivate = {after};
    });
    // The leading "25" is the label's own text before the first tick. Counting then goes up in
    // tens, passes 25 at 30, and settles back on 25.
    EXPECT_EQ(Watch(*label, 1.0f), (std::vector<std::string>{"25", "10", "20", "30", "25"}));
    EXPECT_TRUE(after->activeSelf());
    // Settling has to cancel the repeating call and stop the sound, or both would carry on after
    // the number is final.
    EXPECT_FALSE(counter->IsInvoking("StartCountingss"));
    EXPECT_FALSE(label->gameObject().GetComponent<AudioSource>()->isPlaying());
}

TEST_F(CountersTest, TextCounterAlreadyAtItsTargetSettlesOnTheFirstTick) {
    Text* label = nullptr;
    TextCounter* counter = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Coins");
        label = &o.AddComponent<Text>();
        counter = &o.AddComponent<TextCounter>();
        counter->isTotalCount = true;
        // The count starts above its target, and the label must go straight to 400 rather than
        // climb from 900 or step down.
        counter->counter = 900;
        counter->finalvalue = 400;
    });
    Seconds(0.05f);
    EXPECT_EQ(label->text, "400");
    EXPECT_FALSE(counter->IsInvoking("StartCountingss"));
}

// Counting up to a balance at the top of its range settles there rather than wrapping.
TEST_F(CountersTest, TextCounterUpToAFullBalanceSettlesOnIt) {
    Text* label = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Coins");
        label = &o.AddComponent<Text>();
        auto& counter = o.AddComponent<TextCounter>();
        counter.isTotalCount = true;
        // This is seven below the largest 32-bit int, so a step of ten added without a check would
        // overflow.
        counter.counter = 2147483640;
        counter.finalvalue = 2147483647;
    });
    EXPECT_EQ(Watch(*label, 0.5f).back(), "2147483647");
}

TEST_F(CountersTest, NumberCounterClimbsInTensAndStopsOnTheTarget) {
    Text* label = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Score");
        label = &o.AddComponent<Text>();
        auto& n = o.AddComponent<NumberCounter>();
        n.field = label;
        n.targetScore = 25;
    });
    // Unlike TextCounter, the last step is cut to fit: 20 is followed by 25 and 30 never shows.
    EXPECT_EQ(Watch(*label, 0.5f), (std::vector<std::string>{"10", "20", "25"}));
}

TEST_F(CountersTest, TypewriterAppendsAfterExistingText) {
    Text* label = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Briefing");
        label = &o.AddComponent<Text>();
        label->text = "Orders: ";
        o.AddComponent<TextWriters>().story = "Go";
    });
    Frames(1);
    EXPECT_EQ(label->text, "Orders: ");
    Seconds(0.05f);
    EXPECT_EQ(label->text, "Orders: G");
    Seconds(0.1f);
    EXPECT_EQ(label->text, "Orders: Go");
}

TEST_F(CountersTest, ImageSwapWithOnePictureShowsItAgainAfterEachFlash) {
    Image* image = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Poster");
        image = &o.AddComponent<Image>();
        auto& swap = o.AddComponent<ImageSwap>();
        swap.image = image;
        // With a single sprite the next picture is also the current one, so the swap has to come
        // round to the same entry.
        swap.sprites = {Sprite{"only"}};
        swap.ChangeRate = 1.0f;
    });
    for (int pass = 0; pass < 2; ++pass) {
        // The checks fall at 1.05 and 1.15 seconds, then at 2.2 and 2.3: black during the flash,
        // white again just after it.
        Seconds(1.05f);
        EXPECT_EQ(image->color, Color::black());
        Seconds(0.1f);
        EXPECT_EQ(image->color, Color::white());
        EXPECT_EQ(image->sprite.name, "only");
    }
}

TEST_F(CountersTest, EntranceEffectOfTheFirstSlotPlaysWhilePaused) {
    GameObject* panel = nullptr;
    world.Build([&] {
        panel = &world.CreateObject("Panel");
        auto& fx = panel->AddComponent<TweenEffectGenerator>();
        fx.effectType1 = 3;  // scale
        fx.effectType2 = 1;  // move: follows the time scale
        fx.scaleVector = {2, 2, 2};
        fx.movePosition = {0, 10, 0};
        fx.time = 0.5f;
        // Deactivated once set up, so the effects begin when the panel is activated under frozen
        // time.
        panel->SetActive(false);
    });
    world.time().timeScale = 0.0f;
    panel->SetActive(true);
    // Twice the effect's length: the scale in the first slot has finished, while the move in the
    // second slot has not left the origin.
    Seconds(1.0f);
    EXPECT_EQ(panel->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(panel->transform().position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace ft::test
