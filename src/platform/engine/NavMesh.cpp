#include "platform/engine/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/NavMeshCache.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"

namespace ft {

namespace {

constexpr int kMaxAgents = 1024;
// Every crowd step walks all its slots, so the crowd starts small and doubles when it fills.
constexpr int kFirstCrowdSize = 32;
constexpr float kMaxAgentRadius = 2.0f;
constexpr unsigned short kWalkFlag = 1;
// Past this many agents the crowd steers on a budget: coarser avoidance sampling, a shorter
// look-out for neighbours, and one crowd step every kBusyStepFrames frames over those frames'
// time, its agents walked along it a share each frame. Our own battles field far fewer
// soldiers, and step every frame; the budget is for massed crowds of hundreds.
constexpr int kBusyCrowd = 64;
// Longer steps than two frames' let the crowd's pushes between neighbours jerk them about.
constexpr int kBusyStepFrames = 2;
// Every crowd, busy or not: each agent looks for a shortcut along its path every fourth step,
// in turns. The look is the costliest part of a step, and a corner cut three steps (50 ms)
// later is not seen.
constexpr int kShortcutEvery = 4;
constexpr int kFineAvoidance = 0, kBusyAvoidance = 1;  // obstacle-avoidance settings slots

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

void AddBox(const OrientedBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    int base = static_cast<int>(verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        Vector3 p = box.center + box.axis[0] * ((i & 1) ? box.half.x : -box.half.x) +
                    box.axis[1] * ((i & 2) ? box.half.y : -box.half.y) + box.axis[2] * ((i & 4) ? box.half.z : -box.half.z);
        verts.insert(verts.end(), {p.x, p.y, p.z});
    }
    static const int faces[36] = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                                  2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    // Recast takes a face as floor when its winding's normal points up: wind every face outwards.
    auto at = [&](int i) { return V(&verts[static_cast<size_t>(base + i) * 3]); };
    for (int f = 0; f < 36; f += 3) {
        int a = faces[f], b = faces[f + 1], c = faces[f + 2];
        Vector3 pa = at(a), pb = at(b), pc = at(c);
        Vector3 n{(pb - pa).y * (pc - pa).z - (pb - pa).z * (pc - pa).y, (pb - pa).z * (pc - pa).x - (pb - pa).x * (pc - pa).z,
                  (pb - pa).x * (pc - pa).y - (pb - pa).y * (pc - pa).x};
        Vector3 out = (pa + pb + pc) * (1.0f / 3.0f) - box.center;
        if (n.x * out.x + n.y * out.y + n.z * out.z < 0) std::swap(b, c);
        tris.insert(tris.end(), {base + a, base + b, base + c});
    }
}

// 2D convex hull (x, z) of a box's corners, with its height range: Recast sees only a box's
// surfaces, so the ground shut inside it is marked unwalkable by this outline.
NavMesh::Footprint FootprintOf(const OrientedBox& box) {
    NavMesh::Footprint f;
    std::vector<std::pair<float, float>> pts;
    f.minY = std::numeric_limits<float>::infinity();
    f.maxY = -f.minY;
    for (int i = 0; i < 8; ++i) {
        Vector3 p = box.center + box.axis[0] * ((i & 1) ? box.half.x : -box.half.x) +
                    box.axis[1] * ((i & 2) ? box.half.y : -box.half.y) + box.axis[2] * ((i & 4) ? box.half.z : -box.half.z);
        pts.emplace_back(p.x, p.z);
        f.minY = std::min(f.minY, p.y);
        f.maxY = std::max(f.maxY, p.y);
    }
    std::sort(pts.begin(), pts.end());
    auto cross = [](std::pair<float, float> o, std::pair<float, float> a, std::pair<float, float> b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<float, float>> hull;
    for (int pass = 0; pass < 2; ++pass) {
        size_t start = hull.size();
        for (auto p : pts) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(pts.begin(), pts.end());
    }
    for (auto& p : hull) f.outline.insert(f.outline.end(), {p.first, 0.0f, p.second});
    return f;
}

uint64_t Hash(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    int crowdCapacity = 0;
    unsigned steps = 0;  // crowd steps taken: whose turn it is to look for a shortcut
    float owed = 0;  // time of a busy crowd's frames since its last step, taken by the next
    int glides = 0;  // frames left before a busy crowd's next step
    dtQueryFilter filter;
    float lift = 0;  // how far the mesh floats over the floors it was built from
    struct Kept {
        std::vector<unsigned char> inputs;  // what it was built from
        std::vector<unsigned char> blob;
    };
    std::unordered_map<uint64_t, Kept> cache;  // mesh data by the hash of its inputs

    Impl() {
        filter.setIncludeFlags(kWalkFlag);
        filter.setExcludeFlags(0);
    }
    ~Impl() { Free(); }
    void Free() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }

    // Loads a finished mesh and makes a fresh query and crowd for it.
    bool Load(const std::vector<unsigned char>& data) {
        Free();
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        if (!copy) return false;
        std::memcpy(copy, data.data(), data.size());
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
            if (!mesh) dtFree(copy);
            Free();
            return false;
        }
        query = dtAllocNavMeshQuery();
        if (!query || dtStatusFailed(query->init(mesh, 4096)) || !NewCrowd(std::max(crowdCapacity, kFirstCrowdSize))) {
            Free();
            return false;
        }
        return true;
    }

