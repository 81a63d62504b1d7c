/*
 * Tests how a world changes scenes: by direct call, by background load, and when the two compete.
 * The fixture registers scenes "A" and "B", each building an object with a Marker and taking one
 * second to load in the background. A test asks for a load, runs frames so the switch can happen,
 * then checks what survived. Loader adds a routine that waits on a background load, to show what
 * becomes of a waiter when the scene under it goes.
 */
#include "TestWorld.h"

namespace ft::test {
namespace {

class Marker : public Component {
    FT_COMPONENT(Marker)
public:
    int starts = 0;
    bool awake = false;
    void Awake() override { awake = true; }
    void Start() override { ++starts; }
};

// The operation is kept as a member so that a test can read it once the routine has run. Whether
// the wait is survived depends on the owner: an object of the old scene dies with it, one marked
// DontDestroyOnLoad resumes.
class Loader : public Component {
    FT_COMPONENT(Loader)
public:
    std::shared_ptr<AsyncOperation> op;
    bool resumed = false;
    Routine Load() {
        op = world().LoadSceneAsync("B");
        co_await WaitFor(op);
        resumed = true;  // never reached: this object goes with the old scene
    }
};

class SceneTest : public WorldTest {
protected:
    void SetUp() override {
        world.scenes().Add({"A", 0, [](World& w) { w.CreateObject("inA").AddComponent<Marker>(); }, 1.0f});
        world.scenes().Add({"B", 1, [](World& w) { w.CreateObject("inB").AddComponent<Marker>(); }, 1.0f});
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsPersistentObjects) {
    auto& keeper = world.CreateObject("AdsManager");
    world.DontDestroyOnLoad(keeper);
    ASSERT_TRUE(world.LoadScene("A"));
    Frames(1);
    EXPECT_EQ(world.activeScene().name, "A");
    ASSERT_NE(world.Find("inA"), nullptr);
    Seconds(2.0f);
    EXPECT_GT(world.time().timeSinceLevelLoad, 1.9);
    ASSERT_TRUE(world.LoadScene(1));
    Frames(1);
    EXPECT_EQ(world.Find("inA"), nullptr);
    // Scene A's Marker went with its scene, so the one found here belongs to B.
    auto* m = world.FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->awake);
    EXPECT_EQ(m->starts, 1);  // started in the frame that activated the scene
    EXPECT_NE(world.Find("AdsManager"), nullptr);
    EXPECT_LT(world.time().timeSinceLevelLoad, 0.1);
}

TEST_F(SceneTest, UnknownSceneLogsAndChangesNothing) {
    world.LoadScene("A");
    Frames(1);
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(world.LoadScene(99));
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    // The frames give a wrongly queued load time to show itself before the scene is checked.
    Frames(2);
    EXPECT_EQ(world.activeScene().name, "A");
    // One line for each refused call: by name, by number and in the background.
    EXPECT_EQ(log().Count("couldn't be loaded"), 3);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    world.LoadScene("A");
    Frames(1);
    auto op = world.LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Must be set before the load is ready, or the scene would switch by itself.
    op->allowSceneActivation = false;
    Seconds(0.5f);
    // Loading fills the first 0.9 of the progress: half of the one second gives 0.5 * 0.9 = 0.45.
    EXPECT_NEAR(op->progress, 0.45f, 0.05f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeScene().name, "A");
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(world.activeScene().name, "B");
}

TEST_F(SceneTest, RoutineAwaitingALoadEndsWithItsScene) {
    world.LoadScene("A");
    Frames(1);
    Loader* l = nullptr;
    world.Build([&] { l = &world.CreateObject("loader").AddComponent<Loader>(); });
    // The raw pointer dangles once B replaces A; the Ref turns false instead and can still be
    // asked.
    Ref<Loader> ref(l);
    l->StartRoutine(l->Load());
    Seconds(2.0f);
    EXPECT_EQ(world.activeScene().name, "B");
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, TwoBackgroundLoadsInOneFrameBothEnd) {
    world.LoadScene("A");
    Frames(1);
    // With no load time both operations are ready in the same frame, which forces the clash. The
    // later request wins, and the earlier one must still report isDone so that nobody waits on it
    // forever.
    world.scenes().SetLoadSeconds("A", 0.0f);
    world.scenes().SetLoadSeconds("B", 0.0f);
    auto first = world.LoadSceneAsync("A");
    auto second = world.LoadSceneAsync("B");
    ASSERT_TRUE(first && second);
    Frames(2);
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(first->superseded);
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(second->superseded);
    EXPECT_EQ(world.activeScene().name, "B");
    EXPECT_EQ(log().Count("superseded"), 1);
}

TEST_F(SceneTest, ALoadOvertakenByADirectLoadEndsAndItsWaiterGoesOn) {
    auto& keeper = world.CreateObject("AdsManager");
    world.DontDestroyOnLoad(keeper);
    auto& l = keeper.AddComponent<Loader>();
    world.scenes().SetLoadSeconds("B", 0.0f);
    l.StartRoutine(l.Load());
    Frames(1);  // the load is ready and queued for the next frame
    world.LoadScene("A");
    Frames(2);
    EXPECT_EQ(world.activeScene().name, "A");
    EXPECT_TRUE(l.op->superseded);
    EXPECT_TRUE(l.resumed);  // a persistent waiter is not left hanging
}

}  // namespace
}  // namespace ft::test
