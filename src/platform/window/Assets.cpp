/*
 * Builds asset paths from an environment override, an installed folder found relative to the
 * running executable, or a fallback folder, in that order.
 */
#include "platform/window/Assets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace ft::window {

namespace {
#ifdef FIRETEAM_INSTALLED_ASSETS
constexpr const char* kInstalled = FIRETEAM_INSTALLED_ASSETS;  // from the program's folder, as installed
#else
constexpr const char* kInstalled = "../share/fireteam/assets";
#endif

bool IsDir(const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableDir() {
    char buf[4096];
    // readlink adds no terminating zero, so the string is built from the returned length; an error
    // yields an empty folder, which skips the installed layout.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}
}  // namespace

std::string AssetsDir() {
    // The variable is read on every call and counts as unset when empty, while the folder search
    // below runs once and keeps its answer.
    if (const char* env = std::getenv("FIRETEAM_ASSETS"); env && *env) return env;
    static const std::string found = [] {
        const std::string exe = ExecutableDir();
        if (!exe.empty() && IsDir(exe + "/" + kInstalled)) return exe + "/" + kInstalled;
#ifdef FIRETEAM_SOURCE_ASSETS
        return std::string(FIRETEAM_SOURCE_ASSETS);
#else
        return std::string("assets");
#endif
    }();
    return found;
}

std::string AssetPath(const std::string& relative) { return AssetsDir() + "/" + relative; }

}  // namespace ft::window