    // An empty crowd for `capacity` agents on the mesh, in place of the one there was.
    bool NewCrowd(int capacity) {
        dtCrowd* made = dtAllocCrowd();
        if (!made || !made->init(capacity, kMaxAgentRadius, mesh)) {
            dtFreeCrowd(made);
            return false;
        }
        dtFreeCrowd(crowd);
        crowd = made;
        crowdCapacity = capacity;
        // Medium-quality avoidance: good enough for soldiers, cheap enough for a big crowd.
        dtObstacleAvoidanceParams p;
        std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
        p.velBias = 0.5f;
        p.adaptiveDivs = 5;
        p.adaptiveRings = 2;
        p.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(kFineAvoidance, &p);
        // A busy crowd samples one ring of velocities fewer: about half the work per agent.
        p.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(kBusyAvoidance, &p);
        return true;
    }

    dtPolyRef Nearest(Vector3 p, Vector3 half, Vector3& on) const {
        if (!query) return 0;
        float c[3] = {p.x, p.y, p.z}, e[3] = {half.x, half.y, half.z}, out[3];
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, out)) || !ref) return 0;
        on = V(out);
        return ref;
    }
};

NavMesh::NavMesh(World& world) : cacheDir(world.services().cacheDir), world_(world), impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::hasMesh() const { return impl_->mesh != nullptr; }
void NavMesh::ClearCache() { impl_->cache.clear(); }
const dtNavMesh* NavMesh::detourMesh() const { return impl_->mesh; }
int NavMesh::crowdSize() const {
    int n = 0;
    for (auto* a : agents_)
        if (a->slot_.index >= 0) ++n;
    return n;
}

