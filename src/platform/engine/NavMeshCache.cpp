/*
 * Stores built Detour meshes in files and hands one back only after every layer of it has been
 * checked. Load works from the outside in: file type and size, header, the two payload checksums,
 * the inputs byte for byte, and last the mesh's own indices through SoundDetourData. Save writes
 * the same layout, header then inputs then mesh data, so the two must change together. They share
 * no state but the directory and file name, and report failure through a return value and a reason
 * string, never by throwing one of their own.
 */
#include "platform/engine/NavMeshCache.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ft::navcache {

namespace {

constexpr char kMagic[8] = {'F', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
// Load refuses a file with another number here, so a change to FileHeader or to the order of what
// follows it needs a new one.
constexpr uint32_t kFormat = 1;  // of this file's layout
// 268,435,456 bytes. Load tests the file's size against it before allocating, so a huge file costs
// no memory.
constexpr uint64_t kMaxFile = 256ull << 20;  // far beyond any level's mesh: a bigger file is no mesh of ours

struct FileHeader {
    char magic[8];
    uint32_t format;
    uint32_t detourVersion;
    uint64_t key;
    uint64_t inputSize;
    uint64_t dataSize;
    uint64_t inputSum;
    uint64_t dataSum;
    uint64_t headerSum;  // of the fields above
};
static_assert(sizeof(FileHeader) == 64, "the header is read and written as it lies in memory");

// Folds the bytes in one at a time, so their order matters as well as their values. With n of 0 it
// returns h without touching data, which lets an empty vector's null pointer through.
uint64_t Sum(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Covers the first 56 of the 64 bytes. The sum cannot include itself, so Save must fill every
// other field before calling this.
uint64_t HeaderSum(const FileHeader& h) { return Sum(&h, offsetof(FileHeader, headerSum)); }

std::string Errno() { return std::strerror(errno); }

// Reads all of fd (at most `limit` bytes); false on a read error.
bool ReadAll(int fd, std::vector<unsigned char>& out, size_t size) {
    out.resize(size);
    size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, out.data() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 is end of file: the file became shorter after its size was taken, and a
        // partial buffer must not pass as whole.
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // Treating 0 as failure keeps the loop from spinning without progress; a short write
        // merely goes round again for the rest.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes dir and any missing parents, each private to the user as a cache should be.
bool MakeDirs(const std::string& dir, std::string& why) {
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        why = dir + " is not a directory";
        return false;
    }
    size_t slash = dir.find_last_of('/');
    // Recurses until it meets a directory that exists, then creates downwards. With only /a
    // present, /a/b/c recurses to /a, makes /a/b, then /a/b/c. The slash > 0 test stops it at the
    // root.
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash), why)) return false;
    // EEXIST counts as success because another process may have made the directory since the stat
    // above.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        why = "cannot make " + dir + ": " + Errno();
        return false;
    }
    return true;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8. Detour pads each section of a tile this
// way.
size_t Align4(size_t n) { return (n + 3) & ~size_t{3}; }

}  // namespace

std::string DefaultDir() {
    if (const char* own = std::getenv("FIRETEAM_CACHE_DIR")) return own;  // empty: off
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/fireteam";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.cache/fireteam";
    return {};
}

