// Bodies in the shipped yard: its barrels coming to rest, a grenade off a wall of crates, a barrel
// blast throwing a crate, a soldier's ragdoll falling and coming to rest, a soldier walking round
// a building and at its own pace on open ground, and the same game from the same seed.
#include "TestWorld.h"
#include "combat/explosives/ExplosiveObject.h"
#include "content/SceneKit.h"
#include "content/SoldierKinds.h"
#include "content/kit/MissionScene.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/Physics.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"

namespace ft::test {
namespace {

class PhysicsInPlayTest : public WorldTest {
protected:
    content::MissionScene scene;
    // The first mission's yard with the player out of the way and no enemy waves.
    void Build(const std::function<void(content::MissionSceneOptions&)>& change = {}) {
        content::MissionSceneOptions o = content::StoryMission(0);
        o.levelSpawner = false;
        o.player.position = {0, 0, -44};
        if (change) change(o);
        world.Build([&] { scene = content::BuildMissionScene(world, o); });
        Frames(1);
    }
    // A free crate (a solid box with a body), as props stand in the yard.
    Rigidbody& LooseCrate(Vector3 at) {
        GameObject& crate = content::SolidBox(world, "LooseCrate", at, {1.2f, 1.2f, 1.2f});
        auto& body = crate.AddComponent<Rigidbody>();
        body.mass = 20.0f;
        return body;
    }
};

// Left alone, the yard's barrels settle and sleep, and stay exactly where they came to rest: no
// creep from the solver's noise, which would move what the shots near them hit.
TEST_F(PhysicsInPlayTest, TheYardsBarrelsComeToRestAndStayPut) {
    Build();
    ASSERT_FALSE(scene.field.barrels.empty());
    Seconds(20);
    std::vector<Vector3> rested;
    for (ExplosiveObject* b : scene.field.barrels) {
        auto* body = b->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsSleeping()) << b->gameObject().name;
        rested.push_back(b->transform().position());
    }
    Seconds(60);
    for (size_t i = 0; i < rested.size(); ++i)
        EXPECT_EQ(scene.field.barrels[i]->transform().position(), rested[i]) << scene.field.barrels[i]->gameObject().name;
}

TEST_F(PhysicsInPlayTest, AGrenadeThrownAtACrateWallBouncesBack) {
    Build([](content::MissionSceneOptions& o) {
        for (float x : {-2.4f, 0.0f, 2.4f})
            for (float y : {0.6f, 1.8f}) o.field.solids.push_back({"WallCrate", {x, y, -34}, {2.4f, 1.2f, 1.2f}});
    });
    ASSERT_NE(scene.weapons.grenade, nullptr);
    GameObject& g = world.Instantiate(*scene.weapons.grenade, {0, 1.2f, -40}, Quaternion::identity());
    auto* body = g.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->velocity = {0, 1.5f, 14};  // straight at the wall's face, 5.4 m away
    float nearest = 1e9f, backSpeed = 0;
    for (int i = 0; i < 60 && g.activeInHierarchy(); ++i) {
        Frames(1);
        nearest = std::min(nearest, -34.6f - g.transform().position().z);
        backSpeed = std::min(backSpeed, body->velocity.z);
    }
    EXPECT_GE(nearest, -0.05f) << "it went into the wall";
    EXPECT_LT(backSpeed, -2.0f) << "it came back off the wall";
    EXPECT_LT(g.transform().position().z, -35.0f);
}

TEST_F(PhysicsInPlayTest, ABarrelBlastThrowsACrate) {
    Build([](content::MissionSceneOptions& o) { o.field.barrels = {{0, 0.6f, -20}}; });
    ASSERT_EQ(scene.field.barrels.size(), 1u);
    Rigidbody& crate = LooseCrate({2.2f, 0.6f, -20});
    Seconds(1);  // settled
    Vector3 start = crate.transform().position();
    EXPECT_NEAR(start.y, 0.6f, 0.05f);

    scene.field.barrels[0]->ApplyDamage(1000);
    float highest = start.y;
    for (int i = 0; i < 60 * 3; ++i) {
        Frames(1);
        highest = std::max(highest, crate.transform().position().y);
    }
    EXPECT_GT(highest, start.y + 0.5f) << "lifted by the blast";
    Seconds(5);
    Vector3 rest = crate.transform().position();
    EXPECT_GT(rest.x - start.x, 1.0f) << "thrown away from the barrel";
    EXPECT_LT(crate.velocity.magnitude(), 0.1f) << "and it came to rest";
    EXPECT_GT(rest.y, 0.4f);  // on the ground, not through it
}

TEST_F(PhysicsInPlayTest, ASoldiersRagdollFallsAndRests) {
    Build();
    GameObject& tmpl = content::BuildSoldierTemplate(world, content::SoldierKind("Rifleman"));
    GameObject& soldier = world.Instantiate(tmpl, {10, 0, -10}, Quaternion::identity());
    Frames(2);
    auto* health = soldier.GetComponent<NpcHealth>();
    ASSERT_NE(health, nullptr);
    health->Die();
    GameObject* head = soldier.FindChild("Head");
    GameObject* chest = soldier.FindChild("Body");
    ASSERT_TRUE(head && chest);
    float headStart = head->transform().position().y;
    Seconds(6);
    auto* headBody = head->GetComponent<Rigidbody>();
    auto* chestBody = chest->GetComponent<Rigidbody>();
    EXPECT_FALSE(headBody->isKinematic);
    EXPECT_LT(head->transform().position().y, headStart - 0.8f) << "the head fell";
    EXPECT_GT(chest->transform().position().y, 0.2f) << "lying on the ground, not under it";
    EXPECT_LT(chest->transform().position().y, 0.5f);
    EXPECT_LT(headBody->velocity.magnitude() + chestBody->velocity.magnitude(), 0.2f) << "at rest";
    // The neck holds: the head lies at the end of the torso, not somewhere else.
    Vector3 a, b;
    float r;
    chest->GetComponent<CapsuleCollider>()->WorldSegment(a, b, r);
    float toEnd =
        std::min(Vector3::Distance(head->transform().position(), a), Vector3::Distance(head->transform().position(), b));
    EXPECT_LT(toEnd, 0.8f);
}

TEST_F(PhysicsInPlayTest, ASoldierWalksRoundAnLShapedBuildingWithoutEnteringIt) {
    Build();
    // Two wings meeting at a corner in the yard's open south-east; the straight line from
    // inside the L's arms to beyond its corner goes through it.
    const Vector3 corner{35, 0, -35};
    content::SolidBox(world, "WingX", corner + Vector3{5, 2, 0}, {12, 4, 2});
    content::SolidBox(world, "WingZ", corner + Vector3{0, 2, 5}, {2, 4, 12});
    auto inside = [&](Vector3 p) {
        float x = p.x - corner.x, z = p.z - corner.z;
        return (x > -1 && x < 11 && std::fabs(z) < 1) || (std::fabs(x) < 1 && z > -1 && z < 11);
    };
    GameObject& soldier = content::BuildSoldier(world, content::SoldierKind("Rifleman"), false, corner + Vector3{6, 0, 6});
    Frames(1);
    soldier.GetComponent<NpcBrain>()->SetEnabled(false);  // it walks where it is sent, nowhere else
    auto* agent = soldier.GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->isStopped = false;  // as the brain left it: holding where it stood
    const Vector3 goal = corner + Vector3{-4, 0, -4};
    ASSERT_TRUE(agent->SetDestination(goal));
    float walked = 0;
    Vector3 last = soldier.transform().position();
    for (int i = 0; i < 60 * 20 && agent->hasPath(); ++i) {
        Frames(1);
        Vector3 p = soldier.transform().position();
        ASSERT_FALSE(inside(p)) << "inside the building at " << p.x << ", " << p.z;
        walked += std::hypot(p.x - last.x, p.z - last.z);
        last = p;
    }
    Vector3 end = soldier.transform().position();
    EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.z), agent->stoppingDistance + 0.3f);
    EXPECT_GT(walked, std::hypot(10.0f, 10.0f) + 4) << "round an arm, not through it";
}

