// Where the game's asset files (models, textures) live. One place decides it, so an installed
// game, a build tree and a test all find the same files.
#pragma once
#include <string>

namespace ft::window {

// The assets folder: $FIRETEAM_ASSETS when set, else `../share/fireteam/assets` beside the
// executable (an installed layout) when it exists, else the source tree's assets/.
std::string AssetsDir();
// A file under the assets folder, e.g. AssetPath("models/crate.glb").
std::string AssetPath(const std::string& relative);

}  // namespace ft::window
