// The framework meets the game only through its hooks: an absent hook skips its step, a
// destroyed implementer reads as absent, and a hit finds its receiver by kind.
#include "TestWorld.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/LandMine.h"
#include "platform/framework/PlayerBody.h"

namespace ft::test {
namespace {

class MatchProbe : public Component, public PlayerHooks {
    FT_COMPONENT(MatchProbe)
public:
    float damageSeen = 0;
    int deaths = 0;
    void PlayerDamaged(float damage) override { damageSeen += damage; }
    void PlayerDeathFadeStarted() override {}
    bool RespawnsPlayer() const override { return false; }
    void PlayerDied() override { ++deaths; }
    void PlayerRespawning(PlayerBody&) override {}
    void PlayerRespawned() override {}
    void CrosshairOverEnemy(bool) override {}
    void PowerPointerDone(int) override {}
    void ReloadVoiceOver() override {}
};

class GameHooksTest : public WorldTest {};

TEST_F(GameHooksTest, TheBodyHandsItsHitsAndDeathToTheMatchUntilTheMatchIsGone) {
    auto& match = world.CreateObject("match").AddComponent<MatchProbe>();
    Hooks(world).SetPlayerHooks(match, match);
    auto& body = world.CreateObject("player").AddComponent<PlayerBody>();
    body.ApplyDamage(30.0f, {}, false);
    EXPECT_FLOAT_EQ(match.damageSeen, 30.0f);
    body.ApplyDamage(80.0f, {}, false);  // dies: the match hears once the fade is over
    Seconds(3.0f);
    EXPECT_EQ(match.deaths, 1);

    world.Destroy(&match.gameObject());
    Frames(1);
    EXPECT_EQ(Hooks(world).player(), nullptr);
    auto& other = world.CreateObject("player 2").AddComponent<PlayerBody>();
    other.ApplyDamage(150.0f, {}, false);  // no match: the body still dies, nothing breaks
    Seconds(3.0f);
    EXPECT_TRUE(other.dead);
}

TEST_F(GameHooksTest, AHitFindsTheReceiverOfTheFirstKindTheObjectHas) {
    auto& o = world.CreateObject("crate");
    auto& mine = o.AddComponent<LandMine>();
    auto& prop = o.AddComponent<BreakableProp>();
    using K = ReceiverKind;
    EXPECT_EQ(FindReceiver(o, {K::HitLocation, K::Prop, K::Mine}), &prop);
    EXPECT_EQ(FindReceiver(o, {K::Mine, K::Prop}), &mine);
    EXPECT_EQ(FindReceiver(o, K::Explosive), nullptr);
    HitRecord hit;
    hit.damage = 10.0f;
    FindReceiver(o, K::Prop)->ApplyDamage(hit);
    EXPECT_FLOAT_EQ(prop.hitPoints, 20.0f);
    EXPECT_EQ(prop.victim(), &prop);
    world.Destroy(&prop);
    Frames(1);
    EXPECT_EQ(FindReceiver(o, {K::Prop, K::Mine}), &mine);  // a destroyed receiver is not found
}

}  // namespace
}  // namespace ft::test
