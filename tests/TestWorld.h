// The test world: memory profile, recording analytics, fixed clock, seeded random, and
// helpers to tick frames and seconds. Every test of a component builds on this.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"

namespace ft::test {

struct TestServices {
    std::shared_ptr<MemoryProfileStore> profile = std::make_shared<MemoryProfileStore>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(DateTime{2026, 12, 23, 12, 0, 0});
    std::shared_ptr<Device> device = std::make_shared<Device>();
    std::shared_ptr<LogSink> log = std::make_shared<LogSink>();
    std::shared_ptr<AdsSdk> ads = std::make_shared<AdsSdk>();

    WorldServices Make(uint64_t seed = 42) const {
        WorldServices s;
        s.profile = profile;
        s.analytics = analytics;
        s.clock = clock;
        s.device = device;
        s.log = log;
        s.ads = ads;
        s.seed = seed;
        return s;
    }
};

class WorldTest : public ::testing::Test {
protected:
    TestServices services;
    std::unique_ptr<World> worldPtr = std::make_unique<World>(services.Make());
    World& world = *worldPtr;

    // A test that ticks a frame over the delta cap says so; any other would be losing game
    // time without knowing it.
    bool acknowledgeLostTime = false;
    void TearDown() override {
        if (!acknowledgeLostTime) {
            EXPECT_EQ(world.secondsLostToDeltaCap(), 0.0) << "a frame over the 1/3 s cap lost game time";
        }
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    void Frames(int n = 1) { world.TickFrames(n, kFrame); }
    void Seconds(float s) { world.TickSeconds(s, kFrame); }
    // Ticks until pred holds or the limit passes; returns whether it held.
    template <class Pred> bool TickUntil(Pred pred, float maxSeconds = 60.0f) {
        int frames = static_cast<int>(maxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            world.Tick(kFrame);
        }
        return pred();
    }
    MemoryProfileStore& profile() { return *services.profile; }
    RecordingAnalytics& analytics() { return *services.analytics; }
    LogSink& log() { return *services.log; }
};

}  // namespace ft::test
