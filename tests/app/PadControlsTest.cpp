// A gamepad through the player's controls: the sticks' dead zone and response curve, the
// triggers, and aim assistance that slows and gently pulls the look over an enemy, only while a
// pad is in use.
#include <cmath>

#include "app/PadAim.h"
#include "combat/SoldierFixture.h"
#include "match/MatchFixture.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Controls.h"
#include "platform/window/Settings.h"

namespace ft::test {
namespace {

class PadControlsTest : public MatchTest {
protected:
    window::Controls controls;
    window::Settings settings;
    // The look and move one frame of the pad's axes gives.
    InputState& Frame(std::initializer_list<std::pair<const char*, float>> axes) {
        InputState* in = world.FindObjectOfType<InputState>();
        in->lookX = in->lookY = 0;
        for (auto [axis, value] : axes) controls.PadAxis(axis, value);
        controls.Apply(world, settings, true, 1920, 1080, kFrame);
        return *in;
    }
};

TEST_F(PadControlsTest, SticksHaveADeadZoneAndACurveAndTheTriggersAimAndFire) {
    StartMatch(MatchMode::Tdm);
    const float full = settings.padLookSpeed * kFrame;
    struct Case {
        float rightx;
        float lookX;
    };
    // Past the 0.15 dead zone the deflection is rescaled to 0..1 and squared.
    const Case cases[] = {{0.1f, 0}, {0.15f, 0}, {0.575f, 0.25f * full}, {1.0f, full}, {-1.0f, -full}};
    for (const Case& c : cases) EXPECT_NEAR(Frame({{"rightx", c.rightx}}).lookX, c.lookX, 1e-4f) << c.rightx;
    EXPECT_NEAR(Frame({{"rightx", 0}, {"righty", -1}}).lookY, full, 1e-4f) << "stick up looks up";
    settings.padInvertY = true;
    EXPECT_NEAR(Frame({{"righty", -1}}).lookY, -full, 1e-4f);
    InputState& in = Frame({{"righty", 0}, {"leftx", 0.1f}});
    EXPECT_EQ(in.moveX, 0.0f) << "inside the dead zone";
    Frame({{"leftx", 0}, {"lefty", -1}});
    EXPECT_NEAR(in.moveY, 1.0f, 1e-4f) << "stick forward walks forward";
    EXPECT_FALSE(in.fireHold || in.zoomHold);
    Frame({{"righttrigger", 0.9f}, {"lefttrigger", 0.9f}});
    EXPECT_TRUE(in.fireHold);
    EXPECT_TRUE(in.zoomHold);
    Frame({{"righttrigger", 0}, {"lefttrigger", 0}});
    EXPECT_FALSE(in.fireHold || in.zoomHold);
}

TEST_F(PadControlsTest, AimAssistanceSlowsAndPullsOverAnEnemyOnlyWithAPad) {
    StartMatch(MatchMode::Tdm);
    ViewCamera* cam = ViewCamera::Main(world);
    ASSERT_NE(cam, nullptr);
    Soldier s = MakeSoldier(world, {"Enemy", {0.6f, 0, 20}, false, 1e6f, 180.0f});
    s.brain->SetEnabled(false);
    s.attack->SetEnabled(false);
    Frames(2);
    Vector3 target;
    ASSERT_TRUE(app::PadAimTarget(world, target)) << "the soldier a degree or two off the crosshair";
    const float plain = settings.padLookSpeed * kFrame * 0.25f;  // rightx 0.575, as above

    // No assistance known: the plain turn.
    EXPECT_NEAR(Frame({{"rightx", 0.575f}}).lookX, plain, 1e-4f);
    controls.SetAimTarget(app::PadAimTarget);
    const float assisted = Frame({{"rightx", 0.575f}}).lookX;
    EXPECT_LT(assisted, plain * 0.8f) << "slower over the target";
    EXPECT_GT(assisted, 0.0f);
    // Moving away from the target, the pull still leans towards it.
    const float away = Frame({{"rightx", -0.575f}}).lookX;
    EXPECT_GT(away, -plain * 0.8f);
    // The stick at rest: no pull, the player's aim is never taken.
    EXPECT_EQ(Frame({{"rightx", 0}}).lookX, 0.0f);
    // The mouse used last: no assistance, whatever the stick does.
    controls.PadAxis("rightx", 0.575f);
    controls.MouseMove(0.01f, 0);
    InputState& in = Frame({});
    EXPECT_NEAR(in.lookX, plain + 0.01f * settings.sensitivity, 1e-4f);
    settings.aimAssist = false;
    controls.PadAxis("rightx", 0.575f);
    EXPECT_NEAR(Frame({}).lookX, plain, 1e-4f) << "off in the settings";
}

}  // namespace
}  // namespace ft::test
