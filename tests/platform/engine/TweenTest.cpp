/*
 * Tests the tween system, which moves, scales and turns objects over time, and the component that
 * plays a tween when enabled. A test starts a tween on the fixture's box, sets options on the
 * returned handle, runs frames or seconds and compares the transform with the value expected at
 * that moment. Midway values are compared with a tolerance, while most end values must match
 * exactly. The rest covers how a tween ends: completion, kill, a destroyed target or a disabled
 * component. The easing curves are tested alone, without a world.
 */
#include "platform/engine/Tween.h"

#include "TestWorld.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenAnimation.h"

namespace ft {
namespace {

class TweenTest : public test::WorldTest {
protected:
    // Initialised in order of declaration: tf is taken from box, so box must stay above it.
    TweenSystem& tweens = world.System<TweenSystem>();
    GameObject& box = world.CreateObject("Box");
    Transform& tf = box.transform();
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TweenTest, MoveLandsExactlyOnTargetAtDuration) {
    tweens.Move(box, {10, 0, -4}, 1.0f);
    // A second is 60 frames here, so 30 frames are half the way: (10, 0, -4) * 0.5 = (5, 0, -2).
    Frames(30);
    ExpectNear(tf.position(), {5, 0, -2});
    Frames(29);
    EXPECT_NE(tf.position(), Vector3(10, 0, -4));
    // The 60th frame must write the target itself, not an interpolated value close to it, so the
    // comparison is exact.
    Frames(1);
    EXPECT_EQ(tf.position(), Vector3(10, 0, -4));
    EXPECT_FALSE(tweens.IsTweening(box));
}

TEST_F(TweenTest, MoveLocalUsesParentSpaceAndMoveUsesWorld) {
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetLocalPosition({100, 0, 0});
    GameObject& a = world.CreateObject("A", &parent);
    GameObject& b = world.CreateObject("B", &parent);
    // Both get the same numbers under a parent at x = 100. The local move ends at world x 101; the
    // world move ends at world x 1, which is -99 in the parent's space.
    tweens.MoveLocal(a, {1, 2, 3}, 0.5f);
    tweens.Move(b, {1, 2, 3}, 0.5f);
    Seconds(0.6f);
    EXPECT_EQ(a.transform().localPosition(), Vector3(1, 2, 3));
    ExpectNear(a.transform().position(), {101, 2, 3});
    ExpectNear(b.transform().position(), {1, 2, 3});
}

TEST_F(TweenTest, DelayHoldsTheStartAndIsNotAddedTwice) {
    tweens.MoveLocal(box, {6, 0, 0}, 1.0f).SetDelay(0.5f);
    Seconds(0.4f);
    EXPECT_EQ(tf.localPosition(), Vector3(0, 0, 0));
    // One second in total: 0.5 of delay and 0.5 of movement, so x = 6 * 0.5 = 3. A delay counted
    // twice would leave the box at 0 here.
    Seconds(0.6f);
    EXPECT_NEAR(tf.localPosition().x, 3.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(tf.localPosition(), Vector3(6, 0, 0));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    tweens.MoveLocal(box, {10, 0, 0}, 1.0f).SetDelay(1.0f);
    Seconds(0.5f);
    tf.SetLocalPosition({8, 0, 0});  // moved by something else while waiting
    // 1.5 seconds in total, so the move is half done from 8 to 10, giving 9. A start value read at
    // creation would give 5.
    Seconds(1.0f);
    EXPECT_NEAR(tf.localPosition().x, 9.0f, 1e-3f);
}

TEST_F(TweenTest, YoyoGoesThereAndComesBack) {
    int done = 0;
    // Each leg counts as one loop, so two loops are one trip there and back, and the callback
    // fires once after both.
    tweens.MoveLocal(box, {4, 0, 0}, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    Seconds(1.0f);
    EXPECT_NEAR(tf.localPosition().x, 4.0f, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(tf.localPosition().x, 2.0f, 1e-2f);
    Seconds(0.5f);
    EXPECT_EQ(tf.localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.IsTweening(box));
}

TEST_F(TweenTest, LoopKinds) {
    // Restart jumps back to the start each cycle; Incremental carries on from the end.
    GameObject& inc = world.CreateObject("Inc");
    tweens.MoveLocal(box, {2, 0, 0}, 1.0f).SetLoops(3, LoopType::Restart);
    tweens.MoveLocal(inc, {2, 0, 0}, 1.0f).SetLoops(3, LoopType::Incremental);
    // Halfway through the second cycle: Restart is at 2 * 0.5 = 1, Incremental at 2 + 1 = 3. After
    // three cycles they stand at 2 and 3 * 2 = 6.
    Seconds(1.5f);
    EXPECT_NEAR(tf.localPosition().x, 1.0f, 1e-2f);
    EXPECT_NEAR(inc.transform().localPosition().x, 3.0f, 1e-2f);
    Seconds(1.5f);
    EXPECT_NEAR(tf.localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(inc.transform().localPosition().x, 6.0f, 1e-4f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, EndlessLoopNeverCompletesUntilKilled) {
    int done = 0;
    // A loop type without a loop count repeats without end; 30 seconds are 120 legs of 0.25.
    Tween t = tweens.Scale(box, {2, 2, 2}, 0.25f).SetLoopType(LoopType::Yoyo).OnComplete([&] { ++done; });
    Seconds(30.0f);
    EXPECT_TRUE(t.isActive());
    // Kill returns how many tweens it stopped, and without the complete flag it skips the
    // callback.
    EXPECT_EQ(tweens.Kill(box), 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(done, 0);
    Vector3 s = tf.localScale();
    Seconds(1.0f);
    EXPECT_EQ(tf.localScale(), s);  // a killed tween writes nothing more
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhilePausedAndNormalTweenWaits) {
    GameObject& other = world.CreateObject("Other");
    // Both the delay and the move must run on unscaled time: 0.25 + 0.5 = 0.75 seconds fit into
    // the paused second.
    tweens.MoveLocal(box, {1, 0, 0}, 0.5f).SetIgnoreTimeScale(true).SetDelay(0.25f);
    tweens.MoveLocal(other, {1, 0, 0}, 0.5f);
    world.time().timeScale = 0;
    Seconds(1.0f);
    EXPECT_EQ(tf.localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(other.transform().localPosition(), Vector3(0, 0, 0));
    world.time().timeScale = 1;
    // The paused tween has used up none of its time, so it needs its full 0.5 seconds now.
    Seconds(0.5f);
    EXPECT_EQ(other.transform().localPosition(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, SlowMotionSlowsScaledTweens) {
    tweens.MoveLocal(box, {1, 0, 0}, 1.0f);
    world.time().timeScale = 0.5f;
    // One real second at half speed is 0.5 seconds of game time.
    Seconds(1.0f);
    EXPECT_NEAR(tf.localPosition().x, 0.5f, 1e-2f);
}

TEST_F(TweenTest, ScaleFromShowsTheValueAtOnceAndReturnsToTheScale) {
    tf.SetLocalScale({2, 2, 2});
    // The scale at the time of the call becomes the target, so it has to be set first. OutBack
    // passes beyond the target on its way, yet the last frame must give exactly (2, 2, 2).
    tweens.ScaleFrom(box, Vector3::zero(), 1.0f).SetDelay(0.5f).SetEase(Ease::OutBack);
    EXPECT_EQ(tf.localScale(), Vector3::zero());  // before any frame, through the delay
    Seconds(0.5f);
    EXPECT_EQ(tf.localScale(), Vector3::zero());
    Seconds(1.0f);
    EXPECT_EQ(tf.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, RotationsTurnEulerNumbers) {
    GameObject& spinner = world.CreateObject("Spinner");
    tweens.RotateLocal(box, {0, 90, 0}, 1.0f);
    tweens.RotateAxis(spinner, Axis::Z, 360.0f, 1.0f, true);
    Seconds(0.5f);
    EXPECT_NEAR(tf.localEulerAngles().y, 45.0f, 0.5f);
    EXPECT_NEAR(spinner.transform().localEulerAngles().z, 180.0f, 0.5f);  // a full turn, not none
    Seconds(0.5f);
    EXPECT_NEAR(tf.localEulerAngles().y, 90.0f, 1e-2f);
    Axis a{};
    EXPECT_TRUE(ParseAxis("Y", a));
    EXPECT_EQ(a, Axis::Y);
    EXPECT_FALSE(ParseAxis("up", a));
}

TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistance) {
    // The speed replaces the 99 seconds: 10 units at 5 per second take 2 seconds.
    tweens.MoveLocal(box, {10, 0, 0}, 99.0f).SetSpeed(5.0f);
    Seconds(1.0f);
    EXPECT_NEAR(tf.localPosition().x, 5.0f, 1e-2f);
    Seconds(1.0f);
    EXPECT_EQ(tf.localPosition(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, OnCompleteFiresOnceAndMayChainAnotherTween) {
    int done = 0;
    tweens.MoveLocal(box, {1, 0, 0}, 0.2f).OnComplete([&] {
        ++done;
        // Starts a tween from inside the system's own callback, so the system must cope with its
        // list growing at that point. The new tween has no callback, which keeps the count at 1.
        tweens.MoveLocal(box, {1, 5, 0}, 0.2f);
    });
    Seconds(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tf.localPosition(), Vector3(1, 5, 0));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int done = 0;
    Tween t = tweens.MoveLocal(box, {3, 0, 0}, 5.0f).OnComplete([&] { ++done; });
    Frames(2);
    // The end value and the callback both come within this call; no frame runs before the checks.
    t.Kill(true);
    EXPECT_EQ(tf.localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(done, 1);
    t.Kill(true);  // a stale handle does nothing
    // Setters on an ended tween must still return a usable handle, or this chain would break.
    t.SetEase(Ease::InQuad).SetDelay(3);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ObjectDestroyedMidTweenEndsSilently) {
    int done = 0;
    Tween t = tweens.MoveLocal(box, {3, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    int values = 0;
    tweens.Value(&box, 0, 1, 1.0f, [&](float) { ++values; });
    Frames(10);
    world.Destroy(&box);
    // The destruction needs a frame to take effect, so the count is sampled only after it.
    Frames(1);
    int seen = values;
    Seconds(2.0f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(values, seen);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheNextFrame) {
    int done = 0;
    tweens.Scale(box, {3, 3, 3}, 0.0f).OnComplete([&] { ++done; });
    // With no duration to divide the way into, the first frame has to deliver both the value and
    // the callback.
    Frames(1);
    EXPECT_EQ(tf.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(done, 1);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum by number, so a curve added after InOutBounce is not covered until this end
    // is moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
    // Only the two ends are fixed: a curve may leave the range 0 to 1 in between, so callers must
    // not rely on it.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EaseValue(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-5f);
}

TEST_F(TweenTest, TweenAnimationPlaysOnEachEnableAndStopsOnDisable) {
    GameObject* flash = nullptr;
    TweenAnimation* anim = nullptr;
    // The fields are filled in inside Build so that the first enable already plays with them.
    world.Build([&] {
        flash = &world.CreateObject("Flash");
        anim = &flash->AddComponent<TweenAnimation>();
        anim->kind = TweenAnimation::Kind::ScaleFrom;
        anim->value = Vector3::zero();
        anim->duration = 0.5f;
        anim->ignoreTimeScale = true;
    });
    EXPECT_EQ(flash->transform().localScale(), Vector3::zero());
    world.time().timeScale = 0;
    Seconds(0.6f);
    EXPECT_EQ(flash->transform().localScale(), Vector3::one());

    // Enabling again must start from zero once more and still aim for the full scale reached
    // before.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_EQ(flash->transform().localScale(), Vector3::zero());
    // Disabled at once, before a frame runs, so the tween just started must be dropped, not played
    // out.
    anim->SetEnabled(false);
    Seconds(0.6f);
    EXPECT_FALSE(tweens.IsTweening(*flash));
}

}  // namespace
}  // namespace ft
