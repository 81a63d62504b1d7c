/*
 * Checks that a navigation mesh built by one run is kept on disk, and that a later run takes it
 * over only when it fits the level and is whole. ProgramRun stands for one start of the program:
 * its constructor lays out the level, points the mesh system at a directory and waits for the
 * mesh, after which the build and load counters tell which way the mesh came. The tests chain
 * several such runs over one temporary directory, with a parameterised one spoiling the file
 * between two runs. Two further checks call the layout check and the choice of the default
 * directory directly.
 */
#include "platform/engine/NavMeshCache.h"

#include <DetourNavMesh.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "TestWorld.h"
#include "content/SceneKit.h"
#include "platform/engine/NavMesh.h"
#include "platform/store/StoreTestSupport.h"

namespace ft {
namespace {

using test::ReadFile;
using test::TempDirectory;
using test::WriteFile;

// One run of the program on a small level: ground, a block and a wall from the scene kit, its
// meshes kept in `dir`.
struct ProgramRun {
    test::TestServices services;
    // Made from `services`, so it has to stay declared below it; members are destroyed in reverse
    // order, so the world also goes before the services it was made from.
    World world{services.Make()};
    explicit ProgramRun(const std::string& dir, float wallX = 6) {
        content::SolidBox(world, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        content::SolidBox(world, "Block", {-8, 1.5f, 4}, {4, 3, 4});
        content::SolidBox(world, "Wall", {wallX, 1.5f, -5}, {1, 3, 14});
        // The directory is set before the first tick and before Ready(), since by the end of this
        // constructor the mesh has been built or loaded and the counters are settled.
        nav().cacheDir = dir;
        world.TickFrames(1);
        nav().Ready();
    }
    NavMesh& nav() { return world.System<NavMesh>(); }
    // Copies the raw bytes of tile 0, so that the meshes of two runs can be compared byte for byte
    // even after one of the runs has gone.
    std::string Data() const {
        const dtMeshTile* tile = world.TryGetSystem<NavMesh>()->detourMesh()->getTile(0);
        return {reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize)};
    }
    // The straight line crosses x 5.5 at z 2.08, just past the end of the default wall at z 2.
    // With the wall at x 2 it crosses at z -0.83, in the middle of the wall, so the two levels
    // cannot share a path.
    std::vector<Vector3> Path() {
        std::vector<Vector3> corners;
        nav().CalculatePath({-15, 0, -15}, {15, 0, 10}, corners);
        return corners;
    }
};

std::string MeshFile(const TempDirectory& dir, const ProgramRun& run) {
    return navcache::PathFor(dir.Path(), run.world.TryGetSystem<NavMesh>()->geometryHash());
}

TEST(NavMeshCache, ARunKeepsItsMeshAndTheNextRunLoadsTheSameMesh) {
    TempDirectory dir;
    const std::string cache = dir.File("home/.cache/fireteam");  // made, parents and all
    ProgramRun first(cache);
    EXPECT_EQ(first.nav().buildCount(), 1);
    EXPECT_EQ(first.nav().fileLoadCount(), 0);
    const std::string file = navcache::PathFor(cache, first.nav().geometryHash());
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masking with 0777 leaves only the permission bits, as st_mode carries the file type too.
    struct stat st {};
    ASSERT_EQ(stat(cache.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the cache is private to the user";
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), {}), 1) << "no temporary file is left behind";

    ProgramRun second(cache);
    EXPECT_EQ(second.nav().buildCount(), 0);
    EXPECT_EQ(second.nav().fileLoadCount(), 1);
    EXPECT_EQ(second.Data(), first.Data());
    EXPECT_FALSE(second.Path().empty());
    EXPECT_EQ(second.Path(), first.Path());
    // A load that succeeds logs nothing; the damaged-file test relies on the same silence for its
    // last run.
    EXPECT_FALSE(second.services.log->Contains("NavMesh"));

    ProgramRun moved(cache, 2);  // other geometry: its own mesh, its own file
    EXPECT_EQ(moved.nav().buildCount(), 1);
    EXPECT_NE(moved.Path(), first.Path());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache), {}), 2);
}

