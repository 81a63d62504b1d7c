// Renders the guns' icons into assets/icons (or the folder named): run it on a display after
// changing a gun's model, and commit the pictures. The game itself only reads the files.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/GunIcons.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "assets/icons";
    std::vector<std::string> written;
    std::string error;
    const bool ok = ft::window::RenderGunIcons(dir, 256, 128, written, error);
    for (const auto& f : written) std::printf("%s\n", f.c_str());
    if (!ok) std::fprintf(stderr, "gun icons: %s\n", error.c_str());
    return ok ? 0 : 1;
}
