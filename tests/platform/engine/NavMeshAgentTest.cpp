#include "platform/engine/NavMeshAgent.h"

#include "TestWorld.h"
#include "content/SceneKit.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"

namespace ft {
namespace {

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Open ground from the scene kit; the mesh is built from it when an agent first needs it.
class NavMeshAgentTest : public test::WorldTest {
protected:
    void SetUp() override { content::SolidBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}); }
    NavMeshAgent& Agent(Vector3 pos, float speed = 4, float stopping = 0) {
        GameObject& o = world.CreateObject("Walker");
        o.transform().SetPosition(pos);
        auto& a = o.AddComponent<NavMeshAgent>();
        a.speed = speed;
        a.stoppingDistance = stopping;
        a.angularSpeed = 720;
        a.acceleration = 40;
        Frames(1);  // started, and in the crowd
        return a;
    }
    NavMesh& nav() { return world.System<NavMesh>(); }
};

TEST_F(NavMeshAgentTest, WalksOnTheGroundAndStopsAtTheStoppingDistance) {
    struct Case {
        float stopping;
        float expectedRemaining;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{15, 10}}) {  // already within 15: stays put
        auto& a = Agent({0, 0, 0}, 4, c.stopping);
        EXPECT_TRUE(a.isOnNavMesh());
        ASSERT_TRUE(a.SetDestination({6, 5, 8}));  // 10 m away on the ground; height is ignored
        EXPECT_NEAR(a.remainingDistance(), 10, 0.3f);
        Seconds(1);
        if (c.stopping < 10) {
            EXPECT_NEAR(a.remainingDistance(), 6, 0.5f) << c.stopping;  // about 4 m/s
            EXPECT_NEAR(a.velocity().magnitude(), 4, 0.3f);
        }
        Seconds(5);
        EXPECT_NEAR(a.remainingDistance(), c.expectedRemaining, 0.1f) << c.stopping;
        EXPECT_FALSE(a.hasPath());
        EXPECT_LT(a.velocity().magnitude(), 0.05f);
        EXPECT_NEAR(a.transform().position().y, 0, 0.15f);  // on the ground's top
        world.Destroy(&a.gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, TurnsToFaceWhereItGoesUnlessToldNot) {
    auto& a = Agent({0, 0, 0});
    a.SetDestination({10, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(Vector3::Distance(a.transform().forward(), Vector3::right()), 0, 0.05f);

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
    a.isStopped = true;  // holds, keeping the path
    Seconds(0.5f);
    float z = a.transform().position().z;
    Seconds(1);
    EXPECT_NEAR(a.transform().position().z, z, 1e-3f);
    EXPECT_TRUE(a.hasPath());
    a.isStopped = false;
    Seconds(1);
    EXPECT_GT(a.transform().position().z, z + 3);

    EXPECT_TRUE(a.Warp({20, 0, 20}));
    EXPECT_NEAR(Flat(a.transform().position(), {20, 0, 20}), 0, 1e-3f);
    EXPECT_FALSE(a.hasPath());
    Seconds(1);
    EXPECT_NEAR(Flat(a.transform().position(), {20, 0, 20}), 0, 1e-3f);

    a.SetDestination({20, 0, 25});
    a.ResetPath();
    EXPECT_EQ(a.remainingDistance(), 0);
    Seconds(1);
    EXPECT_NEAR(Flat(a.transform().position(), {20, 0, 20}), 0, 0.05f);

    Vector3 here = a.transform().position();
    a.SetDestination({20, 0, 25});
    a.SetEnabled(false);  // a disabled agent neither moves nor takes a new goal
    Seconds(1);
    EXPECT_EQ(a.transform().position(), here);
    EXPECT_FALSE(a.SetDestination({0, 0, 0}));
    EXPECT_TRUE(log().Contains("SetDestination"));
    a.SetEnabled(true);
    Seconds(1);
    EXPECT_GT(a.transform().position().z, 22);  // resumes towards the earlier goal
}

TEST_F(NavMeshAgentTest, GoesRoundAnLShapedBuildingWithoutEnteringIt) {
    // Two wings: one along X, one along Z, meeting at the corner (0, 0).
    content::SolidBox(world, "WingX", {5, 2, 0}, {12, 4, 2});
    content::SolidBox(world, "WingZ", {0, 2, 5}, {2, 4, 12});
    auto inside = [](Vector3 p) {
        return (p.x > -1 && p.x < 11 && std::fabs(p.z) < 1) || (std::fabs(p.x) < 1 && p.z > -1 && p.z < 11);
    };
    // From inside the L's arms to the far outer corner: the straight line crosses the building.
    auto& a = Agent({6, 0, 6}, 4);
    ASSERT_TRUE(a.SetDestination({-4, 0, -4}));
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav().CalculatePath({6, 0, 6}, {-4, 0, -4}, corners));
    EXPECT_GE(corners.size(), 3u);  // it bends round an arm's end
    float walked = 0;
    Vector3 last = a.transform().position();
    for (int i = 0; i < 60 * 20 && a.hasPath(); ++i) {
        Frames(1);
        Vector3 p = a.transform().position();
        ASSERT_FALSE(inside(p)) << "inside the building at " << p.x << ", " << p.z;
        walked += Flat(p, last);
        last = p;
    }
    EXPECT_LT(Flat(a.transform().position(), {-4, 0, -4}), 0.2f);
    EXPECT_GT(walked, Flat({6, 0, 6}, {-4, 0, -4}) + 5);  // round the arm, not through it
}

TEST_F(NavMeshAgentTest, TenAgentsSentToOnePointStandApart) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 10; ++i) agents.push_back(&Agent({-9.0f + 2.0f * i, 0, -10}, 3.5f));
    for (auto* a : agents) ASSERT_TRUE(a->SetDestination({0, 0, 10}));
    Seconds(15);
    for (size_t i = 0; i < agents.size(); ++i) {
        Vector3 p = agents[i]->transform().position();
        EXPECT_LT(Flat(p, {0, 0, 10}), 5.0f) << i;  // they all got there...
        for (size_t j = i + 1; j < agents.size(); ++j)  // ...without standing in each other
            EXPECT_GT(Flat(p, agents[j]->transform().position()), 0.8f) << i << " and " << j;
    }
}

