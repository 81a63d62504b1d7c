// Soldiers' figures in the shipped yard: a walking soldier's pose moves every frame while each
// foot stays where it touched down, and a killed soldier (whose object the game removes at once)
// goes limp from its last pose and comes to rest on the ground. The figures are read as the
// window reads them, frame by frame.
#include "TestWorld.h"
#include "content/SoldierKinds.h"
#include "content/kit/MissionScene.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/window/CharacterView.h"
#include "platform/window/SoldierPose.h"

namespace ft::test {
namespace {

using window::SoldierPose;

class CharacterViewTest : public WorldTest {
protected:
    window::CharacterView view;
    window::CameraPose cam;
    GameObject* soldier = nullptr;
    uint64_t id = 0;

    // The first mission's open west strip, one rifleman sent north along it.
    void Build() {
        content::MissionSceneOptions o = content::StoryMission(0);
        o.levelSpawner = false;
        o.player.position = {0, 0, -44};
        world.Build([&] { content::BuildMissionScene(world, o); });
        Frames(1);
        soldier = &content::BuildSoldier(world, content::SoldierKind("Rifleman"), false, {-44, 0, -40});
        Frames(1);
        soldier->GetComponent<NpcBrain>()->SetEnabled(false);  // it walks where it is sent
        id = soldier->instanceId();
        cam.position = {-44, 1.7f, -50};
        cam.valid = true;
    }
    void Frame() {
        Frames(1);
        view.Update(world, cam);
    }
    const SoldierPose& Pose() {
        const SoldierPose* p = view.PoseOf(id);
        EXPECT_NE(p, nullptr);
        static SoldierPose none;
        return p ? *p : none;
    }
};

TEST_F(CharacterViewTest, AWalkingSoldiersPoseMovesEveryFrameAndItsFeetDoNotSlide) {
    Build();
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    agent->isStopped = false;
    ASSERT_TRUE(agent->SetDestination({-44, 0, -4}));
    for (int i = 0; i < 60; ++i) Frame();  // up to speed
    const int feet[2] = {window::kFootL, window::kFootR};
    std::array<Vector3, window::kBoneCount> last = Pose().joints();
    Vector3 plantedAt[2];
    bool wasPlanted[2] = {false, false};
    float worstSlide = 0;
    int steps = 0, stillFrames = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        Frame();
        const SoldierPose& p = Pose();
        float moved = 0;
        for (int b = 0; b < window::kBoneCount; ++b) moved = std::max(moved, (p.joints()[b] - last[b]).magnitude());
        stillFrames += moved < 1e-4f;
        last = p.joints();
        for (int side = 0; side < 2; ++side) {
            const Vector3 foot = p.joints()[feet[side]];
            if (p.planted(side)) {
                if (!wasPlanted[side]) plantedAt[side] = foot, ++steps;
                worstSlide = std::max(worstSlide, (foot - plantedAt[side]).magnitude());
            }
            wasPlanted[side] = p.planted(side);
        }
        // The legs reach the ground, wherever the feet are: no foot floats in a stance.
        if (p.planted(0)) {
            EXPECT_NEAR(p.joints()[window::kFootL].y, 0.08f, 0.02f) << "frame " << i;
        }
    }
    EXPECT_EQ(stillFrames, 0) << "the pose changes every frame of the walk";
    EXPECT_GT(steps, 6) << "it steps, left and right, as it walks 12 m";
    EXPECT_LT(worstSlide, 0.03f) << "a planted foot stays where it touched down";
    // The body is where the soldier is, upright.
    const Vector3 at = soldier->transform().position();
    EXPECT_LT(std::hypot(Pose().joints()[window::kHips].x - at.x, Pose().joints()[window::kHips].z - at.z), 0.35f);
    EXPECT_GT(Pose().BoneEnd(window::kHead).y, 1.6f);
}

TEST_F(CharacterViewTest, AKilledSoldierFallsFromItsLastPoseAndComesToRest) {
    Build();
    for (int i = 0; i < 30; ++i) Frame();
    const std::array<Vector3, window::kBoneCount> standing = Pose().joints();
    soldier->GetComponent<NpcHealth>()->ApplyDamage(1000, {1, 0, 0}, {-50, 1.5f, -40}, {}, true, false);
    soldier = nullptr;  // gone with its death
    Frame();
    ASSERT_TRUE(Pose().ragdoll());
    float jump = 0;
    for (int b = 0; b < window::kBoneCount; ++b) jump = std::max(jump, (Pose().joints()[b] - standing[b]).magnitude());
    EXPECT_LT(jump, 0.05f) << "the first limp frame is the last standing pose, near enough";
    int frames = 0;
    while (!Pose().resting() && frames < 60 * 6) Frame(), ++frames;
    EXPECT_TRUE(Pose().resting()) << "still moving after 6 s";
    EXPECT_GT(frames, 20) << "it falls before it rests";
    float highest = 0;
    for (const Vector3& j : Pose().joints()) highest = std::max(highest, j.y);
    EXPECT_LT(highest, 0.6f) << "it lies on the ground";
    EXPECT_GT(Pose().BoneEnd(window::kHead).y, -0.01f) << "and not under it";
    const std::array<Vector3, window::kBoneCount> rested = Pose().joints();
    for (int i = 0; i < 30; ++i) Frame();
    for (int b = 0; b < window::kBoneCount; ++b) EXPECT_LT((Pose().joints()[b] - rested[b]).magnitude(), 1e-4f);
}

}  // namespace
}  // namespace ft::test