// Has to give the same sum as the header check of the cache, otherwise the case with format 9
// would be refused as damaged before its version is looked at. The cast to unsigned keeps bytes
// from 0x80 up from being sign-extended into the upper bits.
uint64_t Fnv(const std::string& bytes, size_t from, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = from; i < from + n; ++i) {
        h ^= static_cast<unsigned char>(bytes[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// A file that is not this mesh is never handed to Detour: it is named in the log with why,
// the mesh is built, and the file is written anew for the next run.
struct DamagedFile {
    const char* name;
    std::function<void(const std::string& file, const TempDirectory& dir)> damage;
    const char* why;
};

// The whole file goes through a string, so an edit may change its length as well as its bytes.
void Edit(const std::string& file, const std::function<void(std::string&)>& edit) {
    std::string bytes = ReadFile(file);
    edit(bytes);
    WriteFile(file, bytes);
}

// Each `why` is a piece of the logged reason, which pins the check that caught the damage and not
// just the refusal. The flipped header byte 20 lies within the 56 bytes that the header's sum
// covers, while the byte 9 from the end lies in the mesh data, so the two are caught by different
// sums.
const DamagedFile kDamaged[] = {
    {"Empty", [](const std::string& f, const TempDirectory&) { WriteFile(f, ""); }, "truncated (0 bytes)"},
    {"CutInTheHeader", [](const std::string& f, const TempDirectory&) { Edit(f, [](std::string& b) { b.resize(40); }); },
     "truncated (40 bytes)"},
    {"CutInTheData",
     [](const std::string& f, const TempDirectory&) { Edit(f, [](std::string& b) { b.resize(b.size() - 100); }); },
     "truncated or too long"},
    {"LongerThanItSays", [](const std::string& f, const TempDirectory&) { Edit(f, [](std::string& b) { b += "tail"; }); },
     "truncated or too long"},
    {"AByteFlippedInTheData",
     [](const std::string& f, const TempDirectory&) { Edit(f, [](std::string& b) { b[b.size() - 9] ^= 0x5a; }); }, "checksum"},
    {"ATextFile", [](const std::string& f, const TempDirectory&) { WriteFile(f, std::string(200, 'x')); },
     "not a navigation mesh file"},
    {"HeaderDamaged", [](const std::string& f, const TempDirectory&) { Edit(f, [](std::string& b) { b[20] ^= 1; }); },
     "header is damaged"},
    {"FromAnotherVersion",  // format 9, with a header that checks out
     [](const std::string& f, const TempDirectory&) {
         Edit(f, [](std::string& b) {
             b[8] = 9;
             // Taken after the version byte is changed, because byte 8 is among bytes 0 to 55 that
             // are summed; the result goes into bytes 56 to 63.
             const uint64_t sum = Fnv(b, 0, 56);
             std::memcpy(&b[56], &sum, sizeof sum);
         });
     },
     "another version (format 9)"},
    {"AnotherLevelsMeshUnderThisName",
     [](const std::string& f, const TempDirectory& dir) {
         // A complete file from a level with its wall at x 2. Its sums hold, so only the geometry
         // recorded inside it can give it away. The constructor has written it by the time it is
         // read below.
         ProgramRun other(dir.File("elsewhere"), 2);
         WriteFile(f, ReadFile(navcache::PathFor(dir.File("elsewhere"), other.nav().geometryHash())));
     },
     "other geometry or settings"},
    {"ALinkInItsPlace",  // followed, it would read (and the rename would write) someone else's file
     [](const std::string& f, const TempDirectory& dir) {
         WriteFile(dir.File("target"), "not ours");
         // The link can only be made once the name is free, as create_symlink fails on an existing
         // file.
         std::filesystem::remove(f);
         std::filesystem::create_symlink(dir.File("target"), f);
     },
     "cannot open it"},
};

class NavMeshCacheDamaged : public testing::TestWithParam<DamagedFile> {};

TEST_P(NavMeshCacheDamaged, IsRefusedWithAReasonThenBuiltAndWrittenAgain) {
    TempDirectory dir;
    std::string file, good;
    {
        // The first run lives only in this block and is gone before its file is spoilt; the file's
        // name and the good bytes are kept for later.
        ProgramRun first(dir.Path());
        file = MeshFile(dir, first);
        good = first.Data();
    }
    GetParam().damage(file, dir);

    ProgramRun damaged(dir.Path());
    EXPECT_EQ(damaged.nav().buildCount(), 1);
    EXPECT_EQ(damaged.nav().fileLoadCount(), 0);
    EXPECT_EQ(damaged.Data(), good);
    EXPECT_TRUE(damaged.services.log->Contains("NavMesh: the kept mesh " + file + " is unusable ("));
    EXPECT_TRUE(damaged.services.log->Contains(GetParam().why));
    // Only the link case creates the target. Its text must survive, and the new file must have
    // replaced the link itself instead of being written through it.
    if (std::filesystem::exists(dir.File("target"))) {
        EXPECT_EQ(ReadFile(dir.File("target")), "not ours");
        EXPECT_FALSE(std::filesystem::is_symlink(file));
    }

    // A third run loads without a word, which proves that the run before it not only built the
    // mesh but also replaced the bad file.
    ProgramRun after(dir.Path());
    EXPECT_EQ(after.nav().buildCount(), 0);
    EXPECT_EQ(after.nav().fileLoadCount(), 1);
    EXPECT_FALSE(after.services.log->Contains("NavMesh"));
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, NavMeshCacheDamaged, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<DamagedFile>& i) { return std::string(i.param.name); });

// Mesh data whose checksums were made to match after it was spoilt: the layout check is what
// stands between it and Detour.
TEST(NavMeshCache, DetourDataIsCheckedSectionBySection) {
    TempDirectory dir;
    ProgramRun run(dir.Path());
    const std::string good = run.Data();
    std::string why;
    EXPECT_TRUE(navcache::SoundDetourData(reinterpret_cast<const unsigned char*>(good.data()), good.size(), why)) << why;

    dtMeshHeader h;
    std::memcpy(&h, good.data(), sizeof h);
    // Polygons follow the header and the vertices, each section rounded up to a multiple of four.
    // A vertex is three floats, so 10 vertices put the polygons 120 bytes after the rounded
    // header.
    const size_t polys = ((sizeof(dtMeshHeader) + 3) & ~size_t{3}) + ((12 * static_cast<size_t>(h.vertCount) + 3) & ~size_t{3});
    struct Spoilt {
        const char* what;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {"short", [](std::string& d) { d.resize(sizeof(dtMeshHeader) - 1); }},
        {"wrong magic", [](std::string& d) { d[0] ^= 1; }},
        {"one polygon more than there is room for",
         [](std::string& d) {
             // Structures are copied out and back with memcpy, so no object is read in place from
             // the bytes of a string.
             dtMeshHeader x;
             std::memcpy(&x, d.data(), sizeof x);
             ++x.polyCount;
             std::memcpy(d.data(), &x, sizeof x);
         }},
        {"a corner past the vertices",
         [&](std::string& d) {
             dtPoly p;
             std::memcpy(&p, &d[polys], sizeof p);
             // Corners count from 0 to vertCount - 1, which makes vertCount itself the first bad
             // value.
             p.verts[1] = static_cast<unsigned short>(h.vertCount);
             std::memcpy(&d[polys], &p, sizeof p);
         }},
        {"a neighbour past the polygons",
         [&](std::string& d) {
             dtPoly p;
             std::memcpy(&p, &d[polys], sizeof p);
             // Detour keeps a neighbour as its index plus one, with 0 for none, so polyCount is
             // still good and polyCount + 1 is the first value past the end.
             p.neis[0] = static_cast<unsigned short>(h.polyCount + 1);
             std::memcpy(&d[polys], &p, sizeof p);
         }},
    };
    for (const auto& c : cases) {
        std::string bad = good;
        c.spoil(bad);
        EXPECT_FALSE(navcache::SoundDetourData(reinterpret_cast<const unsigned char*>(bad.data()), bad.size(), why)) << c.what;
    }
}

TEST(NavMeshCache, ACacheThatCannotBeWrittenIsSaidOnceAndPlayGoesOn) {
    TempDirectory dir;
    // A plain file stands where a directory is needed, so the cache directory below it cannot be
    // made.
    WriteFile(dir.File("file"), "in the way");
    ProgramRun run(dir.File("file/fireteam"));
    EXPECT_EQ(run.nav().buildCount(), 1);
    EXPECT_FALSE(run.Path().empty());
    EXPECT_EQ(run.services.log->Count("NavMesh: cannot keep the mesh for the next run"), 1);
    // The new box changes the geometry and forces a second build, and with it a second failed
    // attempt to keep the mesh. The count staying at 1 shows that the message is not repeated.
    content::SolidBox(run.world, "Crate", {0, 0.5f, 8}, {1, 1, 1});
    run.world.TickFrames(1);
    run.nav().Ready();
    EXPECT_EQ(run.nav().buildCount(), 2);
    EXPECT_EQ(run.services.log->Count("NavMesh: cannot keep the mesh"), 1);
}

TEST(NavMeshCache, WithoutADirectoryNothingIsWritten) {
    TempDirectory dir;
    {
        ProgramRun run("");
        EXPECT_EQ(run.nav().buildCount(), 1);
    }
    // The second run has to build as well: had the first left a mesh anywhere it could be found,
    // this one would have loaded it.
    ProgramRun again("");
    EXPECT_EQ(again.nav().buildCount(), 1);
    EXPECT_EQ(again.nav().fileLoadCount(), 0);
}

TEST(NavMeshCache, TheDirectoryFollowsTheUsersCacheHomeAndCanBeSetOrTurnedOff) {
    struct Case {
        const char* own;
        const char* xdg;
        const char* home;
        std::string want;
    } cases[] = {
        {nullptr, "/x/cache", "/home/p", "/x/cache/fireteam"},
        {nullptr, "relative/cache", "/home/p", "/home/p/.cache/fireteam"},  // not absolute: ignored
        {nullptr, nullptr, "/home/p", "/home/p/.cache/fireteam"},
        {nullptr, nullptr, nullptr, ""},
        {"/elsewhere", "/x/cache", "/home/p", "/elsewhere"},
        {"", "/x/cache", "/home/p", ""},  // set empty: off
    };
    for (const auto& c : cases) {
        // All three variables are set or cleared for the length of one case, so the environment of
        // whoever runs the tests has no say. Null means not set, which the last row needs kept
        // apart from set but empty.
        test::ScopedEnv own("FIRETEAM_CACHE_DIR", c.own), xdg("XDG_CACHE_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(navcache::DefaultDir(), c.want) << (c.own ? c.own : "-") << " " << (c.xdg ? c.xdg : "-");
    }
}

}  // namespace
}  // namespace ft