TEST_F(PhysicsInPlayTest, ASoldierOnOpenGroundWalksAtItsKindsSpeedWithItsFeetOnTheGround) {
    Build();
    // The yard's west strip, clear of crates and sheds: nothing to steer round, so any loss of
    // pace, lift or sink, or a stop short of the goal, is the walking itself.
    const content::SoldierSpec& kind = content::SoldierKind("Rifleman");
    const Vector3 start{-44, 0, -40}, goal{-44, 0, -4};
    GameObject& soldier = content::BuildSoldier(world, kind, false, start);
    Frames(1);
    soldier.GetComponent<NpcBrain>()->SetEnabled(false);
    auto* agent = soldier.GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    agent->isStopped = false;
    EXPECT_LT(Vector3::Distance(soldier.transform().position(), start), 0.05f) << "it stands where it was put";
    ASSERT_TRUE(agent->SetDestination(goal));
    Seconds(1);  // up to speed
    const float z0 = soldier.transform().position().z;
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1);
        lowest = std::min(lowest, soldier.transform().position().y);
        highest = std::max(highest, soldier.transform().position().y);
    }
    EXPECT_NEAR((soldier.transform().position().z - z0) / 5.0f, kind.walkSpeed, 0.03f * kind.walkSpeed);
    EXPECT_NEAR(lowest, 0.0f, 0.02f);
    EXPECT_NEAR(highest, 0.0f, 0.02f);
    for (int i = 0; i < 60 * 10 && agent->hasPath(); ++i) Frames(1);
    Frames(30);
    Vector3 end = soldier.transform().position();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.z), agent->stoppingDistance + 0.1f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

}  // namespace
}  // namespace ft::test
