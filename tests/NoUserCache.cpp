// The tests never read or write the player's own cache: worlds they make keep navigation meshes
// in memory, and so do the program's runs they start (they inherit this). A test of the cache
// on disk names a directory of its own.
#include <cstdlib>

namespace {
const bool kNoUserCache = [] { return setenv("FIRETEAM_CACHE_DIR", "", 1) == 0; }();
}  // namespace
