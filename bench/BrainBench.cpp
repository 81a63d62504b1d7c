// Benchmark: what one soldier's brain costs per frame as the battle grows from 10 to 500
// soldiers, two sides facing each other over open ground with crates for cover. The figure is
// time per soldier per think; the 10-soldier run is the peer the larger ones are read against:
// a brain that searched every soldier would grow with the count, ours must stay flat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "content/SoldierKinds.h"
#include "content/kit/Battlefield.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcBrain.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"

namespace {

ft::WorldServices Services() {
    ft::WorldServices s;
    s.profile = std::make_shared<ft::MemoryProfileStore>();
    s.analytics = std::make_shared<ft::RecordingAnalytics>();
    s.clock = std::make_shared<ft::FixedClock>();
    s.seed = 7;
    return s;
}

// A battle of many skirmishes of five against five, each out of sight of the next, so that
// every soldier sees the same picture at every size: what grows with the count is then only
// what a brain does with the whole battle.
void BuildBattle(ft::World& world, int soldiers, std::vector<ft::Ref<ft::NpcBrain>>& brains) {
    const int skirmishes = std::max(1, soldiers / 10);
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(skirmishes))));
    const float apart = 40.0f;
    world.Build([&] {
        ft::content::BattlefieldOptions field = ft::content::OpenGround({}, {});
        field.solids.front().size = {columns * apart + 20.0f, 1, columns * apart + 20.0f};
        ft::content::SoldierSpec kind = ft::content::SoldierKindAtLevel("Rifleman", 6);
        kind.hitPoints = 1e7f;  // nobody falls: the battle keeps its size
        kind.sightRange = 25.0f;  // the next skirmish is out of sight
        for (int k = 0; k < skirmishes; ++k) {
            const ft::Vector3 c{(static_cast<float>(k % columns) - columns / 2.0f) * apart, 0,
                                (static_cast<float>(k / columns) - columns / 2.0f) * apart};
            for (int i = 0; i < 2; ++i)  // crates between the lines
                field.solids.push_back({"Crate" + std::to_string(k) + "_" + std::to_string(i),
                                        c + ft::Vector3{i * 6.0f - 3.0f, 0.6f, 0},
                                        {2.4f, 1.2f, 1.2f}});
        }
        ft::content::BuildBattlefield(world, field);
        for (int k = 0; k < skirmishes; ++k) {
            const ft::Vector3 c{(static_cast<float>(k % columns) - columns / 2.0f) * apart, 0,
                                (static_cast<float>(k / columns) - columns / 2.0f) * apart};
            for (int side = 0; side < 2; ++side)
                for (int i = 0; i < 5; ++i) {
                    const ft::Vector3 at = c + ft::Vector3{(static_cast<float>(i) - 2.0f) * 3.0f, 0, side ? 8.0f : -8.0f};
                    ft::GameObject& s = ft::content::BuildSoldier(world, kind, side == 1, at, side ? 180.0f : 0.0f);
                    brains.push_back(s.GetComponent<ft::NpcBrain>());
                }
        }
    });
}

void BM_BrainPerSoldier(benchmark::State& state) {
    const int soldiers = static_cast<int>(state.range(0));
    ft::World world(Services());
    std::vector<ft::Ref<ft::NpcBrain>> brains;
    BuildBattle(world, soldiers, brains);
    // Into the fight first: everyone has seen someone, the cover is known.
    for (int f = 0; f < 120; ++f) world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        state.PauseTiming();
        world.Tick(1.0f / 60.0f);  // the world moves on (bodies, guns, the crowd), untimed
        // Physics puts the moved bodies in its query index at the first query after them: done
        // here, so that the first brain to look is not charged with everyone's move.
        ft::Physics::Raycast(world, {0, -100, 0}, ft::Vector3::down(), 1.0f);
        state.ResumeTiming();
        for (const auto& b : brains)
            if (b && b->isActiveAndEnabled()) b->Update();
    }
    state.counters["per_soldier"] = benchmark::Counter(
        static_cast<double>(brains.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BrainPerSoldier)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