TEST_F(NavMeshAgentTest, AWalkerGoesRoundOneStandingInItsWayAndNeitherStandsInTheOther) {
    // The one standing steers nothing of its own: the walker's avoidance and both bodies'
    // separation keep them apart, whether the stander has arrived or been told to hold.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "arrived");
        auto& stander = Agent({0, 0, 5}, 3.5f);
        if (held) {
            ASSERT_TRUE(stander.SetDestination({20, 0, 5}));
            stander.isStopped = true;
        }
        auto& walker = Agent({0, 0, 0}, 3.5f);
        ASSERT_TRUE(walker.SetDestination({0, 0, 10}));
        float closest = 100;
        for (int f = 0; f < 6 * 60; ++f) {
            Frames(1);
            closest = std::min(closest, Flat(walker.transform().position(), stander.transform().position()));
        }
        EXPECT_GT(closest, 0.8f);
        EXPECT_LT(Flat(walker.transform().position(), {0, 0, 10}), 0.3f);
        EXPECT_LT(Flat(stander.transform().position(), {0, 0, 5}), 1.5f);  // nudged at most, not carried off
        world.Destroy(&stander.gameObject());
        world.Destroy(&walker.gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, AGrowingCrowdKeepsEveryAgentsGoal) {
    // More agents than the crowd first holds, each sent off as it arrives: the crowd grows
    // under the ones already walking.
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 70; ++i) {
        agents.push_back(&Agent({-20.0f + 4.0f * (i % 10), 0, -20.0f + 2.0f * (i / 10)}, 4));
        ASSERT_TRUE(agents.back()->SetDestination({-20.0f + 4.0f * (i % 10), 0, 10.0f + 2.0f * (i / 10)}));
    }
    Seconds(12);
    EXPECT_EQ(nav().crowdSize(), 70);
    for (size_t i = 0; i < agents.size(); ++i)  // each at its own goal (give or take the neighbours' push)
        EXPECT_LT(Flat(agents[i]->transform().position(), agents[i]->destination()), 0.3f) << i;
}

TEST_F(NavMeshAgentTest, ABusyCrowdStillWalksRoundItselfToEveryGoal) {
    // Two companies of 40 change ends through each other: a crowd past the size where it
    // steers on a budget.
    std::vector<NavMeshAgent*> agents;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 40; ++i) {
            const float x = -18.0f + 4.0f * static_cast<float>(i % 10),
                        z = (side ? 12.0f : -12.0f) + 2.0f * static_cast<float>(i / 10);
            agents.push_back(&Agent({x, 0, z}, 3.5f));
            ASSERT_TRUE(agents.back()->SetDestination({x, 0, -z}));
        }
    Seconds(25);
    for (size_t i = 0; i < agents.size(); ++i) {
        Vector3 p = agents[i]->transform().position();
        EXPECT_LT(Flat(p, agents[i]->destination()), 0.5f) << i;
        for (size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(Flat(p, agents[j]->transform().position()), 0.8f) << i << " and " << j;
    }
}

