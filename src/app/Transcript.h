// Transcript: a readable account of a headless match, printed as it happens: the scene, each
// enemy's arrival, each kill, hits taken, the HUD at intervals and the analytics events.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace ft {
class World;
class NpcHealth;
class GameManager;
class ExplosiveObject;
namespace app {

class Transcript {
public:
    Transcript(World& world, FILE* out, bool quiet) : world_(world), out_(out), quiet_(quiet) {}

    void Line(const std::string& text);  // always printed
    void Event(const std::string& text);  // a timed line, unless quiet
    void AfterFrame();  // observe what changed this frame
    void NewMatch();  // the next match's counts start from nothing
    int kills() const { return kills_; }
    int headshots() const { return headshots_; }
    int hitsTaken() const { return hits_; }
    std::string Summary() const;  // the mode's own figures for the result line ("points 50 - 43, ")

private:
    struct Tracked {
        Ref<GameObject> root;
        Ref<NpcHealth> health;
        std::string name;
        bool reported = false;
        bool ally = false;
        // Written by the soldier's death event: the body may be gone by the end of the frame.
        std::shared_ptr<std::string> killedBy;
        float lastHitPoints = -1;  // as last frame ended: a blast's victims are those it lowered
    };
    // A thrown power projectile or an explosive prop, from its throw (or first sight) to its blast.
    struct Blast {
        Ref<GameObject> object;
        uint64_t id = 0;
        bool wentOff = false;
    };
    void TrackBlasts();  // throws, where each blast went off and whom it hurt
    void TrackEnemyGrenades();  // where each enemy grenade went off and whether it caught the player
    void WatchTactics(GameObject& soldier, const std::string& name);
    void TrackFieldPieces();  // pickups taken, the final slow-motion shot, animals shot (TranscriptField.cpp)
    void TrackSquads();  // team deathmatch: soldiers the squad spawners send in
    void TrackPlayerLife();  // team deathmatch: deaths and respawns
    void TrackScript(GameManager& gm);  // missions: intro, countdown, briefing, voices, panels, dance
    std::string Stamp() const;
    std::string Hud() const;

    World& world_;
    FILE* out_;
    bool quiet_;
    std::vector<Tracked> enemies_;
    std::vector<Blast> blasts_;
    std::vector<ExplosiveObject*> explosives_;  // kept between frames
    // An enemy's grenade goes when its fuse ends: it is told from where it was last seen.
    struct EnemyGrenade {
        Ref<GameObject> object;
        Vector3 at;
        float radius = 0;
        bool fuseOut = false;  // its fuse had run out (or all but) when last seen
    };
    std::vector<EnemyGrenade> enemyGrenades_;
    size_t seenEnemies_ = 0;
    size_t seenEvents_ = 0;
    float lastHealth_ = -1;
    int lastHeadshots_ = 0;
    double nextHud_ = 15.0;
    int kills_ = 0, headshots_ = 0, hits_ = 0, arrivals_ = 0;
    int allyArrivals_ = 0, lastPlayerPoints_ = 0, lastEnemyPoints_ = 0, lastTdmHeadshots_ = 0;
    bool playerDead_ = false;
    std::vector<uint64_t> seenMembers_;  // instance ids: a new soldier may reuse a fallen one's memory
    size_t seenSounds_ = 0;
    std::vector<uint64_t> seenShown_;  // scripted screens already reported (by instance id)
    bool briefingTyped_ = false;
    // What the field holds besides soldiers, as first seen in the scene.
    struct FieldPiece {
        Ref<GameObject> object;
        Ref<Component> piece;  // the component it was found by, looked at every frame
        std::string what;  // "a health kit"
        int kind = 0;
        int seen = 0;  // the last count observed (hits, shows)
        bool busy = false;  // an animal's reaction was running as the last frame ended
    };
    std::vector<FieldPiece> field_;
    Ref<GameObject> fieldScene_;  // the controller the pieces belong to
public:
    int deaths() const { return deaths_; }

private:
    int deaths_ = 0;
};

}  // namespace app
}  // namespace ft
