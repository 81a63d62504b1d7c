// fireteam: the program. Headless commands run the game at a fixed 1/60 s step and print a
// readable transcript.
#include <csignal>

#include "app/Cli.h"

int main(int argc, char** argv) {
    // A file-size limit is a write error the profile reports, not a signal that ends the game.
    std::signal(SIGXFSZ, SIG_IGN);
    return ft::app::RunCli(argc, argv);
}
