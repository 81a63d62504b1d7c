// Runs commands as a player's shell would, for the tests that drive the real program.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace ft::test {

struct ProgramRun {
    int status = -1;  // exit status; -1 if it could not start or did not exit
    std::string out;  // everything it wrote
};

// Runs `cmd` through the shell and collects its standard output.
inline ProgramRun RunCommand(const std::string& cmd) {
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Runs the built `fireteam` with `args`, its errors mixed into its output.
inline ProgramRun Fireteam(const std::string& args) {
    return RunCommand(std::string(FIRETEAM_BINARY_DIR) + "/fireteam " + args + " 2>&1");
}

}  // namespace ft::test
