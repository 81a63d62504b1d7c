// Auto-shoot and the final-kill slow motion, in the shipped mission.
#include "combat/ShippedMissionFixture.h"
#include "combat/weapons/AutoShoot.h"
#include "combat/weapons/SlowmoController.h"
#include "combat/weapons/autoFire.h"
#include "content/SceneKit.h"

namespace ft::test {
namespace {

class AimAssistTest : public ShippedMissionTest {
protected:
    int ShotsOver(int frames) {
        GunUnit* gun = rig->gunInHand();
        if (!gun) return -1;
        const int before = gun->shotsFired;
        Frames(frames);
        return gun->shotsFired - before;
    }
};

struct AutoShootCase {
    const char* name;
    int saved;  // "AutoShoot"
    bool friendly;
    bool dead;
    bool untagged;  // the collider under the aim is not "Flesh"
    bool playerDown;  // the controller's health at 0
    bool fires;
};

class AutoShootTest : public AimAssistTest, public ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShootTest, FiresTheGunInHandOnlyAtALivingEnemysBody) {
    const AutoShootCase& c = GetParam();
    OpenLevel(0);
    Teleport({-30, 0, -44});  // a clear line along the south wall, away from the spawns
    view->SetLookAngles(0, 0);
    NpcHealth& target = TargetAhead(6.0f, c.friendly);
    for (GameObject* part : target.gameObject().children())
        if (c.untagged) part->tag = "Untagged";
    target.hitPoints = c.dead ? 0.0f : 1e6f;  // it stands through the whole burst
    profile().SetInt(keys::AutoShoot, c.saved);
    ASSERT_TRUE(rig->gunInHand());
    rig->gunInHand()->bulletsLeft = rig->gunInHand()->bulletsPerClip;
    if (c.playerDown) gm->playerHealth = 0;
    const int shots = ShotsOver(30);
    if (c.fires) {
        EXPECT_GT(shots, 1) << "auto-shoot should keep the trigger pulled";
        EXPECT_EQ(AutoShoot::instance->myNpcHealth.get(), &target);
        EXPECT_LT(target.hitPoints, 1e6f);
    } else {
        EXPECT_EQ(shots, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Aims, AutoShootTest,
                         ::testing::Values(AutoShootCase{"OnEnemy", 1, false, false, false, false, true},
                                           AutoShootCase{"SwitchedOff", 0, false, false, false, false, false},
                                           AutoShootCase{"OddSavedValue", 2, false, false, false, false, false},
                                           AutoShootCase{"OnFriend", 1, true, false, false, false, false},
                                           AutoShootCase{"OnDeadSoldier", 1, false, true, false, false, false},
                                           AutoShootCase{"OnOtherTag", 1, false, false, true, false, false},
                                           AutoShootCase{"PlayerDown", 1, false, false, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AimAssistTest, TheHudToggleFlipsTheSavedSwitchAndLeavesOtherValuesAlone) {
    OpenLevel(0);
    GameObject* button = At("Controls", "AutoShootButton");
    ASSERT_TRUE(button);
    auto* image = button->GetComponent<Image>();
    auto* toggle = button->GetComponent<autoFire>();
    EXPECT_EQ(image->sprite, toggle->off);

    ASSERT_TRUE(Press("Controls", "AutoShootButton"));
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 1);
    EXPECT_EQ(image->sprite, toggle->on);
    ASSERT_TRUE(Press("Controls", "AutoShootButton"));
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 0);
    EXPECT_EQ(image->sprite, toggle->off);

    // A value the toggle does not know stays, and the button shows on while it does.
    profile().SetInt(keys::AutoShoot, 5);
    button->SetActive(false);
    button->SetActive(true);
    EXPECT_EQ(image->sprite, toggle->on);
    ASSERT_TRUE(Press("Controls", "AutoShootButton"));
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 5);
    EXPECT_EQ(image->sprite, toggle->on);
    AutoShoot::instance->OnAutoFire();
    EXPECT_EQ(profile().GetInt(keys::AutoShoot), 5);
}

// The level's last enemy, shot by the player: the bullet flies in slow motion, the soldier dies
// as it arrives, and the mission goes on to the win screen and the next level.
class FinalShotTest : public AimAssistTest {
protected:
    SlowmoController* shot = nullptr;
    GameObject* bullet = nullptr;
    GameObject* hud = nullptr;
    NpcHealth* last = nullptr;

