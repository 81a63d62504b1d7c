// NavMeshCache: finished navigation meshes kept on disk between runs, so a level's mesh is
// built once per machine instead of once per run.
//
// One file per mesh, named by the hash of what it was built from, in the user's cache
// directory. A file holds a header (magic, format version, the build inputs' size, the data's
// size, checksums), the build inputs themselves (settings and triangles, compared byte for byte,
// so a hash collision can never hand out the wrong level's mesh) and the Detour data. Anything
// that does not check out is refused with the reason, and the caller rebuilds and rewrites it.
// Files are written to a private temporary name and renamed into place, so a reader sees a
// whole file or none.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ft::navcache {

// Where the program keeps its meshes: $FIRETEAM_CACHE_DIR when set (empty turns the cache
// off), else $XDG_CACHE_HOME/fireteam when that is absolute, else $HOME/.cache/fireteam; empty
// (off) when none of them says.
std::string DefaultDir();

// The file for a mesh of this key in `dir`.
std::string PathFor(const std::string& dir, uint64_t key);

enum class Found { None, Loaded, Refused };
// The mesh data stored for `key` and exactly these inputs. None: no file (not a fault).
// Refused: a file that is not a sound mesh for them; `why` says what was wrong.
Found Load(const std::string& dir, uint64_t key, const std::vector<unsigned char>& inputs, std::vector<unsigned char>& data,
           std::string& why);

// Stores the data for `key` and the inputs (the directory is made if missing, private to the
// user). False with `why` when it could not be written; nothing half-written is left behind.
bool Save(const std::string& dir, uint64_t key, const std::vector<unsigned char>& inputs,
          const std::vector<unsigned char>& data, std::string& why);

// Whether `data` is laid out as one Detour tile of this Detour version: header, counts and
// every section inside the buffer, polygon corners and detail ranges inside their arrays.
bool SoundDetourData(const unsigned char* data, size_t size, std::string& why);

}  // namespace ft::navcache
