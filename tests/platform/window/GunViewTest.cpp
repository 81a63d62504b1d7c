// The gun in hand in the shipped yard, posed as the window poses it: aiming down the sights puts
// every gun's sight line, rear and front, on the eye's line of sight (the crosshair), and at the
// hip it is off it. Each gun's model is the file the window reads, with its sight marked. While
// the player injects, the pen is in hand, and the gun comes back after.
#include <cmath>

#include "TestWorld.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/kit/MissionScene.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/window/Assets.h"
#include "platform/window/GunView.h"
#include "platform/window/Model.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class GunViewTest : public WorldTest {
protected:
    window::GunView view;
    window::CameraPose cam;

    void Build() {
        profile().SetInt(keys::Gun(3), 1);  // a rifle bought and chosen, as the store leaves it
        profile().SetInt(keys::CurrentGun, 3);
        content::MissionSceneOptions o = content::StoryMission(0);
        o.levelSpawner = false;
        world.Build([&] { content::BuildMissionScene(world, o); });
        Frames(1);
        // A view turned off the world's axes, so that an axis-aligned mistake cannot pass.
        const float yaw = 0.6f, pitch = -0.15f;
        cam.forward = Vector3{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
        cam.right = Vector3::Cross(Vector3::up(), cam.forward).normalized();
        cam.up = Vector3::Cross(cam.forward, cam.right);
        cam.position = {0, 1.7f, -40};
        cam.valid = true;
    }
    // Degrees between the line of sight and the line from the eye to `p`.
    float OffAxis(Vector3 p) const {
        const Vector3 d = (p - cam.position).normalized();
        return std::acos(std::clamp(Vector3::Dot(d, cam.forward), -1.0f, 1.0f)) * 57.2958f;
    }
};

TEST_F(GunViewTest, DownTheSightsEveryGunsSightLineIsOnTheCrosshair) {
    Build();
    PlayerBody* body = world.FindObjectOfType<PlayerBody>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(TickUntil([&] { return body->currentGun.get() && !body->currentGun->meleeSwing; }, 5.0f));
    GunUnit* gun = body->currentGun.get();
    InputState* in = world.FindObjectOfType<InputState>();
    ASSERT_NE(in, nullptr);
    for (int number = 1; number <= 25; ++number) {
        const window::GunClass kind = window::LookOfGun(number).kind;
        if (kind == window::GunClass::Knife || kind == window::GunClass::Minigun) continue;  // no sights
        SCOPED_TRACE("gun " + std::to_string(number));
        gun->weaponId = number;
        in->zoomHold = true;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            view.Update(world, cam);
        }
        // The model the window draws carries its sight line.
        window::ModelData model;
        std::string error;
        ASSERT_TRUE(window::LoadModelData(window::AssetPath("models/" + view.model()), model, error)) << error;
        ASSERT_TRUE(model.anchors.count("sight") && model.anchors.count("front")) << view.model();
        Vector3 rear, front;
        ASSERT_TRUE(view.SightLine(rear, front));
        EXPECT_LT(OffAxis(rear), 0.25f);
        EXPECT_LT(OffAxis(front), 0.25f);
        EXPECT_GT(Vector3::Dot(rear - cam.position, cam.forward), 0.05f) << "the sight is in front of the eye";
        EXPECT_GT(Vector3::Dot(front - rear, cam.forward), 0.005f) << "and the front beyond it";
        in->zoomHold = false;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            view.Update(world, cam);
        }
        ASSERT_TRUE(view.SightLine(rear, front));
        EXPECT_GT(OffAxis(front), 3.0f) << "at the hip the gun is off the line of sight";
    }
}

TEST_F(GunViewTest, WhileThePlayerInjectsThePenIsInHandAndThenTheGunAgain) {
    profile().SetInt(keys::InjectionPref, 2);
    Build();
    PlayerBody* body = world.FindObjectOfType<PlayerBody>();
    PlayerWeapons* rig = world.FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(body && rig);
    ASSERT_TRUE(TickUntil([&] { return body->currentGun.get() && !body->currentGun->meleeSwing; }, 5.0f));
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            view.Update(world, cam);
        }
    };
    run(0.5f);
    EXPECT_EQ(view.model(), "guns/gun_3.glb");
    rig->PlayInjectionAnimation();
    run(1.0f);
    EXPECT_TRUE(view.visible());
    EXPECT_EQ(view.model(), "guns/injection.glb");
    run(3.5f);
    EXPECT_EQ(view.model(), "guns/gun_3.glb");
}

}  // namespace
}  // namespace ft::test
