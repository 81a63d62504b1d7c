// The autopilot on the story yard with its pickups: it walks to a health kit it has seen when
// hurt (and not to one it never saw), and it reloads behind something that stands between the
// shooter and its head, not just crouched where it stood.
#include "app/Autopilot.h"
#include "combat/SoldierFixture.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/MapLayouts.h"
#include "match/MatchFixture.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/ViewCamera.h"

namespace ft::test {
namespace {

class AutopilotMovesTest : public MatchTest {
protected:
    // The second story level's yard and pickups (its health kit at (12, -33), just behind the
    // front line), with no spawner: the test places its own soldiers.
    void StartOnTheYard(Vector3 at) {
        sceneOverride = [at](content::MissionSceneOptions& o) {
            o.field = content::StoryBattlefield(0, 0);
            o.player.position = at;
            o.levelSpawner = false;
            o.controller.levelIndex = 1;  // an odd level: no intro holds the ammunition back
        };
        profile().SetInt(keys::SelectedLevelID, 1);
        StartMatch(MatchMode::Story);
    }
    void Run(app::Autopilot& pilot, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
            pilot.BeforeFrame(kFrame);
            world.Tick(kFrame);
        }
    }
    // Through the briefing, then an M4 in hand (the fixture's player has none of its own).
    GunUnit* ArmWithM4(app::Autopilot& pilot) {
        Run(pilot, 2.0f);
        auto* rig = world.FindObjectOfType<PlayerWeapons>();
        if (!rig || !rig->TakeWeapon(4, 90)) return nullptr;
        Run(pilot, 1.0f);
        return rig->CurrentGunUnitComponent.get();
    }
    float HealthBar() { return world.Find("HealthBar")->GetComponent<Image>()->fillAmount(); }
    Vector3 Feet() { return body->transform().position(); }
};

struct KitCase {
    const char* name;
    Vector3 start;  // facing north, the way the fight lies
    bool kitInView;
};
class AutopilotKitTest : public AutopilotMovesTest, public ::testing::WithParamInterface<KitCase> {};

TEST_P(AutopilotKitTest, AHurtPilotWalksToAKitItHasSeenAndBackToTheFight) {
    const KitCase c = GetParam();
    StartOnTheYard(c.start);
    body->ApplyDamage(0.7f * body->maximumHitPoints);
    Frames(2);
    const float hurt = HealthBar();
    ASSERT_LT(hurt, 0.5f);
    GameObject* kit = world.Find("HealthKit");
    ASSERT_NE(kit, nullptr);
    const Vector3 kitAt = kit->transform().position();
    app::Autopilot pilot(world, 9);
    float nearest = 1e9f;
    for (int f = 0; f < 60 * 12; ++f) {
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
        nearest = std::min(nearest, Vector3::Distance(Feet(), kitAt));
    }
    if (c.kitInView) {
        EXPECT_LT(nearest, 1.0f);
        EXPECT_GT(HealthBar(), hurt + 0.2f);
        EXPECT_EQ(world.Find("HealthKit"), nullptr);  // taken
        EXPECT_GT(Vector3::Distance(Feet(), kitAt), 3.0f);  // and back at its crate
    } else {
        // It cannot know of a kit behind its back: no beeline to it, no health from it.
        EXPECT_GT(nearest, 1.5f);
        EXPECT_NEAR(HealthBar(), hurt, 0.01f);
    }
}
INSTANTIATE_TEST_SUITE_P(Yard, AutopilotKitTest,
                         ::testing::Values(KitCase{"KitAhead", {12, 0, -42}, true},
                                           KitCase{"KitBehindItsBack", {8, 0, -22}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// It holds the crate it fights from; a soldier in the open off to its side keeps firing while
// its clip is empty. That crate hides nothing from him, and neither does crouching where it
// stands: it must end somewhere a wall or crate blocks his line to its head, and reload there.
TEST_F(AutopilotMovesTest, ReloadsUnderFireBehindCoverFromTheShooter) {
    const Vector3 start{0, 0, -27.5f};  // its crate in the front line
    StartOnTheYard(start);
    Soldier s = MakeSoldier(world, {"Enemy", {30, 0, -28}, false, 1e6f, -90.0f});
    s.brain->SetEnabled(false);
    s.attack->SetEnabled(false);
    const Vector3 eyes = s.root->transform().position() + Vector3::up() * kSoldierEyes;
    auto hiddenAt = [&](Vector3 head) {
        const Vector3 d = head - eyes;
        const int mask = layers::kDefaultRayMask &
                         ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts));
        return Physics::Raycast(world, eyes, d.normalized(), d.magnitude() - 0.2f, mask, QueryTriggerInteraction::Ignore);
    };
    ASSERT_FALSE(hiddenAt(start + Vector3::up() * 1.1f));
    app::Autopilot pilot(world, 11);
    GunUnit* gun = ArmWithM4(pilot);
    ASSERT_NE(gun, nullptr);
    ASSERT_GT(gun->ammo, 0);
    ViewCamera* cam = ViewCamera::Main(world);
    ASSERT_NE(cam, nullptr);
    bool settled = false, hiddenThere = false;
    Vector3 settledAt;
    for (int f = 0; f < 60 * 10 && !settled; ++f) {
        if (f == 0) gun->bulletsLeft = 0;  // the clip runs out
        if (f % 24 == 0) {
            // His bursts: heard, and some of them land.
            NpcSenses::Report(world, eyes, kGunfireHeard, side::kEnemy, s.root);
            if (f % 48 == 0) body->ApplyDamage(10.0f, s.root);
        }
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
        if (pilot.lastAction() == "reloading behind cover") {
            settled = true;
            settledAt = body->transform().position();
            hiddenThere = hiddenAt(cam->transform().position());
        }
    }
    ASSERT_TRUE(settled) << pilot.lastAction();
    EXPECT_GT(Vector3::Distance(settledAt, start), 2.0f);
    EXPECT_TRUE(hiddenThere) << "at " << settledAt.x << ", " << settledAt.z;
    // It reloads there before it stands up again.
    for (int f = 0; f < 60 * 5 && gun->bulletsLeft == 0; ++f) {
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
    }
    EXPECT_GT(gun->bulletsLeft, 0);
    EXPECT_LT(Vector3::Distance(body->transform().position(), settledAt), 1.0f);
    EXPECT_TRUE(hiddenAt(cam->transform().position()));
}

// The last enemy left stands still in the corner behind the west shed, where neither the front
// line nor the middle of the yard can see him, and never fires. A player does not wait out the
// clock for him: it goes looking and finds him.
TEST_F(AutopilotMovesTest, GoesLookingForTheLastEnemyItCannotSee) {
    StartOnTheYard({0, 0, -27.5f});
    Soldier s = MakeSoldier(world, {"Enemy", {-41, 0, 7}, false, 1e6f, 90.0f});
    s.brain->SetEnabled(false);
    s.attack->SetEnabled(false);
    app::Autopilot pilot(world, 13);
    ASSERT_NE(ArmWithM4(pilot), nullptr);
    const float full = s.health->hitPoints;
    float foundAfter = -1;
    for (int f = 0; f < 60 * 120 && foundAfter < 0; ++f) {
        world.Find("KillsOfTotal")->GetComponent<Text>()->text = "9/10";
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
        if (s.health->hitPoints < full) foundAfter = static_cast<float>(f) * kFrame;
    }
    EXPECT_GT(foundAfter, 0.0f) << "at " << Feet().x << ", " << Feet().z << ": " << pilot.lastAction();
}

}  // namespace
}  // namespace ft::test