    // The killing round finds the head, or the chest: only a final headshot sets "FinalHeadShot".
    void ShootTheLastEnemy(bool atHead) {
        OpenLevel(0);
        shot = world.FindObjectOfType<SlowmoController>();  // disabled, on an active object
        ASSERT_TRUE(shot);
        bullet = &*shot->Bullet;
        hud = &*shot->PlayerCanvas;
        ASSERT_EQ(profile().GetInt(keys::MeelePower), 0);
        last = KillAllButTheLast();
        ASSERT_TRUE(last);
        // Face it down on open ground and let auto-shoot pull the trigger, as a player would.
        Freeze(last->gameObject());
        last->transform().SetPosition({-30, 0, -34});
        Teleport({-30, 0, -44});
        view->SetLookAngles(0, atHead ? 0.0f : -4.0f);
        profile().SetInt(keys::AutoShoot, 1);
        ASSERT_TRUE(TickUntil([&] { return shot->enabled(); }, 5.0f));
        EXPECT_EQ(profile().GetInt(keys::FinalHeadShot), atHead ? 1 : 0);
        EXPECT_FALSE(last->ragdollActive);  // it waits for the bullet
    }
};

TEST_F(FinalShotTest, TheLastBulletFliesInSlowMotionAndTheMissionIsWon) {
    ShootTheLastEnemy(true);
    const int headshotsBefore = gm->headshotLvlBased;
    Ref<GameObject> head = shot->Enemy;
    ASSERT_TRUE(head);
    const double killedAt = world.time().unscaledTime;

    Frames(1);
    EXPECT_EQ(world.time().timeScale, SlowmoController::kTimeScale);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_FALSE(last->ragdollActive);
    ViewCamera* chase = ViewCamera::Main(world);  // a window watches the bullet fly
    ASSERT_TRUE(chase);
    EXPECT_EQ(&chase->transform().root(), &bullet->transform());
    EXPECT_GT(Vector3::Dot(chase->transform().forward(),
                           (head->transform().position() - bullet->transform().position()).normalized()),
              0.99f);

    // The bullet gathers speed frame by frame at the same frame time.
    float stepBefore = 0;
    for (int k = 0; k < 3; ++k) {
        const Vector3 was = bullet->transform().position();
        Frames(1);
        const float step = Vector3::Distance(was, bullet->transform().position());
        EXPECT_GT(step, stepBefore);
        stepBefore = step;
    }

    ASSERT_TRUE(TickUntil([&] { return !bullet->activeSelf(); }, 60.0f));
    const double flight = world.time().unscaledTime - killedAt;
    EXPECT_TRUE(last->ragdollActive);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(shot->gameObject().activeSelf());
    EXPECT_EQ(ViewCamera::Main(world), view);
    EXPECT_EQ(gm->headshotLvlBased, headshotsBefore + 1);
    // Play runs at full speed again once the bullet is in.
    EXPECT_EQ(world.time().timeScale, 1.0f);

    ASSERT_TRUE(TickUntil([&] { return ShownAt("EndScreens", "WinScreen"); }, 60.0f));
    const double toWin = world.time().unscaledTime - killedAt;
    EXPECT_LT(toWin, flight + 15.0);  // the end screens are not left crawling at slow-motion speed

    ASSERT_TRUE(TickUntil([&] { return ShownAt("EndScreens", "WinScreen/Next"); }, 30.0f));
    Ref<GameManager> wonLevel = gm;
    ASSERT_TRUE(Press("EndScreens", "WinScreen/Next"));
    ASSERT_TRUE(TickUntil([&] { return !wonLevel && GameManager::instance; }, 30.0f));
    EXPECT_EQ(profile().GetInt(keys::SelectedLevelID), 1);
    Frames(1);
    ASSERT_TRUE(Press("MissionDialog", "StartMission"));
    EXPECT_TRUE(TickUntil([&] { return world.time().timeScale == 1.0f; }, 10.0f));  // the next level plays
}

TEST_F(FinalShotTest, AFinalBodyShotIsNeitherAnnouncedNorCountedAsAHeadshot) {
    ShootTheLastEnemy(false);
    const int headshotsBefore = gm->headshotLvlBased;
    ASSERT_TRUE(TickUntil([&] { return !bullet->activeSelf(); }, 60.0f));
    EXPECT_TRUE(last->ragdollActive);
    EXPECT_EQ(gm->headshotLvlBased, headshotsBefore);
}

}  // namespace
}  // namespace ft::test
