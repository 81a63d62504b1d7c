/*
 * Checks how a particle system emits, ages, pauses and stops as time passes. The fixture's factory
 * gives each test a system with round figures, so the expected counts follow from rate times time,
 * with one particle of slack for where a frame falls. The tests then either let the world's frames
 * drive the system or step it by hand with Simulate, and compare the living particles with the
 * total ever emitted.
 */
#include "platform/engine/Particles.h"

#include "TestWorld.h"

namespace ft {
namespace {

class ParticlesTest : public test::WorldTest {
protected:
    // A system with round numbers: 10 per second for 1 s, each particle living 0.5 s.
    ParticleSystem& Make(const char* name, bool loop, bool playOnAwake = false, GameObject* parent = nullptr) {
        ParticleSystem* ps = nullptr;
        // The fields are set inside Build, so playOnAwake and the rest are in place by the time
        // the object wakes. With these figures a playing system settles at 10 × 0.5 = 5 living
        // particles.
        world.Build([&] {
            ps = &world.CreateObject(name, parent).AddComponent<ParticleSystem>();
            ps->loop = loop;
            ps->playOnAwake = playOnAwake;
            ps->duration = 1.0f;
            ps->startLifetime = 0.5f;
            ps->emission.rateOverTime = 10.0f;
        });
        return *ps;
    }
};

TEST_F(ParticlesTest, OneShotEmitsForItsDurationThenDiesOut) {
    ParticleSystem& ps = Make("Burst", false);
    EXPECT_TRUE(ps.isStopped());
    ps.Play();
    // A quarter of a second at 10 per second makes 2.5, hence 2 give or take one.
    Seconds(0.25f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.particleCount(), 2, 1);
    Seconds(0.75f);
    EXPECT_NEAR(ps.totalEmitted(), 10, 1);
    EXPECT_NEAR(ps.particleCount(), 5, 1);  // only the last half second's are alive
    // Longer than a lifetime of 0.5 s, so the last particle is gone too; a system counts as
    // stopped only once it is empty.
    Seconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticlesTest, LoopingSystemKeepsASteadyCount) {
    ParticleSystem& ps = Make("Smoke", true, true);  // plays on awake
    Seconds(10.0f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_NEAR(ps.particleCount(), 5, 1);
    EXPECT_NEAR(ps.totalEmitted(), 100, 1);
}

TEST_F(ParticlesTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    ParticleSystem& ps = Make("Smoke", true);
    ps.Play();
    Seconds(1.0f);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    int alive = ps.particleCount();
    EXPECT_GT(alive, 0);
    // Half a lifetime after the stop, about half of the particles have aged out and none were
    // added.
    Seconds(0.25f);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), alive);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticlesTest, PauseFreezesAndPlayResumes) {
    ParticleSystem& ps = Make("Smoke", true);
    ps.Play();
    Seconds(0.3f);
    ps.Pause();
    int n = ps.particleCount(), total = ps.totalEmitted();
    // Two seconds would emit some 20 particles and outlast each living one, so unchanged figures
    // mean that both emission and ageing stood still.
    Seconds(2.0f);
    EXPECT_EQ(ps.particleCount(), n);
    EXPECT_EQ(ps.totalEmitted(), total);
    EXPECT_TRUE(ps.isPaused());
    ps.Play();
    Seconds(0.3f);
    EXPECT_GT(ps.totalEmitted(), total);
}

TEST_F(ParticlesTest, EmitAddsAtOnceUpToTheCapAndParticlesAgeWhileStopped) {
    ParticleSystem& ps = Make("Sparks", false);
    ps.maxParticles = 8;
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 8);
    // The second Emit was cut from 10 to the cap of 8; a negative count neither adds nor removes.
    ps.Emit(-3);
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_FALSE(ps.isPlaying());
    Seconds(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticlesTest, TimeScaleZeroFreezesUnlessDrivenInRealTime) {
    ParticleSystem& scaled = Make("Scaled", true);
    ParticleSystem& real = Make("Real", true);
    real.useUnscaledTime = true;
    scaled.Play();
    real.Play();
    world.time().timeScale = 0;
    Seconds(1.0f);
    EXPECT_EQ(scaled.totalEmitted(), 0);
    EXPECT_NEAR(real.totalEmitted(), 10, 1);
}

TEST_F(ParticlesTest, SimulateAdvancesWithOrWithoutChildrenAndLeavesThemPaused) {
    ParticleSystem& parent = Make("Fx", true);
    ParticleSystem& child = Make("FxChild", true, false, &parent.gameObject());
    // 0.3 s at 10 per second gives 3. The second argument leaves the child out; by default it is
    // taken along.
    parent.Simulate(0.3f, false);
    EXPECT_NEAR(parent.totalEmitted(), 3, 1);
    EXPECT_EQ(child.totalEmitted(), 0);

    parent.Simulate(0.3f);  // children too, carrying on (no restart)
    EXPECT_NEAR(parent.totalEmitted(), 6, 1);
    EXPECT_NEAR(child.totalEmitted(), 3, 1);

    // Driven by hand: ordinary frames do not advance it a second time.
    int total = parent.totalEmitted();
    // A full second of frames would add 10 if Simulate had not left the system paused.
    Seconds(1.0f);
    EXPECT_EQ(parent.totalEmitted(), total);

    parent.Simulate(0.1f, true, true);  // restart: from an empty system
    EXPECT_LE(parent.particleCount(), 2);
}

TEST_F(ParticlesTest, SimulatingAFinishedOneShotDoesNotReplayIt) {
    ParticleSystem& ps = Make("Blood", false);
    // Twice the duration of 1 s, yet the total stays at 10: stepping past the end does not begin a
    // new round. Only the restart flag below does.
    for (int i = 0; i < 120; ++i) ps.Simulate(1.0f / 60.0f);  // two seconds, driven by hand
    EXPECT_NEAR(ps.totalEmitted(), 10, 1);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
    ps.Simulate(0.5f, true, true);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticlesTest, PlayAndStopReachChildren) {
    ParticleSystem& parent = Make("Fx", true);
    ParticleSystem& child = Make("FxChild", true, false, &parent.gameObject());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticlesTest, StartDelayHoldsBackTheFirstParticles) {
    ParticleSystem& ps = Make("Late", false);
    ps.startDelay = 0.5f;
    ps.Play();
    Seconds(0.45f);
    EXPECT_EQ(ps.totalEmitted(), 0);
    // The clock is now at 1.55 s, past the delay of 0.5 s and the full second of emission, so the
    // delay has shifted the 10 particles without costing any.
    Seconds(1.1f);
    EXPECT_NEAR(ps.totalEmitted(), 10, 1);
}

TEST_F(ParticlesTest, PlayOnAwakeReplaysOnEachActivationAndCopiesStartFresh) {
    ParticleSystem& ps = Make("Muzzle", false, true);
    Seconds(0.5f);
    EXPECT_TRUE(ps.isPlaying());
    // Copied while the source is playing with living particles, none of which may come along.
    GameObject& copy = world.Instantiate(ps.gameObject());
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->particleCount(), 0);
    Seconds(2.0f);
    EXPECT_TRUE(ps.isStopped());
    // Hiding and showing the object counts as a new awakening, which starts the finished one-shot
    // again.
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());

    Seconds(0.5f);
    ps.gameObject().SetActive(false);  // hidden mid-play: stopped and cleared
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
}  // namespace ft
