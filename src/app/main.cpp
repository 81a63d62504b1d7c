// fireteam: the program. Headless commands run the game at a fixed 1/60 s step and print a
// readable transcript.
#include "app/Cli.h"

int main(int argc, char** argv) { return ft::app::RunCli(argc, argv); }
