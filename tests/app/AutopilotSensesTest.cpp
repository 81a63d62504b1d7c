// The autopilot sees what its screen shows and hears what soldiers hear: a soldier standing
// behind it goes unnoticed until he fires, and then it turns to look.
#include "app/Autopilot.h"
#include "combat/SoldierFixture.h"
#include "match/MatchFixture.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/ViewCamera.h"

namespace ft::test {
namespace {

class AutopilotSensesTest : public MatchTest {};

TEST_F(AutopilotSensesTest, ASoldierBehindGoesUnseenUntilHisShotIsHeard) {
    StartMatch(MatchMode::Tdm);
    body->transform().SetPosition({0, 0, -20});
    Soldier s = MakeSoldier(world, {"Enemy", {0, 0, -38}, false, 1e6f, 0.0f});
    s.brain->SetEnabled(false);  // he stands there quietly
    s.attack->SetEnabled(false);
    app::Autopilot pilot(world, 3);
    ViewCamera* cam = ViewCamera::Main(world);
    ASSERT_NE(cam, nullptr);
    auto run = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
            pilot.BeforeFrame(kFrame);
            world.Tick(kFrame);
        }
    };
    auto offSoldier = [&] {  // degrees between the view and the soldier
        Vector3 d = s.root->transform().position() - cam->transform().position();
        return std::fabs(Mathf::DeltaAngle(cam->yaw, std::atan2(d.x, d.z) * Mathf::Rad2Deg));
    };
    run(3.0f);
    EXPECT_GT(offSoldier(), 90.0f);  // it watches the far side of the yard, not its back

    NpcSenses::Report(world, s.root->transform().position() + Vector3::up() * 1.5f, kGunfireHeard, side::kEnemy, s.root);
    run(1.5f);
    EXPECT_LT(offSoldier(), 20.0f);
}

}  // namespace
}  // namespace ft::test
