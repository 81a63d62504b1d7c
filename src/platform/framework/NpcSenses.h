// NpcSenses: what soldiers know of the battlefield beyond their own eyes, one per world.
//
//  - Who is where: live soldiers by side in a coarse grid, so that a brain asks for the nearest
//    few hostiles (into its own buffer) instead of walking every soldier of the scene.
//  - Noises: gunfire and blasts of the last moments, each heard within its own radius. Guns and
//    explosives report them; soldiers and the autopilot listen.
//  - Cover: spots beside the scene's low and tall static solids, put on the navigation mesh,
//    found again whenever the static geometry changes.
//  - Squads: what a squad's members saw, who of them flanks, when its last grenade flew.
//
// Sides: 0 is the enemy's, 1 the player's (the player and friendly soldiers).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class NpcBrain;
class Random;
class World;

// How far a shot and a blast are heard, metres.
inline constexpr float kGunfireHeard = 55.0f;
inline constexpr float kBlastHeard = 80.0f;

namespace side {
inline constexpr int kEnemy = 0;
inline constexpr int kPlayer = 1;
}  // namespace side

// What a squad knows together. Cleared when the scene goes; kept while members come and go.
struct SquadBoard {
    Ref<GameObject> target;  // the hostile most recently seen by a member
    Vector3 targetPosition;  // its feet, where it was seen
    float seenTime = -1000.0f;  // when
    Ref<NpcBrain> flanker;  // the one member sent round the side
    float flankUntil = -1000.0f;  // the flank is given up after this
    Ref<NpcBrain> mover;  // a member running in the open (to cover, from a grenade)
    float movingUntil = -1000.0f;  // until about then
    float nextFlank = 0.0f;  // no new flank before this
    float nextGrenade = 0.0f;  // the squad's grenades come one at a time
    float lostAt = -1000.0f;  // a member fell then
    Vector3 lostWhere;  // and there
    float lostCalled = -1000.0f;  // the loss a member has called out
};

struct Noise {
    Vector3 position;
    float radius = 0;  // heard within this distance
    float time = -1000;  // when it was made
    int side = side::kEnemy;  // the side of whoever made it
    uint64_t source = 0;  // instance id of the maker (a repeating gun keeps one entry)
    bool blast = false;
};

struct CoverSpot {
    Vector3 position;  // on the mesh, beside the solid
    Vector3 solid;  // centre of the solid it leans on
    float height = 0;  // of the solid's top above the spot: low cover needs a crouch
};

class NpcSenses : public WorldSystem {
public:
    explicit NpcSenses(World& world) : world_(world) {}
    static NpcSenses& Of(World& world);

    // --- who is where -------------------------------------------------------------------------------
    void Join(NpcBrain& brain);
    void Leave(NpcBrain& brain);
    // Live soldiers of `ofSide` within `range` of `at`, nearest first, at most `capacity` (and
    // at most kNearestMost). Cells are visited from the nearest outwards, so the cost is bounded
    // by the buffer.
    static constexpr int kNearestMost = 16;
    int Nearest(int ofSide, Vector3 at, float range, NpcBrain** out, int capacity, const NpcBrain* except = nullptr);
    int soldierCount() const { return static_cast<int>(roster_.size()); }
    // Room for `more` soldiers arriving (a level's load), so that their arrival, the grid and
    // the first cover search grow nothing; their side's board and as many new squads' boards
    // (empty until used) are made now too.
    void MakeRoom(int more, int squad);

    // --- noises ----------------------------------------------------------------------------------------
    void MakeNoise(Vector3 at, float radius, int bySide, const Object* source, bool blast = false);
    static void Report(World& world, Vector3 at, float radius, int bySide, const Object* source, bool blast = false);
    // The nearest noise of the other side made after `since` that reaches `at`; false if none.
    bool Hear(Vector3 at, int listenerSide, float since, Noise& heard) const;
    // What an ear makes of a sound made at `source`: its direction, a few degrees off, and a
    // distance guessed from its loudness, up to a third either way. Never the place itself.
    static Vector3 EarGuess(Vector3 listener, Vector3 source, Random& random);

    // --- the player's grenades -----------------------------------------------------------------------
    // A lit grenade of the player's is told to the senses; soldiers near it can see it coming down.
    void GrenadeLit(GameObject& grenade, float goesOffAt);
    // The lit, unexploded grenade that comes down nearest `at` (where it lies, or where its arc
    // meets the ground at `at`'s height), if within `radius`: where it is now and where it lands.
    bool GrenadeNear(Vector3 at, float radius, Vector3& where, Vector3& lands, float& goesOffAt);

    // --- cover -------------------------------------------------------------------------------------------
    // Cover spots within `radius` of `at`, nearest first, at most `capacity`.
    int CoverNear(Vector3 at, float radius, CoverSpot* out, int capacity);
    // A spot is taken by the soldier that walks to it; others keep away from it.
    bool CoverTaken(Vector3 spot, const NpcBrain* asker);
    int coverCount();
    // The middle of the field's cover and the mean distance of a spot from it: where a sweep
    // heads from an entry at the edge, and how far out the edge lies.
    Vector3 fieldCentre();
    float fieldRadius();

    // --- squads --------------------------------------------------------------------------------------------
    SquadBoard& Squad(int id) { return squads_[id]; }
    int NewSquad() { return nextSquad_++; }  // an id no squad of this world has had

    void OnSceneUnload() override;

private:
    using Cell = int64_t;
    static constexpr float kCell = 12.0f;  // metres: a few soldiers per cell in a crowded yard
    static Cell CellOf(Vector3 p);
    static Cell Key(int cx, int cz) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cz); }
    void Index();  // the soldiers' grid, once per frame
    void FindCover();  // the cover spots, when the static geometry changed

    // One side's live soldiers sorted by cell (and in roster order within one), in vectors kept
    // from frame to frame: the grid is filed anew each frame without allocating.
    struct Filed {
        Cell cell;
        int order;  // place in the roster
        NpcBrain* brain;
    };
    struct Grid {
        std::vector<Filed> filed;
        int loX = 0, hiX = -1, loZ = 0, hiZ = -1;  // the cells anyone stands in lie within these
        template <class Visit> void ForCell(int cx, int cz, Visit&& visit) const;
    };

    World& world_;
    std::vector<Ref<NpcBrain>> roster_;
    Grid grid_[2];  // by side; valid for `indexedFrame_`
    int indexedFrame_ = -1;
    static constexpr int kNoises = 64;
    Noise noises_[kNoises];
    int nextNoise_ = 0;
    struct Lit {
        Ref<GameObject> grenade;
        float goesOffAt = 0;
    };
    std::vector<Lit> grenades_;
    std::vector<CoverSpot> cover_;
    // The spots by cell (and in order within one), kept from build to build.
    struct CoverCell {
        Cell cell;
        int index;  // into cover_
    };
    std::vector<CoverCell> coverGrid_;
    uint64_t coverGeneration_ = ~0ull;
    Vector3 fieldCentre_;
    float fieldRadius_ = 0.0f;
    bool coverDue_ = false;  // a soldier arrived: find the spots in the next frame they can be
    std::unordered_map<int, SquadBoard> squads_;
    int nextSquad_ = 0;  // ids below 0 are the sides' shared boards
    int boardsMade_ = 0;  // boards of ids from nextSquad_ up to this are made ahead (MakeRoom)
};

}  // namespace ft
