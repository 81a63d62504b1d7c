// The autopilot sees what its screen shows and hears what soldiers hear: a soldier standing
// behind it goes unnoticed until he fires, and then it turns to look. Like a player it keeps to
// its crate until only the last few enemies are left, then goes after them.
#include "app/Autopilot.h"
#include "combat/SoldierFixture.h"
#include "match/MatchFixture.h"
#include "platform/engine/Ui.h"
#include "platform/framework/InputState.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/ViewCamera.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class AutopilotSensesTest : public MatchTest {
protected:
    // The autopilot behind the nearest crate, one enemy in the open 30 m off who holds his
    // fire, the kill counter showing `kills`: how far apart they are after twelve seconds.
    float ApartAfterTwelveSeconds(const char* kills) {
        StartMatch(MatchMode::Tdm);
        body->transform().SetPosition({0, 0, -27.5f});
        Soldier s = MakeSoldier(world, {"Enemy", {0, 0, 4}, false, 1e6f, 180.0f});
        s.brain->SetEnabled(false);
        s.attack->SetEnabled(false);
        app::Autopilot pilot(world, 5);
        for (int f = 0; f < 60 * 12; ++f) {
            world.Find("KillsOfTotal")->GetComponent<Text>()->text = kills;
            pilot.BeforeFrame(kFrame);
            world.Tick(kFrame);
        }
        return Vector3::Distance(body->transform().position(), s.root->transform().position());
    }
};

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

// The last two soldiers fall together; their bodies still stand through the final slow motion.
// Neither a round nor a grenade from the stock goes at them.
TEST_F(AutopilotSensesTest, LeavesTheDeadAlone) {
    profile().SetInt(keys::haveGrenade, 3);
    StartMatch(MatchMode::Tdm);
    body->transform().SetPosition({0, 0, -27.5f});
    std::vector<Soldier> fallen = {MakeSoldier(world, {"Enemy", {-1, 0, -10}, false, 100.0f, 180.0f}),
                                   MakeSoldier(world, {"Enemy2", {1, 0, -10}, false, 100.0f, 180.0f})};
    for (Soldier& s : fallen) {
        s.brain->SetEnabled(false);
        s.attack->SetEnabled(false);
        s.health->hitPoints = 0.0f;
        s.health->dead = true;
    }
    app::Autopilot pilot(world, 4);
    auto* in = body->GetComponent<InputState>();
    bool fired = false, pulled = false;
    for (int f = 0; f < 60 * 8; ++f) {
        pilot.BeforeFrame(kFrame);
        fired = fired || in->fireHold;
        world.Tick(kFrame);
        pulled = pulled || pilot.lastAction() == "pulled a grenade";
    }
    EXPECT_FALSE(fired);
    EXPECT_FALSE(pulled);
    EXPECT_EQ(pilot.grenadesThrown(), 0);
}

// Like a player it goes for the head up close and for the body, the surer shot, farther out.
struct AimCase {
    const char* name;
    float distance;
    bool atHead;
};
class AutopilotAimTest : public AutopilotSensesTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AutopilotAimTest, AimsAtThePartAPlayerWouldPick) {
    StartMatch(MatchMode::Tdm);
    body->transform().SetPosition({0, 0, -27.5f});  // its cover spot: it stays put
    Soldier s = MakeSoldier(world, {"Enemy", {0, 0, -27.5f + GetParam().distance}, false, 1e6f, 180.0f});
    s.brain->SetEnabled(false);
    s.attack->SetEnabled(false);
    app::Autopilot pilot(world, 7);
    ViewCamera* cam = ViewCamera::Main(world);
    ASSERT_NE(cam, nullptr);
    for (int f = 0; f < 60 * 4; ++f) {
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
    }
    auto pitchTo = [&](const LocationDamage* part) {
        const Vector3 d = part->transform().position() - cam->transform().position();
        return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg;
    };
    const float head = pitchTo(s.head), chest = pitchTo(s.body);
    const float aimed = GetParam().atHead ? head : chest, other = GetParam().atHead ? chest : head;
    EXPECT_LT(std::fabs(cam->pitch - aimed), std::fabs(cam->pitch - other))
        << "pitch " << cam->pitch << ", head at " << head << ", body at " << chest;
}

INSTANTIATE_TEST_SUITE_P(Ranges, AutopilotAimTest,
                         ::testing::Values(AimCase{"Close", 12.0f, true}, AimCase{"Far", 40.0f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AutopilotSensesTest, LeavesItsCrateForTheLastFewEnemiesOnly) { EXPECT_LT(ApartAfterTwelveSeconds("4/5"), 14.0f); }

TEST_F(AutopilotSensesTest, HoldsItsCrateWhileMoreAreLeft) { EXPECT_GT(ApartAfterTwelveSeconds("2/5"), 28.0f); }

}  // namespace
}  // namespace ft::test
