/*
 * Exercises coroutine routines and named delayed calls on a component, checking when each starts,
 * resumes and ends. A test starts a routine or schedule on the shared host, moves the world's
 * clock forward by frames or seconds, then compares what the host recorded. The order of entries
 * in that record is itself the evidence, since each routine writes a marker on either side of a
 * suspension point. Other tests stop, disable or destroy the host midway and check that nothing
 * runs on afterwards, and the last one covers how overlong frames are accounted for.
 */
#include <string>
#include <vector>

#include "TestWorld.h"

namespace ft::test {
namespace {

class Host : public Component {
    FT_COMPONENT(Host)
public:
    std::vector<std::string> steps;
    int fired = 0;

    // The body doesn't run when this is called; even "begin" is recorded only once StartRoutine
    // has been given the returned Routine.
    Routine Waits(float s) {
        steps.push_back("begin");
        co_await Wait(s);
        steps.push_back("scaled");
    }
    Routine Realtime(float s) {
        co_await WaitRealtime(s);
        steps.push_back("real");
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await Wait(0.5f);
        steps.push_back("inner-end");
    }
    Routine Outer() {
        co_await Inner();
        steps.push_back("outer-end");
    }
    // Deactivation happens while this body is still executing, so it carries on to its next
    // co_await and is not resumed from there. That is why "after-deactivate" is expected and
    // "never" is not.
    Routine KillsHost() {
        co_await NextFrame();
        gameObject().SetActive(false);  // stops this very routine
        steps.push_back("after-deactivate");
        co_await NextFrame();
        steps.push_back("never");
    }
    Routine DestroysHost() {
        world().Destroy(&gameObject());  // removed at the end of this frame
        steps.push_back("marked");
        co_await NextFrame();
        steps.push_back("never");
    }
    // Keeps only the pointer, so the caller's bool must outlive the wait.
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        steps.push_back("until");
    }
};

class RoutineTest : public WorldTest {
protected:
    // Refers to a component living in the fixture's world, so a test that destroys the host must
    // not read through it once the removal has taken effect.
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, CreatedSuspendedAndRunsToFirstWaitWhenStarted) {
    Routine r = host.Waits(1.0f);
    EXPECT_TRUE(host.steps.empty());
    host.StartRoutine(std::move(r));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"begin"}));
    Seconds(0.9f);
    EXPECT_EQ(host.steps.size(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(host.steps.back(), "scaled");
}

struct ScaleCase {
    float timeScale;
    float realSeconds;
    bool scaledDone;
    bool realDone;
};

TEST_F(RoutineTest, TimeScaleGovernsScaledWaitsOnly) {
    // Game time is real time multiplied by the scale: 10 s at 0.08 gives 0.8 s, short of the 1 s
    // wait, while 12.6 s gives 1.008 s and completes it.
    const ScaleCase cases[] = {
        {0.0f, 5.0f, false, true},  // frozen play: real-time waits run on
        {0.08f, 10.0f, false, true},  // slow motion: 1 s of game time takes 12.5 s
        {0.08f, 12.6f, true, true},
        {1.0f, 1.05f, true, true},
    };
    for (const auto& c : cases) {
        // Each case gets its own world, so neither the time scale nor recorded steps carry over to
        // the next.
        TestServices svc;
        World w(svc.Make());
        auto& h = w.CreateObject("h").AddComponent<Host>();
        w.time().timeScale = c.timeScale;
        h.StartRoutine(h.Waits(1.0f));
        h.StartRoutine(h.Realtime(1.0f));
        w.TickSeconds(c.realSeconds);
        auto has = [&](const char* s) { return std::find(h.steps.begin(), h.steps.end(), s) != h.steps.end(); };
        EXPECT_EQ(has("scaled"), c.scaledDone) << "scale " << c.timeScale << " after " << c.realSeconds;
        EXPECT_EQ(has("real"), c.realDone) << "scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    // Starting Outer runs straight into Inner up to its wait, so "inner-begin" is there before any
    // frame passes.
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.steps, (std::vector<std::string>{"inner-begin"}));
    Seconds(0.6f);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, StopsWithHostObjectButNotWithDisabledComponent) {
    host.StartRoutine(host.Waits(0.5f));
    host.SetEnabled(false);
    Seconds(0.6f);
    EXPECT_EQ(host.steps.back(), "scaled");

    host.SetEnabled(true);
    host.StartRoutine(host.Waits(0.5f));
    // Reactivating does not revive the stopped routine: the last step stays the second "begin",
    // though 1 s is twice its wait.
    host.gameObject().SetActive(false);
    host.gameObject().SetActive(true);
    Seconds(1.0f);
    EXPECT_EQ(host.steps.back(), "begin");
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingHostFromInsideTheRoutineIsSafe) {
    host.StartRoutine(host.KillsHost());
    Frames(4);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"after-deactivate"}));
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHost) {
    // Both are taken before the destroy: the Ref to see the host vanish, the steps pointer to be
    // read only while removal is still pending.
    Ref<Host> ref(&host);
    std::vector<std::string>* steps = &host.steps;
    auto h = host.StartRoutine(host.DestroysHost());
    EXPECT_EQ(*steps, (std::vector<std::string>{"marked"}));
    Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, DestroyingHostEndsRoutinesAndStaleHandlesAreHarmless) {
    RoutineHandle h = host.StartRoutine(host.Waits(0.5f));
    EXPECT_TRUE(h.running());
    world.Destroy(&host.gameObject());
    Frames(1);
    EXPECT_FALSE(h.running());
    // Runs past the 0.5 s wait, so a routine still scheduled would resume into a host that is
    // gone.
    Seconds(1.0f);
}

