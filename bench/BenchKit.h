// What the benchmarks share: test-like services, the way into a scene through the screens, and
// the heap counter that the allocation figures read.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/ScreenPilot.h"
#include "platform/engine/World.h"

namespace ft::bench {

// A fresh folder under /tmp, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// A memory profile (or the given one), recording analytics and a fixed clock.
WorldServices Services(uint64_t seed, int coins = 0, ProfileService profile = {});

// A world with every scene registered, already past the screens into the goal's gameplay
// scene; null (and the benchmark skipped with the reason) when the screens refuse.
std::unique_ptr<World> EnterGameplay(benchmark::State& state, uint64_t seed, app::ScreenPilot::Goal goal, int coins = 0,
                                     ProfileService profile = {});

// CPU time of the whole process (every thread: the software renderer's too), in seconds. Beside
// a wall-clock figure it tells the work done from the waiting on a loaded machine.
double ProcessCpuSeconds();

// Heap allocations (malloc and its kin, operator new among them) made by this program so far,
// counted by the bench binary's own malloc.
uint64_t Allocations();

// While alive, every allocation's call stack is tallied; the commonest are printed at the end.
// Switched on by FIRETEAM_BENCH_ALLOC_SITES=1 in the environment, a tool for hunting.
class AllocationSites {
public:
    AllocationSites();
    ~AllocationSites();
    AllocationSites(const AllocationSites&) = delete;
    AllocationSites& operator=(const AllocationSites&) = delete;
};

}  // namespace ft::bench