// The static solids' triangles in registration order: boxes as boxes, round shapes as their
// boxes, meshes as they are.
void NavMesh::Collect(std::vector<float>& verts, std::vector<int>& tris, std::vector<Footprint>& solids) const {
    for (Collider* c : world_.System<PhysicsWorld>().colliders()) {
        if (c->isTrigger || c->attachedRigidbody()) continue;
        bool walker = false;  // an agent's own body is no ground
        for (const GameObject* o = &c->gameObject(); o && !walker; o = o->parent())
            walker = o->GetComponent<NavMeshAgent>() != nullptr;
        if (walker) continue;
        int layer = c->layer();
        if (layer < 0 || layer > 31 || !(static_cast<unsigned>(geometryLayers) & (1u << layer))) continue;
        if (auto* m = dynamic_cast<MeshCollider*>(c); m && m->hasTriangles()) {
            const Transform& t = m->transform();
            Vector3 pos = t.position(), scale = t.lossyScale();
            Quaternion rot = t.rotation();
            int base = static_cast<int>(verts.size() / 3);
            int n = static_cast<int>(m->vertices.size());
            for (Vector3 v : m->vertices) {
                Vector3 w = pos + rot * Vector3::Scale(v, scale);
                verts.insert(verts.end(), {w.x, w.y, w.z});
            }
            for (size_t i = 0; i + 2 < m->triangles.size(); i += 3) {
                int a = m->triangles[i], b = m->triangles[i + 1], d = m->triangles[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                tris.insert(tris.end(), {base + a, base + b, base + d});
            }
            continue;
        }
        OrientedBox box;
        if (auto* b = dynamic_cast<BoxCollider*>(c))
            box = b->worldBox();
        else if (auto* mb = dynamic_cast<MeshCollider*>(c))
            box = mb->worldBox();
        else {
            Bounds bb = c->bounds();
            box = {bb.center, {Vector3::right(), Vector3::up(), Vector3::forward()}, bb.extents};
        }
        AddBox(box, verts, tris);
        solids.push_back(FootprintOf(box));
    }
}

namespace {

// Everything a mesh is made from, as bytes: the build settings, then the triangles. A mesh
// kept in memory or on disk is used only for exactly these.
std::vector<unsigned char> BuildInputs(const float (&settings)[6], const std::vector<float>& verts,
                                       const std::vector<int>& tris) {
    std::vector<unsigned char> in(sizeof(settings) + verts.size() * sizeof(float) + tris.size() * sizeof(int));
    unsigned char* p = in.data();
    std::memcpy(p, settings, sizeof(settings));
    p += sizeof(settings);
    if (!verts.empty()) std::memcpy(p, verts.data(), verts.size() * sizeof(float));
    p += verts.size() * sizeof(float);
    if (!tris.empty()) std::memcpy(p, tris.data(), tris.size() * sizeof(int));
    return in;
}

}  // namespace

bool NavMesh::Build() {
    builtGeneration_ = world_.System<PhysicsWorld>().staticGeneration();
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<Footprint> solids;
    Collect(verts, tris, solids);
    float settings[6] = {agentRadius, agentHeight, agentClimb, maxSlope, cellSize, cellHeight};
    std::vector<unsigned char> inputs = BuildInputs(settings, verts, tris);
    uint64_t h = Hash(1469598103934665603ull, inputs.data(), inputs.size());
    if (h == hash_ && impl_->mesh) return true;

    // Agents go back into the new crowd where they stand, with the goals they had.
    for (auto* a : agents_) a->slot_.index = -1;
    impl_->Free();
    hash_ = h;
    if (tris.empty()) return false;

    impl_->lift = std::max(0.02f, cellHeight);
    auto cached = impl_->cache.find(h);
    if (cached != impl_->cache.end() && cached->second.inputs == inputs) {
        ++loads_;
        return impl_->Load(cached->second.blob);
    }
    std::vector<unsigned char> blob;
    if (LoadFromDisk(h, inputs, blob)) {
        ++fileLoads_;
        impl_->cache[h] = {std::move(inputs), blob};
        return true;
    }
    if (!RunRecast(verts, tris, solids, blob)) return false;
    if (!cacheDir.empty()) {
        std::string why;
        if (!navcache::Save(cacheDir, h, inputs, blob, why) && !saveFailed_) {
            saveFailed_ = true;
            world_.log().LogWarning("NavMesh: cannot keep the mesh for the next run (" + why + "); each run builds it again");
        }
    }
    impl_->cache[h] = {std::move(inputs), blob};
    return impl_->Load(blob);
}

// The mesh kept on disk for these inputs, loaded into Detour; false (and a line in the log
// when a file was there but unusable) means build it.
bool NavMesh::LoadFromDisk(uint64_t key, const std::vector<unsigned char>& inputs, std::vector<unsigned char>& blob) {
    if (cacheDir.empty()) return false;
    std::string why;
    const navcache::Found found = navcache::Load(cacheDir, key, inputs, blob, why);
    if (found == navcache::Found::Loaded && impl_->Load(blob)) return true;
    if (found == navcache::Found::Loaded) why = "Detour did not take it";
    if (found != navcache::Found::None)
        world_.log().LogWarning("NavMesh: the kept mesh " + navcache::PathFor(cacheDir, key) + " is unusable (" + why +
                                "); building it again");
    blob.clear();
    return false;
}

// Recast's build of the mesh data from the triangles; false when there is nothing to walk on.
bool NavMesh::RunRecast(const std::vector<float>& verts, const std::vector<int>& tris, const std::vector<Footprint>& solids,
                        std::vector<unsigned char>& blob) {
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    rcConfig cfg{};
    cfg.cs = std::max(0.05f, cellSize);
    cfg.ch = std::max(0.02f, cellHeight);
    cfg.walkableSlopeAngle = maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Recast puts a floor's surface on the cell above it; with the height grid started on a
    // whole number of cells, floors at whole heights (the ground at 0) come out exactly one
    // cell high, which the answers take off again.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<double>(cfg.width) * cfg.height > 4.0e7) {
        world_.log().LogWarning("NavMesh: the level is too large for a " + std::to_string(cfg.cs) +
                                " m grid; no navigation mesh");
        return false;
    }

    rcContext ctx(false);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    bool ok = hf && chf && cset && pmesh && dmesh &&
              rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, tris.data(), nt, areas.data());
        ok = rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb);
    }
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        if (ok)
            for (const Footprint& f : solids)
                if (f.outline.size() >= 9)
                    rcMarkConvexPolyArea(&ctx, f.outline.data(), static_cast<int>(f.outline.size() / 3),
                                         f.minY - agentClimb - cfg.ch, f.maxY - 2.0f * cfg.ch, RC_NULL_AREA, *chf);
        ok = ok && rcBuildDistanceField(&ctx, *chf) && rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
             rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
             rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
             rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    if (ok && pmesh->npolys > 0) {
        for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        dtNavMeshCreateParams params{};
        params.verts = pmesh->verts;
        params.vertCount = pmesh->nverts;
        params.polys = pmesh->polys;
        params.polyAreas = pmesh->areas;
        params.polyFlags = pmesh->flags;
        params.polyCount = pmesh->npolys;
        params.nvp = pmesh->nvp;
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
        params.walkableHeight = agentHeight;
        params.walkableRadius = agentRadius;
        params.walkableClimb = agentClimb;
        rcVcopy(params.bmin, pmesh->bmin);
        rcVcopy(params.bmax, pmesh->bmax);
        params.cs = cfg.cs;
        params.ch = cfg.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtCreateNavMeshData(&params, &data, &size)) {
            blob.assign(data, data + size);
            dtFree(data);
        }
    }
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
    ++builds_;
    if (blob.empty()) {
        world_.log().LogWarning("NavMesh: the level has no walkable ground (or too much of it for one mesh); agents stand");
        return false;
    }
    return true;
}