std::string PathFor(const std::string& dir, uint64_t key) {
    // The name takes 29 characters and a terminator. The key is zero-padded, so 255 ends in
    // 00000000000000ff.bin and every name has the same length.
    char name[40];
    std::snprintf(name, sizeof name, "/navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return dir + name;
}

bool SoundDetourData(const unsigned char* data, size_t size, std::string& why) {
    if (size < sizeof(dtMeshHeader)) {
        why = "the mesh data is shorter than its header";
        return false;
    }
    dtMeshHeader h;
    // Copied out, not cast, because the data may start at any address: in Load it follows inputs
    // of arbitrary length. The structs below are copied for the same reason.
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
        why = "the mesh data is not of this Detour version";
        return false;
    }
    // The order matters: offMeshBase is known to be at most polyCount before it is subtracted from
    // it. The 0xffff limits match the 16-bit indices polygons use for corners and neighbours.
    if (h.polyCount <= 0 || h.vertCount <= 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
        h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0 || h.offMeshBase < 0 ||
        h.detailMeshCount > h.polyCount || h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase ||
        h.polyCount > 0xffff || h.vertCount > 0xffff) {
        why = "the mesh header's counts are out of range";
        return false;
    }
    bool finite = std::isfinite(h.walkableHeight) && std::isfinite(h.walkableRadius) && std::isfinite(h.walkableClimb) &&
                  std::isfinite(h.bvQuantFactor);
    for (int i = 0; i < 3; ++i)
        finite = finite && std::isfinite(h.bmin[i]) && std::isfinite(h.bmax[i]) && h.bmin[i] <= h.bmax[i];
    if (!finite) {
        why = "the mesh's sizes are not numbers";
        return false;
    }
    auto n = [](int count) { return static_cast<size_t>(count); };
    // Walks the sections in the order Detour lays them out, each offset being the previous one
    // plus its padded size. Four vertices, for example, put the polygons 48 bytes after offVerts.
    const size_t offVerts = Align4(sizeof(dtMeshHeader));
    const size_t offPolys = offVerts + Align4(sizeof(float) * 3 * n(h.vertCount));
    const size_t offLinks = offPolys + Align4(sizeof(dtPoly) * n(h.polyCount));
    const size_t offDetail = offLinks + Align4(sizeof(dtLink) * n(h.maxLinkCount));
    const size_t offDetailVerts = offDetail + Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount));
    const size_t offDetailTris = offDetailVerts + Align4(sizeof(float) * 3 * n(h.detailVertCount));
    const size_t offBv = offDetailTris + Align4(4 * n(h.detailTriCount));
    const size_t offOffMesh = offBv + Align4(sizeof(dtBVNode) * n(h.bvNodeCount));
    const size_t end = offOffMesh + Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    // Demanding an exact match proves that every section lies inside the buffer, so the loops
    // below can index by count without further bounds checks.
    if (end != size) {
        why = "the mesh data's size does not match its counts";
        return false;
    }
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, data + offPolys + sizeof(dtPoly) * n(i), sizeof p);
        // Two corners are enough because Detour stores an off-mesh connection as a two-vertex
        // polygon.
        bool ok = p.vertCount >= 2 && p.vertCount <= DT_VERTS_PER_POLYGON;
        for (int j = 0; ok && j < p.vertCount; ++j) {
            ok = p.verts[j] < h.vertCount;
            const unsigned short nei = p.neis[j];
            // Neighbours are stored one-based, with 0 for none: a value of 3 means polygon 2 and
            // needs at least three polygons. Values with DT_EXT_LINK mark a tile border and are
            // not indices.
            if (ok && nei != 0 && !(nei & DT_EXT_LINK)) ok = nei - 1 < h.polyCount;
        }
        if (ok && i < h.detailMeshCount) {
            dtPolyDetail d;
            std::memcpy(&d, data + offDetail + sizeof(dtPolyDetail) * n(i), sizeof d);
            // Summed in 64 bits, since a 32-bit base near its maximum plus a count could wrap to a
            // small number and pass.
            ok = static_cast<uint64_t>(d.vertBase) + d.vertCount <= n(h.detailVertCount) &&
                 static_cast<uint64_t>(d.triBase) + d.triCount <= n(h.detailTriCount);
            for (int t = 0; ok && t < d.triCount; ++t) {
                const unsigned char* tri = data + offDetailTris + 4 * (n(d.triBase) + n(t));
                // Indices below p.vertCount name the polygon's own corners and the rest its detail
                // vertices, so 4 corners and 2 detail vertices allow 0 to 5. The fourth byte holds
                // flags and is not an index.
                for (int k = 0; ok && k < 3; ++k) ok = tri[k] < p.vertCount + d.vertCount;
            }
        }
        if (!ok) {
            why = "polygon " + std::to_string(i) + " points outside the mesh";
            return false;
        }
    }
    // A skip may land exactly one past the last node, which ends the walk. Among 7 nodes, node 3
    // may hold -4 (3 + 4 = 7) but not -5.
    for (int i = 0; i < h.bvNodeCount; ++i) {
        dtBVNode node;
        std::memcpy(&node, data + offBv + sizeof(dtBVNode) * n(i), sizeof node);
        // A leaf names a polygon; an inner node the count of nodes to skip past its subtree.
        if (node.i >= 0 ? node.i >= h.polyCount : static_cast<int64_t>(i) - node.i > h.bvNodeCount) {
            why = "the mesh's search tree points outside it";
            return false;
        }
    }
    for (int i = 0; i < h.offMeshConCount; ++i) {
        dtOffMeshConnection c;
        std::memcpy(&c, data + offOffMesh + sizeof(dtOffMeshConnection) * n(i), sizeof c);
        if (c.poly >= static_cast<unsigned>(h.polyCount)) {
            why = "a link of the mesh points outside it";
            return false;
        }
    }
    return true;
}

