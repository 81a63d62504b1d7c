// The autopilot through whole missions of the shipped scene: what a player meets over minutes.
#include "TestWorld.h"
#include "app/Autopilot.h"
#include "app/ScreenPilot.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/Scenes.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ShotEffects.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

struct Mission {
    int level;  // as shown to the player
    uint64_t seed;
};

class AutopilotMissionTest : public WorldTest, public ::testing::WithParamInterface<Mission> {};

// A gun that can still fire a round; a blade, bare hands or the throwable are no gun.
bool UsableGun(const PlayerWeapons& rig) {
    const GunUnit* u = rig.CurrentGunUnitComponent.get();
    return u && !u->meleeSwing && !u->isThrowable && (u->bulletsLeft > 0 || u->ammo > 0);
}

// On these missions a pilot that swings a knife at range ran dry and stood for over a minute:
// the swings held the weapon controls shut while other guns and grenades were left.
TEST_P(AutopilotMissionTest, NeverStandsLongWithoutAUsableGun) {
    const Mission m = GetParam();
    profile().SetInt(keys::Env_1, 13);
    content::RegisterScenes(world);
    world.LoadScene(content::kSplashScene);
    std::string why;
    ASSERT_TRUE(app::ScreenPilot::PassScreens(world, {0, m.level - 1, -1, {}}, why)) << why;
    app::Autopilot pilot(world, m.seed);
    float stretch = 0, worst = 0;
    for (int f = 0; f < 60 * 600 && !world.Find("WinScreen") && !world.Find("LoseScreen"); ++f) {
        pilot.BeforeFrame(kFrame);
        world.Tick(kFrame);
        const PlayerWeapons* rig = world.FindObjectOfType<PlayerWeapons>();
        bool enemies = false;
        for (const NpcHealth* h : world.FindObjectsOfType<NpcHealth>()) enemies = enemies || !h->dead;
        stretch = rig && enemies && !UsableGun(*rig) && world.time().timeScale > 0 ? stretch + kFrame : 0;
        worst = std::max(worst, stretch);
    }
    EXPECT_LE(worst, 20.0f) << "level " << m.level << ", seed " << m.seed;
}
INSTANTIATE_TEST_SUITE_P(Missions, AutopilotMissionTest, ::testing::Values(Mission{8, 15}, Mission{6, 15}, Mission{14, 20}),
                         [](const auto& p) {
                             return "Level" + std::to_string(p.param.level) + "Seed" + std::to_string(p.param.seed);
                         });

// A player lines up and throws real grenades, and over a few busy missions some land among
// soldiers.
TEST(AutopilotGrenadeTest, ThrowsGrenadesThatHurtSoldiers) {
    auto byGrenade = [](const NpcHealth& h) {
        return h.lastHitExplosion && h.lastAttacker && h.lastAttacker->name.find("Grenade") != std::string::npos;
    };
    auto hurt = std::make_shared<bool>(false);
    int thrown = 0;
    // Waves no longer arrive stacked on one spawn point, so pairs to lob at are rarer: more missions.
    for (uint64_t seed = 1; seed <= 16 && !*hurt; ++seed) {
        TestServices services;
        World world(services.Make(seed));
        services.profile->SetInt(keys::Env_1, 13);
        content::RegisterScenes(world);
        world.LoadScene(content::kSplashScene);
        std::string why;
        ASSERT_TRUE(app::ScreenPilot::PassScreens(world, {0, 12, -1, {}}, why)) << why;
        const int stock = services.profile->GetInt(keys::haveGrenade);
        app::Autopilot pilot(world, seed);
        std::vector<Ref<NpcHealth>> watched;
        for (int f = 0; f < 60 * 900 && !world.Find("WinScreen") && !world.Find("LoseScreen"); ++f) {
            pilot.BeforeFrame(1.0f / 60.0f);
            world.Tick(1.0f / 60.0f);
            for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>()) {
                *hurt = *hurt || byGrenade(*h);
                // A soldier the blast kills is carried off within the frame: ask him as he falls.
                if (std::find(watched.begin(), watched.end(), Ref<NpcHealth>(h)) != watched.end()) continue;
                watched.emplace_back(h);
                h->onDeath.push_back([hurt, byGrenade](NpcHealth& dying) { *hurt = *hurt || byGrenade(dying); });
            }
        }
        EXPECT_EQ(services.profile->GetInt(keys::haveGrenade), stock - pilot.grenadesThrown()) << "seed " << seed;
        thrown += pilot.grenadesThrown();
    }
    EXPECT_GT(thrown, 0);
    EXPECT_TRUE(*hurt);
}

}  // namespace
}  // namespace ft::test
