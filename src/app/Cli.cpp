#include "app/Cli.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Autoplay.h"
#include "content/DemoScene.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"

namespace ft::app {
namespace {

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "usage: fireteam COMMAND [options]\n"
                 "commands:\n"
                 "  autoplay [options]   play one mission headless with the autopilot (autoplay --help)\n"
                 "  demo [--seconds N]   run the engine demo scene headless and print what happens\n"
                 "  --help               show this text\n");
}

int RunDemo(int argc, char** argv) {
    float seconds = 6.0f;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtof(argv[++i], &end);
            if (!end || *end || seconds <= 0 || seconds > 3600) {
                std::fprintf(stderr, "fireteam: --seconds needs a number of seconds between 0 and 3600\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "fireteam: unknown option '%s' for demo (accepted: --seconds N)\n", a.c_str());
            return 2;
        }
    }
    WorldServices s;
    s.profile = std::make_shared<MemoryProfileStore>();
    s.analytics = std::make_shared<RecordingAnalytics>();
    s.clock = std::make_shared<FixedClock>();
    World world(s);
    content::RegisterDemoScene(world);
    world.LoadScene("Demo");
    auto t0 = std::chrono::steady_clock::now();
    size_t printed = 0;
    int frames = static_cast<int>(seconds * 60.0f);
    std::printf("scene: Demo, %d frames at 1/60 s\n", frames);
    for (int f = 0; f < frames; ++f) {
        world.Tick(1.0f / 60.0f);
        auto& entries = world.log().Entries();
        for (; printed < entries.size(); ++printed) std::printf("  %s\n", entries[printed].text.c_str());
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("simulated %.2f s in %.3f s of wall-clock time\n", world.time().time, wall);
    return 0;
}

}  // namespace

int RunCli(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "help")) {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    std::string cmd = argv[1];
    if (cmd == "autoplay") return RunAutoplay(argc, argv, 2);
    if (cmd == "demo") return RunDemo(argc, argv);
    std::fprintf(stderr, "fireteam: unknown command '%s' (accepted: autoplay, demo, --help)\n", cmd.c_str());
    return 2;
}

}  // namespace ft::app
