// The README's two commands share build/release: whichever runs first, the test run after it
// must find and run every test, and a run that finds none must fail rather than pass.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProgramRun.h"

namespace ft::test {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SetupTest, ATestRunThatFindsNoTestsFails) {
    std::string binary = FIRETEAM_BINARY_DIR;
    std::string preset = binary.substr(binary.find_last_of('/') + 1);  // build/<preset>
    std::string cmd = "cd '" FIRETEAM_SOURCE_DIR "' && ctest --preset " + preset + " -R '^NoSuchTestAnywhere$' 2>&1";
    const ProgramRun r = RunCommand(cmd);
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("No tests were found"), std::string::npos) << r.out;
}

TEST(SetupTest, TheRunScriptLeavesTheSharedBuildWithItsTests) {
    const std::string run = ReadFile(FIRETEAM_SOURCE_DIR "/scripts/run.sh");
    const std::string test = ReadFile(FIRETEAM_SOURCE_DIR "/scripts/test.sh");
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.find("FIRETEAM_TESTS=OFF"), std::string::npos);
    EXPECT_NE(run.find("--preset release -DFIRETEAM_TESTS=ON"), std::string::npos);
    EXPECT_NE(test.find("-DFIRETEAM_TESTS=ON"), std::string::npos);  // a cached OFF is overridden
}

}  // namespace
}  // namespace ft::test
