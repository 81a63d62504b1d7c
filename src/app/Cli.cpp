/*
 * Picks the command from argv[1] and returns the exit status for the process. Most commands are
 * handed to their own runner, along with 2 as the index of the first argument to parse, since
 * argv[0] is the program and argv[1] the command. The demo runs here instead: it reads its options
 * through CliOptions, ticks a World at a fixed step and prints what the world logs. Input refused
 * here goes to stderr with status 2, while help, the version and a finished demo go to stdout with
 * status 0.
 */
#include "app/Cli.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Autoplay.h"
#include "app/CliEconomy.h"
#include "app/CliOptions.h"
#include "app/CliProfile.h"
#include "app/Play.h"
#include "app/ScriptRun.h"
#include "content/DemoScene.h"
#include "platform/engine/World.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/window/Assets.h"

namespace ft::app {

const char* Version() { return FIRETEAM_VERSION; }

namespace {

// A command is listed in three places that nothing ties together: this text, the dispatch in
// RunCli and RunCli's message for an unknown command.
void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "usage: fireteam COMMAND [options]\n"
                 "commands:\n"
                 "  autoplay [options]   play headless with the autopilot: the whole game from first launch, or the one\n"
                 "                       match --map, --level or --tdm names (autoplay --help)\n"
                 "  run SCRIPT [options] play a script headless from the consent screen (run --help)\n"
                 "  play [options]       play in a window, from the splash or straight into a mission (play --help)\n"
                 "  profile [--profile PATH] show | get KEY | set KEY VALUE | reset\n"
                 "                       show or change the saved profile (profile --help)\n"
                 "  economy              print the coin table and the story missions each gun takes to afford\n"
                 "  demo [--seconds S]   run the engine demo scene headless and print what happens\n"
                 "  --version            show the program's version and where it finds its assets\n"
                 "  --help               show this text\n");
}

int RunDemo(int argc, char** argv) {
    float seconds = 6.0f;
    CliOptions cli("demo", "runs the engine demo scene headless and prints what happens");
    // The upper bound also keeps the frame count small: 3600 s at 60 frames each is 216000, well
    // inside an int.
    cli.Seconds("--seconds", seconds, 1, 3600, "simulated seconds, 1 to 3600 (default 6)");
    std::string error;
    if (!cli.Parse(argc, argv, 2, error)) {
        std::fprintf(stderr, "fireteam demo: %s\n", error.c_str());
        return 2;
    }
    if (cli.HelpAsked()) {
        std::fputs(cli.Usage().c_str(), stdout);
        return 0;
    }
    WorldServices s;
    s.profile = std::make_shared<MemoryProfileStore>();
    s.analytics = std::make_shared<RecordingAnalytics>();
    s.clock = std::make_shared<FixedClock>();
    World world(s);
    // Registering comes first because LoadScene asks for the scene by name.
    content::RegisterDemoScene(world.scenes());
    world.LoadScene("Demo");
    auto t0 = std::chrono::steady_clock::now();
    // Kept across frames, so each log entry is printed once, right after the tick by which it
    // appeared. This relies on the log only growing.
    size_t printed = 0;
    // The cast drops a part frame: 2.51 s is 150.6 frames and runs 150.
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
    // Checked before argv[1] is read. Usage goes to stderr here because a missing command is an
    // error, not a request for help.
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        // Extra words are refused, not ignored, so `fireteam help play` returns 2.
        if (argc > 2) {
            std::fprintf(stderr,
                         "fireteam: unexpected argument '%s' after %s (for a command's options: fireteam COMMAND --help)\n",
                         argv[2], cmd.c_str());
            return 2;
        }
        PrintUsage(stdout);
        return 0;
    }
    if (cmd == "--version") {
        if (argc > 2) {
            std::fprintf(stderr, "fireteam: unexpected argument '%s' after --version\n", argv[2]);
            return 2;
        }
        std::printf("fireteam %s\nassets: %s\n", Version(), window::AssetsDir().c_str());
        return 0;
    }
    if (cmd == "autoplay") return RunAutoplay(argc, argv, 2);
    if (cmd == "play") return RunPlay(argc, argv, 2);
    if (cmd == "run") return RunScript(argc, argv, 2);
    if (cmd == "profile") return RunProfile(argc, argv, 2);
    if (cmd == "economy") return RunEconomy(argc, argv, 2);
    if (cmd == "demo") return RunDemo(argc, argv);
    std::fprintf(stderr,
                 "fireteam: unknown command '%s' (accepted: autoplay, run, play, profile, economy, demo, --version, --help)\n",
                 cmd.c_str());
    return 2;
}

}  // namespace ft::app