bool NavMesh::Ready() {
    if (world_.System<PhysicsWorld>().staticGeneration() != builtGeneration_) Build();
    return impl_->mesh != nullptr;
}

bool NavMesh::Current() {
    return impl_->mesh != nullptr && world_.System<PhysicsWorld>().staticGeneration() == builtGeneration_;
}

void NavMesh::OnSceneUnload() {
    // The new scene's geometry decides; the cache keeps the old mesh for a reload.
    for (auto* a : agents_) a->slot_.index = -1;
    impl_->Free();
    hash_ = 0;
    builtGeneration_ = ~0ull;
    impl_->owed = 0;
    impl_->glides = 0;
}

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, Vector3& onMesh) {
    if (!Ready() || !(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return false;
    Vector3 on;
    if (!impl_->Nearest(point, {maxDistance, maxDistance, maxDistance}, on)) return false;
    on.y -= impl_->lift;
    if (Vector3::Distance(on, point) > maxDistance) return false;
    onMesh = on;
    return true;
}

bool NavMesh::SamplePosition(World& world, Vector3 point, float maxDistance, Vector3& onMesh) {
    return world.System<NavMesh>().SamplePosition(point, maxDistance, onMesh);
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    corners.clear();
    if (!Ready()) return false;
    Vector3 a, b;
    Vector3 half{2, 4, 2};
    dtPolyRef ra = impl_->Nearest(from, half, a), rb = impl_->Nearest(to, half, b);
    if (!ra || !rb) return false;
    dtPolyRef path[512];
    int n = 0;
    float fa[3] = {a.x, a.y, a.z}, fb[3] = {b.x, b.y, b.z};
    if (dtStatusFailed(impl_->query->findPath(ra, rb, fa, fb, &impl_->filter, path, &n, 512)) || n == 0) return false;
    float straight[kMaxPathCorners * 3];
    int ns = 0;
    impl_->query->findStraightPath(fa, fb, path, n, straight, nullptr, nullptr, &ns, kMaxPathCorners);
    // Room for the longest path at once: a caller's kept list never grows again in play.
    if (corners.capacity() < kMaxPathCorners) corners.reserve(kMaxPathCorners);
    for (int i = 0; i < ns; ++i) corners.push_back(V(&straight[i * 3]) - Vector3{0, impl_->lift, 0});
    return path[n - 1] == rb;  // false when only part of the way exists
}

// --- agents ---------------------------------------------------------------------------------------

namespace {
// How the crowd steers an agent this step: `busy` for a crowd past kBusyCrowd, `shortcut`
// whether its path's shortcut is looked for this step.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, bool busy = false, bool shortcut = true) {
    dtCrowdAgentParams p{};
    p.radius = Mathf::Clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * (busy ? 10.0f : 12.0f);
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // One standing wants no velocity to weigh against its neighbours': separation alone keeps
    // bodies apart when a walker comes close.
    if (a.hasPath() && !a.isStopped) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (shortcut) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    p.obstacleAvoidanceType = static_cast<unsigned char>(busy ? kBusyAvoidance : kFineAvoidance);
    p.separationWeight = 2.0f;
    return p;
}
}  // namespace

void NavMesh::Register(NavMeshAgent& a) {
    if (a.slot_.registered) return;
    a.slot_.registered = true;
    a.slot_.index = -1;
    agents_.push_back(&a);
}

void NavMesh::Unregister(NavMeshAgent& a) {
    Drop(a);
    a.slot_.registered = false;
    std::erase(agents_, &a);
}

bool NavMesh::Place(NavMeshAgent& a) {
    if (a.slot_.index >= 0) return true;
    if (!Ready()) return false;
    Vector3 on;
    Vector3 at = a.transform().position();
    if (!impl_->Nearest(at, {2, 4, 2}, on) && !impl_->Nearest(at, {10, 10, 10}, on)) return false;
    dtCrowdAgentParams p = ParamsOf(a);
    float pos[3] = {on.x, on.y, on.z};
    int idx = impl_->crowd->addAgent(pos, &p);
    if (idx < 0 && GrowCrowd(impl_->crowdCapacity + 1)) idx = impl_->crowd->addAgent(pos, &p);
    if (idx < 0) {
        world_.log().LogWarning("NavMesh: the crowd is full; " + a.gameObject().name + " stands");
        return false;
    }
    a.slot_.index = idx;
    if (a.updatePosition) a.transform().SetPosition(on - Vector3{0, impl_->lift, 0});
    a.slot_.placedAt = a.transform().position();
    return true;
}

// A bigger crowd in place of a full one (doubled until it holds `atLeast`): every agent goes
// back into it where it stands, with its goal, as after a new mesh.
bool NavMesh::GrowCrowd(int atLeast) {
    int capacity = std::max(impl_->crowdCapacity, kFirstCrowdSize);
    while (capacity < atLeast && capacity < kMaxAgents) capacity *= 2;
    capacity = std::min(capacity, kMaxAgents);
    if (capacity <= impl_->crowdCapacity || !impl_->crowd || !impl_->NewCrowd(capacity)) return false;
    for (auto* a : agents_) a->slot_.index = -1;
    return true;
}

void NavMesh::Drop(NavMeshAgent& a) {
    if (a.slot_.index >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.slot_.index);
    a.slot_.index = -1;
}

bool NavMesh::RequestMove(NavMeshAgent& a, Vector3 target, Vector3& goal) {
    if (a.slot_.index < 0 || !impl_->crowd) return false;
    Vector3 on;
    dtPolyRef ref = impl_->Nearest(target, {2, 4, 2}, on);
    if (!ref) ref = impl_->Nearest(target, {20, 10, 20}, on);
    if (!ref) return false;
    float p[3] = {on.x, on.y, on.z};
    if (!impl_->crowd->requestMoveTarget(a.slot_.index, ref, p)) return false;
    goal = on;
    return true;
}

void NavMesh::Stop(NavMeshAgent& a) {
    if (a.slot_.index < 0 || !impl_->crowd) return;
    float zero[3] = {0, 0, 0};
    impl_->crowd->requestMoveVelocity(a.slot_.index, zero);
}

void NavMesh::Halt(NavMeshAgent& a) {
    Stop(a);
    if (a.slot_.index < 0 || !impl_->crowd) return;
    if (dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.slot_.index)) {
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

void NavMesh::Resume(NavMeshAgent& a) {
    Vector3 goal;
    if (a.hasPath_ && RequestMove(a, a.goal_, goal)) a.goal_ = goal;
}

float NavMesh::RemainingDistance(const NavMeshAgent& a) const {
    Vector3 pos = a.transform().position();
    if (a.slot_.index < 0 || !impl_->crowd || !a.hasPath_) return Flat(pos, a.goal_);
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_.index);
    if (!ag || !ag->active || ag->ncorners == 0) return Flat(pos, a.goal_);
    float d = 0;
    Vector3 from = V(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c = V(&ag->cornerVerts[i * 3]);
        d += Flat(from, c);
        from = c;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += Flat(from, a.goal_);
    return d;
}

Vector3 NavMesh::SteeringTarget(const NavMeshAgent& a) const {
    if (a.slot_.index < 0 || !impl_->crowd) return a.goal_;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_.index);
    return ag && ag->active && ag->ncorners > 0 ? V(ag->cornerVerts) : a.goal_;
}

Vector3 NavMesh::DesiredVelocity(const NavMeshAgent& a) const {
    if (a.slot_.index < 0 || !impl_->crowd) return {};
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_.index);
    return ag && ag->active ? V(ag->dvel) : Vector3{};
}

