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
#include "platform/framework/ShotEffects.h"
#include "platform/window/Assets.h"
#include "platform/window/CharacterView.h"
#include "platform/window/Model.h"
#include "platform/window/Skinning.h"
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

// The skinned soldier on the walking pose: the boot's vertices go with the foot bone, so while a
// foot is planted its sole lies on the ground, stays put and points the way he walks; the head's
// vertices stay on top. A model built on frames other than the pose's turns or buries them.
TEST_F(CharacterViewTest, TheSkinnedSoldiersBootsStayOnTheGroundUnderThePlantedFoot) {
    window::SkinData skin;
    std::string error;
    ASSERT_TRUE(window::LoadSkinData(window::AssetPath("models/soldier_rifleman.glb"), skin, error)) << error;
    std::vector<size_t> boot[2], head;
    for (size_t i = 0; i < skin.vertices.size(); ++i) {
        const window::SkinVertex& v = skin.vertices[i];
        if (v.weights[0] < 0.99f) continue;
        const std::string& bone = skin.joints[static_cast<size_t>(v.joints[0])];
        if (bone == "foot_l") boot[0].push_back(i);
        if (bone == "foot_r") boot[1].push_back(i);
        if (bone == "head") head.push_back(i);
    }
    ASSERT_FALSE(boot[0].empty() || boot[1].empty() || head.empty());
    Build();
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    agent->isStopped = false;
    ASSERT_TRUE(agent->SetDestination({-44, 0, -4}));
    for (int i = 0; i < 60; ++i) Frame();
    std::vector<window::Mat4> m;
    Vector3 toeAt[2];
    bool wasPlanted[2] = {false, false};
    float worstSole = 0, worstSlide = 0;
    int checked = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        Frame();
        const SoldierPose& p = Pose();
        window::HumanoidSkinMatrices(skin, p, 1.0f, m);
        const Vector3 facing = soldier->transform().forward();
        for (int side = 0; side < 2; ++side) {
            float low = 1e9f;
            Vector3 toe;
            float ahead = -1e9f;
            for (size_t k : boot[side]) {
                const Vector3 q = window::SkinnedPosition(skin.vertices[k], m);
                low = std::min(low, q.y);
                const float a = Vector3::Dot(q - p.joints()[side == 0 ? window::kFootL : window::kFootR], facing);
                if (a > ahead) ahead = a, toe = q;
            }
            if (!p.planted(side)) {
                wasPlanted[side] = false;
                continue;
            }
            if (!wasPlanted[side]) toeAt[side] = toe;
            wasPlanted[side] = true;
            worstSole = std::max(worstSole, std::fabs(low - soldier->transform().position().y));
            worstSlide = std::max(worstSlide, (toe - toeAt[side]).magnitude());
            EXPECT_GT(ahead, 0.1f) << "the toe is ahead of the ankle, frame " << i;
            ++checked;
        }
        float top = 0;
        for (size_t k : head) top = std::max(top, window::SkinnedPosition(skin.vertices[k], m).y);
        EXPECT_NEAR(top, p.BoneEnd(window::kHead).y, 0.12f) << "frame " << i;
    }
    EXPECT_GT(checked, 100);
    EXPECT_LT(worstSole, 0.03f) << "a planted boot's sole is on the ground";
    EXPECT_LT(worstSlide, 0.04f) << "and its toe does not slide";
}

// A hit's reaction follows where the round struck, as the window reads it from the impact the
// shot recorded: the head snaps back, a leg buckles, a shoulder hit turns the body, a body hit
// bends the trunk. Each is measured at its peak against the same soldier standing.
TEST_F(CharacterViewTest, AHitsReactionFollowsWhereTheRoundStruck) {
    Build();
    auto* fx = world.FindObjectOfType<ShotEffects>();
    ASSERT_NE(fx, nullptr);
    for (int i = 0; i < 30; ++i) Frame();
    const SoldierPose standing = Pose();
    const Vector3 facing = soldier->transform().forward(), from{0, 0, 1};  // shot from behind him
    auto up = [](const SoldierPose& p, int bone) { return p.rotations()[bone] * Vector3::up(); };
    auto tilt = [&](const SoldierPose& p, int bone) {
        return std::acos(std::clamp(Vector3::Dot(up(p, bone), up(standing, bone)), -1.0f, 1.0f)) * 57.3f;
    };
    struct Case {
        const char* what;
        Vector3 point;
        bool head;
        window::HitZone zone;
    };
    const auto& j = standing.joints();
    const Case cases[] = {
        {"head", j[window::kHead] + Vector3{0, 0.1f, 0}, true, window::HitZone::Head},
        {"left shin", (j[window::kShinL] + j[window::kFootL]) * 0.5f, false, window::HitZone::LegL},
        {"right upper arm", (j[window::kArmR] + j[window::kForearmR]) * 0.5f, false, window::HitZone::ShoulderR},
        {"belly", j[window::kChest], false, window::HitZone::Body},
    };
    for (const Case& c : cases) {
        ShotEffects::Impact im;
        im.kind = ShotEffects::Surface::Flesh, im.point = c.point, im.head = c.head;
        fx->impacts.push_back(im);
        soldier->GetComponent<NpcHealth>()->ApplyDamage(1, from, j[window::kChest] - from * 20.0f, {}, true, c.head);
        for (int i = 0; i < 6; ++i) Frame();  // near the peak
        const SoldierPose& p = Pose();
        EXPECT_EQ(p.reacting(), c.zone) << c.what;
        const float hipsDrop = j[window::kHips].y - p.joints()[window::kHips].y;
        const float rightBack = Vector3::Dot(j[window::kArmR] - p.joints()[window::kArmR], facing);
        const float leftBack = Vector3::Dot(j[window::kArmL] - p.joints()[window::kArmL], facing);
        switch (c.zone) {
            case window::HitZone::Head:
                EXPECT_GT(tilt(p, window::kHead), 25.0f) << "the head snaps";
                EXPECT_GT(tilt(p, window::kHead), tilt(p, window::kChest) * 2.5f) << "the head, not the body";
                EXPECT_GT(Vector3::Dot(up(p, window::kHead), from), 0.3f) << "along the shot";
                break;
            case window::HitZone::LegL:
                EXPECT_GT(hipsDrop, 0.08f) << "the hips sink on the buckled leg";
                EXPECT_LT(p.joints()[window::kHips].x - j[window::kHips].x, -0.02f) << "towards the left, hit leg";
                break;
            case window::HitZone::ShoulderR:
                EXPECT_GT(rightBack, 0.05f) << "the hit shoulder turns back";
                EXPECT_LT(leftBack, -0.03f) << "the other comes forward";
                break;
            default:
                EXPECT_GT(tilt(p, window::kChest), 12.0f) << "the trunk bends";
                EXPECT_LT(hipsDrop, 0.03f);
                EXPECT_LT(std::fabs(rightBack - leftBack), 0.04f) << "without a turn";
                break;
        }
        for (int i = 0; i < 60; ++i) Frame();  // over
        EXPECT_EQ(Pose().reacting(), window::HitZone::Body) << c.what;
    }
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
