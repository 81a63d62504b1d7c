// The installed game: `cmake --install` into a fresh prefix gives a program that runs from
// anywhere, finds its own installed assets, and ships desktop files the validators accept.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/ProgramRun.h"

namespace ft::test {
namespace {

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

TEST(InstallTest, TheInstalledGameRunsFromOutsideTheTreeAndItsDesktopFilesValidate) {
    char tmpl[] = "/tmp/fireteam-install-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, prefix = dir + "/prefix";
    ProgramRun r =
        RunCommand(std::string(FIRETEAM_CMAKE) + " --install " + FIRETEAM_BINARY_DIR + " --prefix " + prefix + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;

    const std::string id = "org.fireteam.Fireteam";
    const std::string files[] = {
        "bin/fireteam",
        "share/applications/" + id + ".desktop",
        "share/metainfo/" + id + ".metainfo.xml",
        "share/man/man6/fireteam.6",
        "share/icons/hicolor/scalable/apps/" + id + ".svg",
        "share/icons/hicolor/48x48/apps/" + id + ".png",
        "share/icons/hicolor/256x256/apps/" + id + ".png",
        "share/fireteam/assets/models/crate.glb",
    };
    for (const auto& f : files) EXPECT_TRUE(IsFile(prefix + "/" + f)) << f;

    // From a folder with no source tree in sight, with no say from the environment on where the assets are.
    const std::string run = "cd " + dir + " && env -u FIRETEAM_ASSETS FIRETEAM_CACHE_DIR= " + prefix + "/bin/fireteam ";
    r = RunCommand(run + "--help 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("usage: fireteam COMMAND"), std::string::npos) << r.out;
    r = RunCommand(run + "--version 2>&1");
    EXPECT_NE(r.out.find("assets: " + prefix + "/bin/../share/fireteam/assets\n"), std::string::npos) << r.out;
    r = RunCommand(run + "autoplay --level 1 --profile :memory: --quiet 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("result: won"), std::string::npos) << r.out;

    r = RunCommand("desktop-file-validate " + prefix + "/share/applications/" + id + ".desktop 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    r = RunCommand("appstreamcli validate --no-net " + prefix + "/share/metainfo/" + id + ".metainfo.xml 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    RunCommand("rm -rf " + dir);
}

}  // namespace
}  // namespace ft::test
