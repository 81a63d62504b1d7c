#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"

#include "TestWorld.h"

namespace ft {
namespace {

class NavMeshAgentTest : public test::WorldTest {
protected:
    NavMeshAgent& Agent(Vector3 pos, float speed = 4, float stopping = 0) {
        GameObject& o = world.CreateObject("Walker");
        o.transform().SetPosition(pos);
        auto& a = o.AddComponent<NavMeshAgent>();
        a.speed = speed;
        a.stoppingDistance = stopping;
        a.angularSpeed = 720;
        Frames(1);  // started
        return a;
    }
};

TEST_F(NavMeshAgentTest, WalksStraightOnTheGroundAndStopsAtTheStoppingDistance) {
    struct Case {
        float stopping;
        float expectedRemaining;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{15, 10}}) {  // already within 15: stays put
        auto& a = Agent({0, 1, 0}, 4, c.stopping);
        ASSERT_TRUE(a.SetDestination({6, 5, 8}));  // 10 m away on the ground; height is ignored
        EXPECT_TRUE(a.hasPath());
        EXPECT_NEAR(a.remainingDistance(), 10, 1e-4f);
        Seconds(1);
        if (c.stopping < 10) {
            EXPECT_NEAR(a.remainingDistance(), 6, 0.1f);  // 4 m/s
            EXPECT_NEAR(a.velocity().magnitude(), 4, 1e-3f);
        }
        Seconds(4);
        EXPECT_NEAR(a.remainingDistance(), c.expectedRemaining, 1e-3f) << c.stopping;
        EXPECT_FALSE(a.hasPath());
        EXPECT_EQ(a.velocity(), Vector3{});
        EXPECT_EQ(a.transform().position().y, 1);
        world.Destroy(&a.gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItGoesUnlessToldNot) {
    auto& a = Agent({0, 0, 0});
    a.SetDestination({10, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Vector3::Distance(a.transform().forward(), Vector3::right()), 0, 1e-3f);

    auto& b = Agent({0, 0, 5});
    b.updateRotation = false;
    b.SetDestination({10, 0, 5});
    Seconds(0.5f);
    EXPECT_NEAR(Vector3::Distance(b.transform().forward(), Vector3::forward()), 0, 1e-4f);
    EXPECT_GT(b.transform().position().x, 1);
}

TEST_F(NavMeshAgentTest, StopResetWarpAndDisabledAgents) {
    auto& a = Agent({0, 0, 0});
    a.SetDestination({0, 0, 20});
    Seconds(1);
    float z = a.transform().position().z;
    a.isStopped = true;  // holds, keeping the path
    Seconds(1);
    EXPECT_EQ(a.transform().position().z, z);
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    Seconds(1);
    EXPECT_GT(a.transform().position().z, z + 3);

    a.Warp({50, 0, 50});
    EXPECT_EQ(a.transform().position(), (Vector3{50, 0, 50}));
    EXPECT_FALSE(a.hasPath());
    Seconds(1);
    EXPECT_EQ(a.transform().position(), (Vector3{50, 0, 50}));

    a.SetDestination({50, 0, 60});
    a.ResetPath();
    EXPECT_EQ(a.remainingDistance(), 0);
    Seconds(1);
    EXPECT_EQ(a.transform().position(), (Vector3{50, 0, 50}));

    a.SetDestination({50, 0, 60});
    a.SetEnabled(false);  // a disabled agent neither moves nor takes a new goal
    Seconds(1);
    EXPECT_EQ(a.transform().position(), (Vector3{50, 0, 50}));
    EXPECT_FALSE(a.SetDestination({0, 0, 0}));
    EXPECT_TRUE(log().Contains("SetDestination"));
    a.SetEnabled(true);
    Seconds(1);
    EXPECT_GT(a.transform().position().z, 53);  // resumes towards the earlier goal
}

TEST_F(NavMeshAgentTest, SlidesAroundAStaticWallButWalksThroughMovingBodies) {
    // A crate straight across the path: the agent goes round it instead of through it.
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({0, 0.6f, 5});
    crate.AddComponent<BoxCollider>().size = {3, 1.2f, 1};
    auto& a = Agent({0, 0, 0}, 4);
    ASSERT_TRUE(a.SetDestination({0, 0, 10}));
    float closestToCrate = 100;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        Vector3 p = a.transform().position();
        if (std::fabs(p.z - 5) < 0.5f) closestToCrate = std::min(closestToCrate, std::fabs(p.x));
    }
    EXPECT_GT(closestToCrate, 1.5f) << "never inside the crate";
    EXPECT_LT(a.remainingDistance(), 0.5f) << "got round it";

    // A rolling barrel (it has a rigid body) is no wall.
    GameObject& barrel = world.CreateObject("Barrel");
    barrel.transform().SetPosition({0, 1, 13});
    barrel.AddComponent<SphereCollider>().radius = 0.6f;
    barrel.AddComponent<Rigidbody>().isKinematic = true;
    ASSERT_TRUE(a.SetDestination({0, 0, 16}));
    Seconds(3);
    EXPECT_NEAR(a.transform().position().x, 0, 1e-3f);
    EXPECT_LT(a.remainingDistance(), 0.1f);
}

}  // namespace
}  // namespace ft
