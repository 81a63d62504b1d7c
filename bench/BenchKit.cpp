/*
 * Builds the worlds that benchmarks play in: EnterGameplay takes its services from Services,
 * registers the scenes, loads the splash scene and has the pilot pass the screens from there.
 */
#include "BenchKit.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "content/Scenes.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::bench {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // Whole seconds plus nanoseconds: 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

TempFolder::TempFolder() {
    char tmpl[] = "/tmp/fireteam-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's, hence the writable array; if it fails, path
    // stays empty and the destructor removes nothing.
    if (mkdtemp(tmpl)) path = tmpl;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code form reports a failed removal in ec, which is ignored, instead of throwing
    // from a destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

WorldServices Services(uint64_t seed, int coins, ProfileService profile) {
    WorldServices s;
    s.profile = profile ? std::move(profile) : ProfileService(std::make_shared<MemoryProfileStore>());
    // Zero leaves a given profile's coins as they are; any other amount overwrites them.
    if (coins) s.profile->SetInt(keys::Coins, coins);
    s.analytics = std::make_shared<RecordingAnalytics>();
    s.clock = std::make_shared<FixedClock>();
    s.seed = seed;
    return s;
}

std::unique_ptr<World> EnterGameplay(benchmark::State& state, uint64_t seed, app::ScreenPilot::Goal goal, int coins,
                                     ProfileService profile) {
    auto world = std::make_unique<World>(Services(seed, coins, std::move(profile)));
    content::RegisterScenes(*world);
    world->LoadScene(content::kSplashScene);
    std::string why;
    if (!app::ScreenPilot::PassScreens(*world, std::move(goal), why)) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return world;
}

}  // namespace ft::bench