TEST_F(NavMeshAgentTest, ABusyCrowdMovesEveryAgentEveryFrameAtAnEvenPace) {
    // A busy crowd steps every other frame; in the frame between, its agents must still walk on,
    // neither standing still nor jumping the step's time at once: from one frame to the next an
    // agent's stride keeps to within half again (a neighbour's push may change it that much).
    for (int crowd : {80, 300}) {
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < crowd; ++i) {
            const float x = -25.0f + 2.5f * static_cast<float>(i % 20), z = -25.0f + 2.0f * static_cast<float>(i / 20);
            agents.push_back(&Agent({x, 0, z}, 3));
            agents.back()->acceleration = 8;  // a soldier's: no sudden swerves of its own
            ASSERT_TRUE(agents.back()->SetDestination({x, 0, z + 20.0f}));
        }
        Seconds(1);  // up to speed
        std::vector<Vector3> was;
        std::vector<float> stride(agents.size(), -1.0f);
        for (auto* a : agents) was.push_back(a->transform().position());
        for (int f = 0; f < 12; ++f) {
            Frames(1);
            for (size_t i = 0; i < agents.size(); ++i) {
                const float d = Flat(agents[i]->transform().position(), was[i]);
                EXPECT_GT(d, 0.3f * 3 * kFrame) << crowd << ": agent " << i << ", frame " << f;  // walking, if slowed
                if (stride[i] >= 0) {
                    EXPECT_LT(d, 1.5f * stride[i]) << crowd << ": agent " << i << ", frame " << f;
                    EXPECT_GT(d, stride[i] / 1.5f) << crowd << ": agent " << i << ", frame " << f;
                }
                EXPECT_NEAR(agents[i]->velocity().magnitude(), d / kFrame, 0.01f) << crowd << ": agent " << i;
                stride[i] = d;
                was[i] = agents[i]->transform().position();
            }
        }
        for (auto* a : agents) world.Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(NavMeshAgentTest, BodiesAreNoWallsButTheyArePushedAside) {
    // A rolling barrel (it has a rigid body) is not part of the mesh: the agent's path goes on.
    GameObject& barrel = world.CreateObject("Barrel");
    barrel.transform().SetPosition({0, 1, 5});
    barrel.AddComponent<SphereCollider>().radius = 0.6f;
    barrel.AddComponent<Rigidbody>().isKinematic = true;
    auto& a = Agent({0, 0, 0}, 4);
    ASSERT_TRUE(a.SetDestination({0, 0, 10}));
    std::vector<Vector3> corners;
    ASSERT_TRUE(nav().CalculatePath({0, 0, 0}, {0, 0, 10}, corners));
    EXPECT_EQ(corners.size(), 2u);  // straight: start and end
    Seconds(4);
    EXPECT_LT(a.remainingDistance(), 0.1f);
}

TEST_F(NavMeshAgentTest, PointsArePutOnTheMeshAndTheMeshIsCachedByItsGeometry) {
    GameObject& crate = content::SolidBox(world, "Block", {10, 3, 10}, {4, 6, 4});
    Vector3 on;
    ASSERT_TRUE(NavMesh::SamplePosition(world, {10, 0, 10}, 5, on));  // inside the block: moved beside it
    EXPECT_GT(std::max(std::fabs(on.x - 10), std::fabs(on.z - 10)), 2.0f);
    EXPECT_NEAR(on.y, 0, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition(world, {200, 0, 200}, 5, on));  // nowhere near
    EXPECT_FALSE(NavMesh::SamplePosition(world, {0, 0, 0}, -1, on));
    EXPECT_EQ(nav().buildCount(), 1);

    world.Destroy(&crate);
    Frames(1);
    ASSERT_TRUE(NavMesh::SamplePosition(world, {10, 0, 10}, 0.5f, on));  // the block's place is open now
    EXPECT_EQ(nav().buildCount(), 2);
    content::SolidBox(world, "Block", {10, 3, 10}, {4, 6, 4});  // the same geometry again: no build
    ASSERT_TRUE(NavMesh::SamplePosition(world, {10, 0, 10}, 5, on));
    EXPECT_GT(std::max(std::fabs(on.x - 10), std::fabs(on.z - 10)), 2.0f);
    EXPECT_EQ(nav().buildCount(), 2);
    EXPECT_EQ(nav().cacheLoadCount(), 1);
}

TEST(NavMeshAgentNoGroundTest, AnAgentWithNoMeshStandsAndSaysSo) {
    test::TestServices services;
    World world(services.Make());
    GameObject& o = world.CreateObject("Lost");
    auto& a = o.AddComponent<NavMeshAgent>();
    world.TickFrames(1);
    EXPECT_FALSE(a.SetDestination({5, 0, 5}));
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_TRUE(services.log->Contains("no navigation mesh"));
    world.TickSeconds(1);
    EXPECT_EQ(o.transform().position(), Vector3{});
}

}  // namespace
}  // namespace ft
