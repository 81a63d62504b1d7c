// NavMesh: a world's navigation mesh and the crowd that walks on it.
//
// The mesh is built by Recast from the scene's static geometry (solid colliders without a rigid
// body, on `geometryLayers`) the first time something needs it after a scene was built, and
// again whenever that geometry changed. Each build is kept by a hash of its triangles and
// settings, so reloading a scene (or putting a crate back) loads the mesh instead of building
// it. Given a cacheDir, finished meshes are also kept on disk (NavMeshCache.h), so the next run
// of the program loads what this one built. Detour answers the queries; every NavMeshAgent is an agent of one Detour crowd
// (paths, separation, avoidance, anticipated turns), stepped once per frame after Update (a
// crowd of more than 64 agents every other frame, its agents walked along each step in shares).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

class dtNavMesh;

namespace ft {

class NavMeshAgent;
class World;

class NavMesh : public WorldSystem {
public:
    explicit NavMesh(World& world);
    ~NavMesh() override;

    // Settings for the next build; agent size is the soldiers'.
    float agentRadius = 0.5f;
    float agentHeight = 1.8f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.25f;  // half the agent radius
    float cellHeight = 0.0625f;  // a power of two, so heights on the grid are exact
    int geometryLayers = ~(1 << 2);  // layers whose static colliders make the ground and the walls
    // Where meshes are kept between runs: the world's cacheDir (the program gives it
    // navcache::DefaultDir()); empty keeps them in this process only.
    std::string cacheDir;

    // Builds (or loads from the cache) the mesh for the geometry there is now; false when there
    // is nothing to walk on.
    bool Build();
    // The mesh, built first if the geometry changed since the last build.
    bool Ready();
    // Whether there is a mesh built for the geometry there is now; never builds.
    bool Current();
    bool hasMesh() const;
    uint64_t geometryHash() const { return hash_; }
    int buildCount() const { return builds_; }  // real Recast builds
    int cacheLoadCount() const { return loads_; }  // builds answered by the cache in memory
    int fileLoadCount() const { return fileLoads_; }  // builds answered by the cache on disk
    void ClearCache();
    const dtNavMesh* detourMesh() const;  // for tools and benchmarks that drive Detour directly

    // The nearest point of the mesh within maxDistance of `point` (spawns, cover, goals).
    bool SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh);
    // The corners of the shortest walk from `from` to `to` over the mesh (both ends put on it).
    bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
    static constexpr int kMaxPathCorners = 256;  // the room CalculatePath makes in a caller's list

    static bool SamplePosition(World& world, Vector3 point, float maxDistance, Vector3& onMesh);

    // --- agents (NavMeshAgent calls these) -------------------------------------------------------
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    void MakeRoomForAgents(int more) { agents_.reserve(agents_.capacity() + static_cast<size_t>(more)); }
    bool Place(NavMeshAgent& a);  // into the crowd where it stands; false off the mesh
    bool RequestMove(NavMeshAgent& a, Vector3 target, Vector3& goal);
    void Stop(NavMeshAgent& a);  // brakes it to a stand
    void Halt(NavMeshAgent& a);  // stands it at once (arrived)
    void Resume(NavMeshAgent& a);
    void Drop(NavMeshAgent& a);  // out of the crowd
    float RemainingDistance(const NavMeshAgent& a) const;
    Vector3 SteeringTarget(const NavMeshAgent& a) const;
    Vector3 DesiredVelocity(const NavMeshAgent& a) const;
    bool PathPending(const NavMeshAgent& a) const;
    int crowdSize() const;

    // --- world system ---------------------------------------------------------------------------
    void Update(float dt, float unscaledDt) override;
    void OnSceneUnload() override;

    struct Footprint {
        std::vector<float> outline;  // x, 0, z per corner, counter-clockwise
        float minY = 0, maxY = 0;
    };

private:
    struct Impl;
    void Collect(std::vector<float>& verts, std::vector<int>& tris, std::vector<Footprint>& solids) const;
    bool RunRecast(const std::vector<float>& verts, const std::vector<int>& tris, const std::vector<Footprint>& solids,
                   std::vector<unsigned char>& blob);
    bool LoadFromDisk(uint64_t key, const std::vector<unsigned char>& inputs, std::vector<unsigned char>& blob);
    bool GrowCrowd(int atLeast);
    void Glide(float dt, int framesLeft);
    World& world_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    uint64_t hash_ = 0;
    uint64_t builtGeneration_ = ~0ull;
    int builds_ = 0;
    int loads_ = 0;
    int fileLoads_ = 0;
    bool saveFailed_ = false;  // said once: the disk cache could not be written
};

}  // namespace ft