bool NavMesh::PathPending(const NavMeshAgent& a) const {
    if (a.slot_.index < 0 || !impl_->crowd) return false;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.slot_.index);
    return ag && ag->active &&
           (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

void NavMesh::Update(float dt, float unscaledDt) {
    if (agents_.empty() || dt <= 0) return;
    if (!Ready()) return;
    if (static_cast<int>(agents_.size()) > impl_->crowdCapacity) GrowCrowd(static_cast<int>(agents_.size()));
    dtCrowd& crowd = *impl_->crowd;
    const bool busy = static_cast<int>(agents_.size()) > kBusyCrowd;
    if (busy && impl_->glides > 0) {
        Glide(dt, impl_->glides--);
        impl_->owed += dt;
        return;
    }
    const int frames = busy ? kBusyStepFrames : 1;  // this step is walked over
    const float frameDt = dt;
    dt += impl_->owed;
    impl_->owed = 0;
    impl_->glides = frames - 1;
    const int turn = impl_->steps++ % kShortcutEvery;
    // Before the step: join new agents, take back teleported ones, pass on the fields the game
    // changed this frame.
    for (NavMeshAgent* a : agents_) {
        if (a->slot_.index >= 0 && a->updatePosition && Vector3::Distance(a->transform().position(), a->slot_.placedAt) > 0.01f)
            Drop(*a);  // someone else moved it
        if (a->slot_.index < 0) {
            if (!Place(*a)) continue;
            a->stoppedInCrowd_ = false;
            if (a->hasPath_) Resume(*a);
        }
        dtCrowdAgentParams p = ParamsOf(*a, busy, a->slot_.index % kShortcutEvery == turn);
        crowd.updateAgentParameters(a->slot_.index, &p);
        if (a->isStopped != a->stoppedInCrowd_) {
            if (a->isStopped)
                Stop(*a);
            else
                Resume(*a);
            a->stoppedInCrowd_ = a->isStopped;
        }
    }
    crowd.update(dt, nullptr);
    for (NavMeshAgent* a : agents_) {
        if (a->slot_.index < 0) continue;
        const dtCrowdAgent* ag = crowd.getAgent(a->slot_.index);
        if (!ag || !ag->active) continue;
        const Vector3 at = V(ag->npos) - Vector3{0, impl_->lift, 0};
        const bool share = frames > 1 && a->updatePosition;
        a->AfterCrowd(*this, share ? Vector3::Lerp(a->transform().position(), at, 1.0f / static_cast<float>(frames)) : at,
                      frameDt);
    }
}

// A busy crowd's frame without a step: each agent walks an even share of what is left of the
// last step, the last of its frames to where the crowd has it, so that it moves every frame at
// an even pace. One moved by someone else is left for the next step to take back.
void NavMesh::Glide(float dt, int framesLeft) {
    for (NavMeshAgent* a : agents_) {
        if (a->slot_.index < 0) continue;
        const dtCrowdAgent* ag = impl_->crowd->getAgent(a->slot_.index);
        if (!ag || !ag->active) continue;
        if (a->updatePosition && Vector3::Distance(a->transform().position(), a->slot_.placedAt) > 0.01f) continue;
        const Vector3 at = V(ag->npos) - Vector3{0, impl_->lift, 0};
        a->AfterCrowd(*this,
                      framesLeft > 1 ? Vector3::Lerp(a->transform().position(), at, 1.0f / static_cast<float>(framesLeft)) : at,
                      dt);
    }
}

}  // namespace ft
