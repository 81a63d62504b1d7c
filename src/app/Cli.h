// The fireteam command line: parses arguments and runs the headless commands.
#pragma once

namespace ft::app {
int RunCli(int argc, char** argv);
// The program's version, as the build names it ("0.9.0").
const char* Version();
}  // namespace ft::app