TEST_F(RoutineTest, WaitUntilAndStopRoutine) {
    bool flag = false;
    host.StartRoutine(host.Until(&flag));
    Frames(3);
    EXPECT_TRUE(host.steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"until"}));
    auto h = host.StartRoutine(host.Waits(0.2f));
    host.StopRoutine(h);
    Seconds(0.5f);
    EXPECT_EQ(host.steps.back(), "begin");
}

TEST_F(RoutineTest, NamedSchedulesFireWhileDisabledAndStopAtTimeScaleZero) {
    host.Invoke("WarningOff", 1.0f, [&] { host.fired += 1; });
    host.InvokeRepeating("Tick", 0.5f, 0.5f, [&] { host.fired += 100; });
    EXPECT_TRUE(host.IsInvoking("WarningOff"));
    host.SetEnabled(false);
    Seconds(1.05f);
    // The weights keep the two schedules apart in one number: WarningOff adds 1 at 1.0 s, and Tick
    // adds 100 at 0.5 s and again at 1.0 s.
    EXPECT_EQ(host.fired, 1 + 200);
    EXPECT_FALSE(host.IsInvoking("WarningOff"));
    world.time().timeScale = 0.0f;
    Seconds(3.0f);
    EXPECT_EQ(host.fired, 201);
    world.time().timeScale = 1.0f;
    host.CancelInvoke("Tick");
    Seconds(2.0f);
    EXPECT_EQ(host.fired, 201);
    host.Invoke("A", 0.1f, [&] { host.fired = -1; });
    host.CancelInvoke();
    Seconds(0.5f);
    EXPECT_EQ(host.fired, 201);
}

TEST_F(RoutineTest, SchedulesEndWithTheirComponent) {
    host.Invoke("Later", 0.5f, [&] { host.fired = 1; });
    // Destroys the component alone, not its object, so the pending call has to end with the
    // component itself.
    world.Destroy(&host);
    Seconds(1.0f);
    EXPECT_EQ(world.FindObjectOfType<Host>(), nullptr);
}

TEST_F(RoutineTest, EverySchedulesDueInAFrameFiresThatFrameInDueOrder) {
    // 40 schedules all due within one long-ish frame, made in reverse order of due time.
    std::vector<int> fired;
    // Due times run from 0.5 s to 0.539 s. The clock stops at 0.48 s, then a single 0.1 s tick
    // passes them all, so firing in creation order would give 39 down to 0 and fail.
    for (int i = 39; i >= 0; --i) host.Invoke(std::to_string(i), 0.5f + 0.001f * i, [&fired, i] { fired.push_back(i); });
    Seconds(0.48f);
    EXPECT_TRUE(fired.empty());
    world.Tick(0.1f);
    ASSERT_EQ(fired.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(fired[static_cast<size_t>(i)], i);
    EXPECT_EQ(world.scheduleCount(), 0u);
}

TEST_F(RoutineTest, SchedulesMadeOrCancelledWhileFiringKeepTheirRules) {
    std::vector<std::string> fired;
    host.Invoke("first", 0.1f, [&] {
        fired.push_back("first");
        host.CancelInvoke("second");  // due this frame too: never fires
        host.Invoke("made", 0.0f, [&] { fired.push_back("made"); });  // made now: next frame
    });
    host.Invoke("second", 0.1f, [&] { fired.push_back("second"); });
    host.InvokeRepeating("rep", 0.1f, 0.0f, [&] { fired.push_back("rep"); });  // once a frame at most
    Seconds(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "rep"}));
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "rep", "made", "rep"}));
    EXPECT_TRUE(host.IsInvoking("rep"));
    EXPECT_FALSE(host.IsInvoking("made"));
}

TEST_F(RoutineTest, AFrameOverTheDeltaCapIsCountedAndTickSecondsLosesNothing) {
    world.TickSeconds(3.0f, 1.0f);  // steps over the cap are split
    EXPECT_NEAR(world.time().time, 3.0, 1e-4);
    EXPECT_EQ(world.secondsLostToDeltaCap(), 0.0);
    EXPECT_EQ(log().Count("capped"), 0);
    world.Tick(1.0f);  // one long frame: game time takes the cap, real time all of it
    EXPECT_NEAR(world.time().time, 3.0 + world.time().maximumDeltaTime, 1e-4);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 4.0, 1e-4);
    EXPECT_NEAR(world.secondsLostToDeltaCap(), 1.0 - world.time().maximumDeltaTime, 1e-4);
    // A second overlong frame, to show that the log entry is not repeated.
    world.Tick(1.0f);
    EXPECT_EQ(log().Count("capped"), 1);  // said once, counted always
    acknowledgeLostTime = true;
}

}  // namespace
}  // namespace ft::test