Found Load(const std::string& dir, uint64_t key, const std::vector<unsigned char>& inputs, std::vector<unsigned char>& data,
           std::string& why) {
    // Cleared first and filled only at the very end, so data is empty on any result but Loaded.
    data.clear();
    if (dir.empty()) return Found::None;
    const std::string path = PathFor(dir, key);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        // A missing file or directory is the ordinary first run, so it gives no reason; other open
        // errors, such as a symbolic link refused by O_NOFOLLOW, do.
        if (errno == ENOENT || errno == ENOTDIR) return Found::None;
        why = "cannot open it: " + Errno();
        return Found::Refused;
    }
    struct stat st {};
    std::vector<unsigned char> file;
    bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= kMaxFile &&
                ReadAll(fd, file, static_cast<size_t>(st.st_size));
    close(fd);
    if (!read) {
        why = S_ISREG(st.st_mode) ? "it cannot be read whole (or is too large to be a mesh)" : "it is not a plain file";
        return Found::Refused;
    }
    FileHeader h;
    if (file.size() < sizeof h) {
        why = "it is truncated (" + std::to_string(file.size()) + " bytes)";
        return Found::Refused;
    }
    std::memcpy(&h, file.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "it is not a navigation mesh file";
        return Found::Refused;
    }
    // Checked before any other field is used, so a flipped bit is reported as damage and not as a
    // different version or key.
    if (h.headerSum != HeaderSum(h)) {
        why = "its header is damaged";
        return Found::Refused;
    }
    if (h.format != kFormat || h.detourVersion != static_cast<uint32_t>(DT_NAVMESH_VERSION)) {
        why = "it was written by another version (format " + std::to_string(h.format) + ")";
        return Found::Refused;
    }
    if (h.key != key || h.inputSize != inputs.size()) {
        why = "it was made from other geometry or settings";
        return Found::Refused;
    }
    // inputSize already equals inputs.size() and dataSize is capped first, so the sum cannot wrap
    // round to match the file's size.
    if (h.dataSize > kMaxFile || file.size() != sizeof h + h.inputSize + h.dataSize) {
        why = "it is truncated or too long (" + std::to_string(file.size()) + " bytes, its header says " +
              std::to_string(sizeof h + h.inputSize + h.dataSize) + ")";
        return Found::Refused;
    }
    const unsigned char* storedInputs = file.data() + sizeof h;
    const unsigned char* storedData = storedInputs + h.inputSize;
    if (Sum(storedInputs, h.inputSize) != h.inputSum || Sum(storedData, h.dataSize) != h.dataSum) {
        why = "its contents are damaged (checksum)";
        return Found::Refused;
    }
    // The key and checksum are only hashes; this comparison is what proves the mesh belongs to
    // these inputs.
    if (!inputs.empty() && std::memcmp(storedInputs, inputs.data(), inputs.size()) != 0) {
        why = "it was made from other geometry or settings";
        return Found::Refused;
    }
    if (!SoundDetourData(storedData, h.dataSize, why)) return Found::Refused;
    data.assign(storedData, storedData + h.dataSize);
    return Found::Loaded;
}

bool Save(const std::string& dir, uint64_t key, const std::vector<unsigned char>& inputs,
          const std::vector<unsigned char>& data, std::string& why) {
    // A cache that is off is not a failure, so the caller gets true although nothing is stored.
    if (dir.empty()) return true;
    if (!MakeDirs(dir, why)) return false;
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.detourVersion = static_cast<uint32_t>(DT_NAVMESH_VERSION);
    h.key = key;
    h.inputSize = inputs.size();
    h.dataSize = data.size();
    h.inputSum = Sum(inputs.data(), inputs.size());
    h.dataSum = Sum(data.data(), data.size());
    h.headerSum = HeaderSum(h);

    // A name of this process's own, made fresh (never an existing file or link), then renamed
    // over the real one: a reader, or a second game running, sees the old file or the new one.
    static std::atomic<unsigned> counter{0};
    const std::string path = PathFor(dir, key);
    // The process id separates running games and the atomic counter separates saves within one.
    // The name stays in the same directory, since rename cannot cross file systems.
    const std::string temp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot create " + temp + ": " + Errno();
        return false;
    }
    bool ok =
        WriteAll(fd, &h, sizeof h) && WriteAll(fd, inputs.data(), inputs.size()) && WriteAll(fd, data.data(), data.size());
    if (!ok) why = "cannot write " + temp + ": " + Errno();
    // close comes first in the test so that it always runs, and it can report a delayed write
    // error. An earlier reason in why is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        why = "cannot write " + temp + ": " + Errno();
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = "cannot put " + path + " in place: " + Errno();
    }
    // Reached only after this call created the temporary file, so it never removes one belonging
    // to another save.
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace ft::navcache
