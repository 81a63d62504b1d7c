// Explosives: falloff and line of sight, the barrel's pop-up and delay, power projectiles,
// no chain reaction, recycling; the enemy grenade and the camera shake.
#include "combat/explosives/EnemyGrenadeExplode.h"
#include "combat/explosives/ExplosiveObject.h"
#include "combat/weapons/CameraShake.h"
#include "match/MatchFixture.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ShotEffects.h"

namespace ft::test {
namespace {

// Sets off barrels, power projectiles and enemy grenades inside a running team match, advances the
// clock, then reads back health, velocities and the explosions recorded by fx. Barrel and Victim
// build the pieces near the origin. Tests either start Detonate for a blast on the spot or go
// through ApplyDamage, which adds the jump and the delay. SetUp parks the player 500 m off so
// barrel blasts cannot touch it, and the enemy grenade tests bring it back within reach. The
// camera shake test needs only the world and its clock.
class ExplosiveObjectTest : public MatchTest {
protected:
    ShotEffects* fx = nullptr;
    void SetUp() override {
        StartMatch(MatchMode::Tdm);
        body->transform().SetPosition({0, 0, -500});
        fx = &world.CreateObject("Fx").AddComponent<ShotEffects>();
    }
    ExplosiveObject& Barrel(Vector3 at, bool power = false) {
        ExplosiveObject* e = nullptr;
        world.Build([&] {
            GameObject& o = world.CreateObject("Barrel");
            o.transform().SetPosition(at);
            o.AddComponent<BoxCollider>().size = {0.6f, 1.0f, 0.6f};
            o.AddComponent<MeshRenderer>();
            o.AddComponent<AudioSource>().clip = MakeClip("Blast", 1.0f);
            e = &o.AddComponent<ExplosiveObject>();
            e->isGrenade = power;
        });
        Frames(1);  // first frame
        // Assigned after the first frame, so it replaces whatever the component held by then. The
        // tests count blasts through this recorder.
        e->ShotEffectsComponent = fx;
        return *e;
    }
    // A one-collider soldier on layer 13 with its centre at `at`.
    NpcHealth& Victim(Vector3 at, Rigidbody** bodyOut = nullptr) {
        NpcHealth* h = nullptr;
        world.Build([&] {
            GameObject& o = world.CreateObject("Victim");
            o.layer = layers::kSoldier;
            o.transform().SetPosition(at);
            o.AddComponent<SphereCollider>().radius = 0.4f;
            // A body is added only on request. With gravity off its velocity stays exactly zero
            // unless something pushes it, which the wall test compares without a tolerance.
            if (bodyOut) {
                *bodyOut = &o.AddComponent<Rigidbody>();
                (*bodyOut)->useGravity = false;
            }
            h = &o.AddComponent<NpcHealth>();
            // Far above the 200 of a direct blast, so the victim survives and its loss can be read
            // as 1000 minus what is left.
            h->hitPoints = h->maximumHitPoints = 1000.0f;
        });
        return *h;
    }
};

TEST_F(ExplosiveObjectTest, DamageFallsOffLinearlyWithDistance) {
    struct Case {
        float distance;
        float expected;
    };
    // The line runs from 200 at the centre to 0 at 7 m, so 3.5 m gives 200 * (1 - 3.5 / 7) = 100.
    // At 6.99 m it would give about 0.29, yet the table wants 0 within 0.05. At 7.3 m the victim's
    // 0.4 m sphere still reaches in to 6.9 m, so the zero there shows that distance counts to its
    // centre, not its surface.
    const Case cases[] = {{0.0f, 200.0f}, {3.5f, 100.0f}, {6.99f, 0.0f}, {7.0f, 0.0f}, {7.3f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ExplosiveObject& e = Barrel({0, 0.5f, 0});
        NpcHealth& v = Victim({c.distance, 0.5f, 0});
        e.StartRoutine(e.Detonate());  // set off where it stands (a shot barrel jumps first)
        Seconds(0.5f);
        EXPECT_NEAR(1000.0f - v.hitPoints, c.expected, 0.05f);
        // Each case builds at the same spot, so the old barrel and victim must be gone before the
        // next one.
        world.Destroy(&v.gameObject());
        world.Destroy(&e.gameObject());
        Frames(1);
    }
}

TEST_F(ExplosiveObjectTest, WallShieldsAndIsNotPushed) {
    for (bool walled : {false, true}) {
        SCOPED_TRACE(walled);
        ExplosiveObject& e = Barrel({0, 0.5f, 0});
        Rigidbody* rb = nullptr;
        NpcHealth& v = Victim({4, 0.5f, 0}, &rb);
        Ref<GameObject> wall;
        if (walled) {
            wall = &world.CreateObject("Wall");
            // Halfway between the barrel at x 0 and the victim at x 4, across the straight line
            // that joins them.
            wall->transform().SetPosition({2, 1, 0});
            wall->AddComponent<BoxCollider>().size = {0.3f, 3, 3};
        }
        e.StartRoutine(e.Detonate());
        Seconds(0.5f);
        // One check serves both passes: behind the wall health must be untouched, and in the open
        // it must have changed. The velocity check works the same way.
        EXPECT_EQ(v.hitPoints == 1000.0f, walled);
        EXPECT_EQ(rb->velocity == Vector3::zero(), walled);
        // In the open pass the wall reference is null, hence the test before Destroy.
        for (GameObject* o : {&e.gameObject(), &v.gameObject(), wall.get()})
            if (o) world.Destroy(o);
        Frames(1);
    }
}

TEST_F(ExplosiveObjectTest, ShotBarrelPopsUpAndBlowsAfterNineTenths) {
    ExplosiveObject& e = Barrel({0, 0.5f, 0});
    NpcHealth& v = Victim({3.5f, 0.5f, 0});
    EXPECT_EQ(e.GetComponent<Rigidbody>(), nullptr);
    // A barrel has 100 hit points: the first 60 leaves 40, and the second takes it below zero and
    // sets it off.
    e.ApplyDamage(60);
    EXPECT_EQ(e.GetComponent<Rigidbody>(), nullptr);  // still standing
    e.ApplyDamage(60);
    Rigidbody* rb = e.GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    // Read before any frame runs, so gravity has not yet slowed the jump.
    EXPECT_NEAR(rb->velocity.y, 11.0f, 1e-3f);
    e.ApplyDamage(500);  // already going off: nothing more

    // The checks at 0.85 s and 0.95 s bracket the 0.9 s delay.
    Seconds(0.85f);
    EXPECT_TRUE(fx->explosions.empty());
    Seconds(0.1f);
    ASSERT_EQ(fx->explosions.size(), 1u);
    // The barrel has left its place by now, so the loss is not the 100 of a standing blast and is
    // only checked to be there.
    EXPECT_LT(v.hitPoints, 1000.0f);
    Seconds(2.0f);
    EXPECT_EQ(fx->explosions.size(), 1u);
}

TEST_F(ExplosiveObjectTest, SwordAndArrowProjectilesBlowOnTheirOwn) {
    struct Case {
        int power;
        size_t blasts;
    };
    const Case cases[] = {{1, 1}, {3, 1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        fx->ClearRecords();
        // Stored before Barrel runs the object's first frame, so the projectile starts with this
        // case's power.
        profile().SetInt(keys::SelectedPower, c.power);
        ExplosiveObject& e = Barrel({0, 0.5f, 0}, true);  // its first frame has run
        Seconds(0.06f);
        EXPECT_TRUE(fx->explosions.empty());
        Seconds(0.06f);
        EXPECT_EQ(fx->explosions.size(), c.blasts);
        if (c.blasts) {
            EXPECT_EQ(fx->explosions[0].selectedPower, c.power);
        }
        world.Destroy(&e.gameObject());
        Frames(1);
    }
}

TEST_F(ExplosiveObjectTest, BlastsDoNotChain) {
    ExplosiveObject& a = Barrel({0, 0.5f, 0});
    // At 2 m a standing blast would cost a soldier about 143, more than this barrel's 100.
    ExplosiveObject& b = Barrel({2, 0.5f, 0});
    a.ApplyDamage(100);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(b.hitPoints, 100.0f);
    EXPECT_FALSE(b.detonated);
    EXPECT_EQ(fx->explosions.size(), 1u);
}

TEST_F(ExplosiveObjectTest, AfterTheSoundItIsRemovedOrRecycled) {
    ExplosiveObject& plain = Barrel({0, 0.5f, 0});
    // The component goes with its object, so removal is watched through a Ref instead of the plain
    // reference.
    Ref<GameObject> plainObj = &plain.gameObject();
    plain.ApplyDamage(100);
    Seconds(1.5f);  // blast at 0.9, sound still playing
    EXPECT_TRUE(plainObj);
    Seconds(1.0f);
    EXPECT_FALSE(plainObj);

    EffectPool& pool = *EffectPool::instance;  // the weapon rig's pool
    int index = pool.AddPool("Grenades", nullptr);
    ExplosiveObject& pooled = Barrel({10, 0.5f, 0});
    pooled.objectPoolIndex = index;
    pooled.ApplyDamage(100);
    Seconds(3.0f);
    EXPECT_FALSE(pooled.gameObject().activeSelf());
    EXPECT_EQ(pool.FreeCount(index), 1);
    // A recycled barrel must come back whole: not detonated, at full health and with its collider
    // on, or its next use would start spent.
    EXPECT_FALSE(pooled.detonated);
    EXPECT_FLOAT_EQ(pooled.hitPoints, 100.0f);
    EXPECT_TRUE(pooled.GetComponent<BoxCollider>()->enabled());
    // A bad pool index is logged, never trusted.
    EXPECT_EQ(pool.Take(7, {}, {}), nullptr);
    EXPECT_TRUE(log().Contains("index 7 is out of range"));
}

TEST_F(ExplosiveObjectTest, EnemyGrenadeHitsThePlayerFullyAndRestoresTime) {
    GameObject& blood = world.CreateObject("Blood");
    blood.SetActive(false);
    gm->Blood = &blood;
    GameObject& indicator = world.CreateObject("GrenadeIndicator");
    gm->grenadeIndicator = &indicator;
    body->transform().SetPosition({14, 0, 0});
    float before = body->hitPoints;

    Ref<GameObject> grenade = &world.CreateObject("Grenade");
    // Copied now, because the grenade is gone by the time the loss is compared.
    const float damage = static_cast<float>(grenade->AddComponent<EnemyGrenadeExplode>().damage);
    world.time().timeScale = 0.5f;
    Seconds(3.9f);  // 1.95 s of game time: not yet
    EXPECT_FLOAT_EQ(body->hitPoints, before);
    // Now 4.1 s at half speed, or 2.05 s of game time, so the fuse ends between 1.95 and 2.05 s.
    // The player at 14 m loses the full damage, with no falloff.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(body->hitPoints, before - damage);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(blood.activeSelf());
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_FALSE(grenade);

    // Beyond its radius nobody is hurt.
    body->transform().SetPosition({16, 0, 0});
    before = body->hitPoints;
    world.CreateObject("Grenade2").AddComponent<EnemyGrenadeExplode>();
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(body->hitPoints, before);
}

TEST_F(ExplosiveObjectTest, EnemyGrenadeTakesAShareOfFullHealthUnlessAWallStandsBetween) {
    body->maximumHitPoints = body->hitPoints = 50000.0f;
    body->transform().SetPosition({3, 0, 0});
    auto blast = [&](Vector3 at) {
        auto& g = world.CreateObject("Grenade").AddComponent<EnemyGrenadeExplode>();
        g.transform().SetPosition(at);
        g.damage = 250;
        g.armourShare = 0.12f;
        g.explosiveRadius = 7.0f;
        // Health carries over from one blast to the next, so each measures its own loss.
        const float before = body->hitPoints;
        Seconds(2.2f);
        return before - body->hitPoints;
    };
    // 0.12 of the 50000 maximum is 6000.
    EXPECT_FLOAT_EQ(blast({0, 0, 0}), 6000.0f);  // the share, not the 250 at this armour
    GameObject& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({1.5f, 1.0f, 0});
    wall.AddComponent<BoxCollider>().size = {0.3f, 2.0f, 4.0f};
    Physics::SyncTransforms(world);
    EXPECT_FLOAT_EQ(blast({0, 0, 0}), 0.0f);
}

TEST_F(ExplosiveObjectTest, CameraShakeRunsWhilePaused) {
    GameObject& cam = world.CreateObject("Camera");
    cam.AddComponent<CameraShake>();
    cam.transform().SetLocalPosition({1, 2, 3});
    Frames(1);
    // Game time stands still from here, so the shake has to run on unscaled time.
    world.time().timeScale = 0.0f;
    CameraShake::Shake(0.5f, 0.1f);
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        Vector3 off = cam.transform().localPosition() - Vector3{1, 2, 3};
        moved = moved || off.sqrMagnitude() > 0;
        EXPECT_LE(off.magnitude(), 0.1f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    // The 20 frames took a third of a second at 60 a second, so this passes the 0.5 s shake. The
    // camera must then be back exactly, with no leftover offset.
    Seconds(0.3f);
    EXPECT_EQ(cam.transform().localPosition(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace ft::test
