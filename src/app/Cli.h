// The fireteam command line: parses arguments and runs the headless commands.
#pragma once

namespace ft::app {
int RunCli(int argc, char** argv);
}
