// A soldier's gun: damage set-up, aim, the hit dispatch by layer, bursts and the reload.
#include "combat/SoldierFixture.h"
#include "combat/explosives/ExplosiveObject.h"
#include "match/MatchFixture.h"
#include "platform/engine/Physics.h"
#include "platform/framework/BreakableProp.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ShotEffects.h"

namespace ft::test {
namespace {

// Drives a soldier's gun by hand and checks its damage, aim point, hits, bursts and reloads. The
// soldier's brain is usually switched off, and the tests fill in the target and last seen position
// that it would supply. FireOneShot then picks an aim point, finds what stands in the way and
// passes the damage to whatever receiver is there, while Fire starts a whole burst. Results are
// read from the gun's own fields, the health of what was hit, and the log. Targets share the same
// spot, so one has to be removed, and a frame run, before the next is tested.
class NPCAttackTest : public MatchTest {
protected:
    // The position is the middle of the box: at y = 1.5 the default height of 3 reaches from 0 to
    // 3.
    GameObject& Box(const std::string& name, Vector3 at, int layer, Vector3 size = {2, 3, 0.5f}) {
        GameObject& o = world.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    // A soldier at the origin aiming straight at `at` (feet), as if its brain saw a soldier there.
    Soldier Shooter(Vector3 at) {
        Soldier s = MakeSoldier(world, {"Shooter", {0, 0, 0}});
        s.brain->SetEnabled(false);  // the test drives the gun
        s.brain->lastVisibleTargetPosition = at;
        s.attack->inaccuracy = 0.0f;
        s.brain->targetEyeHeight = 0.0f;  // no lift, whatever the target
        return s;
    }
};

TEST_F(NPCAttackTest, DamageSetUpByLevel) {
    struct Case {
        int currentLevel;
        bool levelBased;
        int level;
        float expected;
    };
    // Outside level-based play the base of 10 becomes 11 from level 15 and 12 from level 31. The
    // level-based rows fit 35 + 5 * level with a ceiling of 100: level 12 gives 95, level 13 gives
    // 100, and level 30 still gives 100.
    const Case cases[] = {
        {0, false, 0, 10}, {14, false, 0, 10}, {15, false, 0, 11}, {30, false, 0, 11}, {31, false, 0, 12},
        {40, true, 1, 40}, {0, true, 12, 95},  {0, true, 13, 100}, {0, true, 30, 100},
    };
    StartMatch(MatchMode::Tdm);
    for (const Case& c : cases) {
        // Packs both levels into one number for the failure message, so 40 and 1 show as 4001.
        SCOPED_TRACE(c.currentLevel * 100 + c.level);
        // The levels have to be in place before the soldier is made, since the gun works out its
        // damage as it is enabled.
        profile().SetInt(keys::CurrentLevel, c.currentLevel);
        gm->isLevelBased = c.levelBased;
        gm->Level = c.level;
        Soldier s = MakeSoldier(world, {"S", {}});
        EXPECT_FLOAT_EQ(s.attack->damage, c.expected);
        // Enabling again starts afresh: the level bonus does not pile up.
        s.attack->SetEnabled(false);
        s.attack->SetEnabled(true);
        EXPECT_FLOAT_EQ(s.attack->damage, c.expected);
        world.Destroy(s.root);
        Frames(1);
    }
    EXPECT_TRUE(log().Contains("11PlayerHealthDiff"));
}

TEST_F(NPCAttackTest, ShotDamageStaysWithinOneToTwiceTheBase) {
    StartMatch(MatchMode::Tdm);
    Box("Wall", {0, 1.5f, 10}, 0);
    Soldier s = Shooter({0, 1, 10});
    // A clip larger than the number of shots keeps a reload from breaking into the series.
    s.attack->bulletsPerClip = s.attack->bulletsLeft = 1000;
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 200; ++i) {
        s.attack->FireOneShot();
        // Makes sure that the round struck the wall, so the damage read next belongs to this shot.
        ASSERT_TRUE(s.attack->hitObject);
        lo = std::min(lo, s.attack->damageAmt);
        hi = std::max(hi, s.attack->damageAmt);
    }
    EXPECT_GE(lo, s.attack->damage);
    EXPECT_LE(hi, 2 * s.attack->damage);
    // For a base of 10 the draws lie between 10 and 20; some must fall below 12 and some above 18.
    // With an even spread, 200 shots practically never miss either end.
    EXPECT_LT(lo, 1.2f * s.attack->damage);  // the whole range is used
    EXPECT_GT(hi, 1.8f * s.attack->damage);
}

TEST_F(NPCAttackTest, AimPointSpreadAndEyeLift) {
    StartMatch(MatchMode::Tdm);
    GameObject& player = body->gameObject();
    auto& mover = player.AddComponent<PlayerMover>();
    // The mover only serves to hold the crouched and prone flags; switched off, it leaves them as
    // the test sets them.
    mover.SetEnabled(false);
    struct Case {
        float distance;
        bool crouched;
        bool prone;
        float minLift;
        float maxLift;
        bool exact;
    };
    // From afar the aim is raised by the eye height of 1.4 for a standing player only, and the
    // spread of 0.5 comes on top: 0.9 to 1.9 when standing, -0.5 to 0.5 when crouched or prone.
    const Case cases[] = {
        {2.5f, false, false, 0, 0, true},  // point blank: exactly where it was seen
        {20, false, false, 1.4f - 0.5f, 1.4f + 0.5f, false},
        {20, true, false, -0.5f, 0.5f, false},
        {20, false, true, -0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance + (c.crouched ? 100 : 0) + (c.prone ? 200 : 0));
        Soldier s = MakeSoldier(world, {"S", {}});
        s.attack->inaccuracy = 0.5f;  // the bounds below are for a half-metre aim offset
        s.brain->SetEnabled(false);
        s.brain->target = &player;
        s.brain->playerTransform = &player;
        s.brain->playerObj = &player;
        // The target is the player, so there is no soldier's brain to refer to.
        s.brain->TargetAIComponent = nullptr;
        s.brain->targetEyeHeight = 1.4f;
        s.attack->PlayerMoverComponent = &mover;
        mover.crouched = c.crouched;
        mover.prone = c.prone;
        Vector3 seen{0, 0, c.distance};
        s.brain->lastVisibleTargetPosition = seen;
        for (int i = 0; i < 20; ++i) {
            s.attack->FireOneShot();
            Vector3 off = s.attack->targetPos - seen;
            if (c.exact) {
                EXPECT_EQ(s.attack->targetPos, seen);
            } else {
                EXPECT_GE(off.y, c.minLift - 1e-4f);
                EXPECT_LE(off.y, c.maxLift + 1e-4f);
                // The eye lift is vertical, so sideways only the spread may show.
                EXPECT_LE(std::fabs(off.x), 0.5f + 1e-4f);
            }
        }
        world.Destroy(s.root);
        Frames(1);
    }
}

TEST_F(NPCAttackTest, HitsReachTheReceiverOfTheirLayer) {
    StartMatch(MatchMode::Tdm);
    auto& fx = world.CreateObject("Fx").AddComponent<ShotEffects>();
    GameObject& crate = Box("Crate", {0, 1.25f, 10}, 0);
    auto& prop = crate.AddComponent<BreakableProp>();
    // Far more than a round can take off, so the crate survives and its loss can be read.
    prop.hitPoints = 1e6f;
    Soldier s = Shooter({0, 1.25f, 10});
    s.attack->ShotEffectsComponent = &fx;

    s.attack->FireOneShot();
    EXPECT_LT(prop.hitPoints, 1e6f);
    ASSERT_EQ(fx.impacts.size(), 1u);
    EXPECT_TRUE(fx.impacts[0].isNpc);
    // The barrel is placed on the same spot, so the crate must be gone before the next shot.
    world.Destroy(&crate);
    Frames(1);

    GameObject& barrel = Box("Barrel", {0, 1.25f, 10}, 0);
    auto& bomb = barrel.AddComponent<ExplosiveObject>();
    bomb.hitPoints = 1e6f;
    s.attack->FireOneShot();
    EXPECT_LT(bomb.hitPoints, 1e6f);
    world.Destroy(&barrel);
    Frames(1);

    // The player on either of its layers: hurt, but no impact effect.
    for (int layer : {11, 20}) {
        body->gameObject().layer = layer;
        body->transform().SetPosition({0, 0, 10});
        body->hitPoints = 1000;
        auto& cap = body->gameObject().AddComponent<CapsuleCollider>();
        // Centred at half its height, the capsule spans 0 to 1.8 above the feet, so the round at
        // 1.25 meets it.
        cap.center = {0, 0.9f, 0};
        cap.height = 1.8f;
        // The list still holds the impacts of earlier shots, so only its growth matters.
        size_t impacts = fx.impacts.size();
        s.attack->FireOneShot();
        EXPECT_LT(body->hitPoints, 1000.0f) << layer;
        EXPECT_EQ(fx.impacts.size(), impacts) << layer;
        // Removed so that the pass for the other layer does not leave two capsules on the body.
        world.Destroy(&cap);
        Frames(1);
    }

    // Another soldier: through its hit location, with a "SlowS" line.
    body->transform().SetPosition({0, 0, -500});
    // Placed on the friendly side because the shooter is on the other one, and a round into its
    // own side does no damage.
    Soldier target = MakeSoldier(world, {"Target", {0, 0, 10}, true, 1000.0f});
    target.brain->SetEnabled(false);
    s.attack->FireOneShot();
    EXPECT_LT(target.health->hitPoints, 1000.0f);
    EXPECT_TRUE(log().Contains("SlowS"));
}

TEST_F(NPCAttackTest, ARoundIntoItsOwnSideHurtsNoOne) {
    StartMatch(MatchMode::Tdm);
    body->transform().SetPosition({0, 0, -500});
    Soldier s = Shooter({0, 1.25f, 10});
    Soldier mate = MakeSoldier(world, {"Mate", {0, 0, 10}, false, 1000.0f});
    mate.brain->SetEnabled(false);
    s.attack->FireOneShot();
    // The round did land, so the unchanged health is due to the side and not to a miss.
    EXPECT_TRUE(s.attack->hitObject);
    EXPECT_EQ(mate.health->hitPoints, 1000.0f);

    // A friendly soldier's stray round into the player.
    world.Destroy(mate.root);
    world.Destroy(s.root);
    Frames(1);
    // Set up by hand because Shooter makes its soldier without the friendly flag.
    Soldier ally = MakeSoldier(world, {"Ally", {0, 0, 0}, true});
    ally.brain->SetEnabled(false);
    ally.brain->lastVisibleTargetPosition = {0, 1.0f, 10};
    ally.attack->inaccuracy = 0.0f;
    ally.brain->targetEyeHeight = 0.0f;
    body->gameObject().layer = 11;
    body->transform().SetPosition({0, 0, 10});
    body->hitPoints = 1000;
    auto& cap = body->gameObject().AddComponent<CapsuleCollider>();
    cap.center = {0, 0.9f, 0};
    cap.height = 1.8f;
    // The body has been moved and given a collider with no frame run since, so physics is brought
    // up to date before the ray is cast.
    Physics::SyncTransforms(world);
    ally.attack->FireOneShot();
    EXPECT_TRUE(ally.attack->hitObject);
    EXPECT_EQ(body->hitPoints, 1000.0f);
}

TEST_F(NPCAttackTest, BurstRunsItsShotsAtTheFireRateThenStops) {
    StartMatch(MatchMode::Tdm);
    Soldier target = MakeSoldier(world, {"Target", {0, 0, 10}, true, 1e6f});
    target.brain->SetEnabled(false);
    Soldier s = Shooter({0, 1.25f, 10});
    s.brain->target = target.root;
    s.brain->TargetAIComponent = target.brain;  // a soldier target with a brain that is...
    target.brain->SetEnabled(true);  // ...enabled keeps the burst going
    // With its brain on again the target could fight or walk off; no attack range and no speed
    // keep it passive and in the line of fire.
    target.brain->attackRange = 0;
    target.agent->speed = 0;
    s.attack->burstShots = 4;
    s.attack->randomShots = 1;  // no extra shots

    s.attack->Fire();
    // The first round leaves within the call itself, taking the clip from 30 to 29; the other
    // three follow with time.
    EXPECT_EQ(s.attack->bulletsLeft, 29);
    EXPECT_FALSE(s.attack->doneShooting);
    Seconds(1.0f);
    EXPECT_EQ(s.attack->bulletsLeft, 26);  // 4 shots, then the burst ends
    EXPECT_TRUE(s.attack->doneShooting);
    // Back at zero, so the next burst counts its shots from the start.
    EXPECT_EQ(s.attack->shotsFired, 0);
}

TEST_F(NPCAttackTest, EmptyClipReloadsWithoutTouchingTheReserve) {
    StartMatch(MatchMode::Tdm);
    Box("Wall", {0, 1.5f, 10}, 0);
    for (bool canReload : {false, true}) {
        SCOPED_TRACE(canReload);
        Soldier s = Shooter({0, 1, 10});
        s.attack->canReload = canReload;
        // A reload puts this number into both the rounds left and the clip size.
        s.attack->ammoToReload = 12;
        s.attack->bulletsLeft = 1;
        s.attack->FireOneShot();
        // Without canReload the clip is refilled within the shot that empties it. With it, the gun
        // is out of action for 2 seconds plus reloadTime, and 0.1 is added as a margin.
        if (canReload) {
            EXPECT_TRUE(s.attack->reloading);
            EXPECT_TRUE(s.brain->AnimatorComponent->GetBool("Reload"));
            Seconds(2.0f + s.attack->reloadTime + 0.1f);
        }
        EXPECT_FALSE(s.attack->reloading);
        EXPECT_EQ(s.attack->bulletsLeft, 12);
        EXPECT_EQ(s.attack->bulletsPerClip, 12);
        EXPECT_EQ(s.attack->ammo, 150);
        world.Destroy(s.root);
        Frames(1);
    }
}

TEST_F(NPCAttackTest, NoReserveMeansNoMoreShots) {
    StartMatch(MatchMode::Tdm);
    Box("Wall", {0, 1.5f, 10}, 0);
    Soldier s = Shooter({0, 1, 10});
    // The reserve is not used up by a reload, but it must not be zero for one to begin; here the
    // last round leaves the clip empty for good.
    s.attack->ammo = 0;
    s.attack->bulletsLeft = 1;
    s.attack->Fire();
    EXPECT_EQ(s.attack->bulletsLeft, 0);
    EXPECT_FALSE(s.attack->reloading);
    // Two seconds of further attempts, spaced out so that the pause between shots is not what
    // holds them back.
    for (int i = 0; i < 10; ++i) {
        Seconds(0.2f);
        s.attack->Fire();
    }
    EXPECT_EQ(s.attack->bulletsLeft, 0);  // never below an empty clip
}

}  // namespace
}  // namespace ft::test
