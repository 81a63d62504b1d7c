// Autopilot: plays a mission as a person would, through what a player sees and touches.
// It reads the screens that are up, the HUD (health bar, ammunition, kill counter, grenade
// count), the soldiers and pickups in view (a line of sight from the camera) and the lie of the
// land (walls and crates, the ground one can walk), and it answers with the controls: the look
// stick, fire, reload, the grenade button, the movement stick, and the buttons on screen. It
// never reads or writes the game's own state, nor where an unseen soldier is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace ft {
class InputState;
class ViewCamera;
namespace app {

class Autopilot {
public:
    explicit Autopilot(World& world, uint64_t seed);

    void BeforeFrame(float dt);  // decide this frame's touches
    void OnEndScreen();  // what a player presses on the end screen before leaving
    const std::string& lastAction() const { return lastAction_; }
    // Counted off the HUD; one seen to leave the hand as the HUD went away counts too.
    int grenadesThrown() const { return grenades_ + (leftHand_ > 0 ? 1 : 0); }
    int injectionsTaken() const { return injections_; }

private:
    struct Seen {
        GameObject* root = nullptr;
        Vector3 aimPoint;
        float distance = 0;
        bool head = false;
    };
    // The screen's pieces it reads, by name, looked up once.
    struct Names {
        explicit Names(const World& w);
        World::NameKey healthBar, grenadeCount, ammo, kills, injectionCount, injectionButton;
        World::NameKey missionDialog, healthOffer, startMission, decline, claimReward;
    };
    bool PressIfShown(World::NameKey button);
    // A soldier's part on screen and near enough to be noticed, before its line of sight is looked at.
    struct Candidate {
        GameObject* part = nullptr;
        GameObject* root = nullptr;
        Vector3 at;
        float distance = 0;
        bool head = false;
        bool prefer = false;  // the part to aim at when it is in view
    };
    void VisibleEnemies(const ViewCamera& cam, std::vector<Seen>& out);  // on screen, in plain sight, nearest first
    // The camera's view as a frame's looks need it.
    struct View {
        explicit View(const ViewCamera& cam);
        bool Shows(Vector3 point) const;
        Vector3 eye;
        Quaternion toLocal;
        float tanV;
    };
    bool OnScreen(const ViewCamera& cam, Vector3 point) const;
    bool LineOfSight(Vector3 from, GameObject& part, int mask) const;
    void AimAt(InputState& in, const ViewCamera& cam, Vector3 point, float dt, float extraPitch = 0);
    void Move(InputState& in, const ViewCamera& cam, Vector3 goal, float closeTo = 0.6f);  // stops within closeTo
    // Along the walkable ground round walls and crates; true once within closeTo.
    bool WalkTo(InputState& in, const ViewCamera& cam, Vector3 goal, float closeTo = 0.6f);
    Vector3 Feet(const ViewCamera& cam) const;
    // Whether walls and crates stand between a threat's eyes and a head `up` metres above `feet`.
    bool HiddenFrom(Vector3 threat, Vector3 feet, float up) const;
    // A spot near `here` that hides a crouching head from `threat`, weighed by the run there.
    bool FindCover(Vector3 here, Vector3 threat, Vector3& spot) const;
    // Pickups as a player knows them: seen in the level, and not yet seen gone.
    enum PickupKind { kHealthKit, kInjection, kGun, kDrop, kPickupKinds };
    struct KnownPickup {
        World::NameKey name;
        Vector3 at;
        bool known = false;
    };
    void LookForPickups(const ViewCamera& cam);
    // Where to look next for enemies no one has seen for a while: the nearest stretch of the
    // walkable ground not yet walked past or looked over.
    bool NextSearchPoint(const ViewCamera& cam, Vector3& to);
    // Where to be this frame: behind cover, at a pickup, after the last enemies, or at the fight.
    void ChooseMove(InputState& in, const ViewCamera& cam, float dt, bool empty, bool dry, int left, int rounds);
    float HealthFraction() const;
    int GrenadesLeft() const;
    bool AmmoEmpty(bool& low, bool& dry, bool& blade, int& rounds) const;  // rounds: clip and reserve, -1 without a gun in hand
    int EnemiesLeft() const;  // from the HUD's kill counter; -1 when it shows none
    void Note(const std::string& what) { lastAction_ = what; }
    void MoveNote(const char* what);

    World& world_;
    Random random_;  // its own: the player's hesitations do not change the game's draws
    Names names_;
    float buttonWait_ = 0;
    float unseenFor_ = 0;
    float grenadeCooldown_ = 0;
    float scan_ = 0;
    float switchWait_ = 0;
    float burst_ = 0;
    bool crouched_ = false;  // the crouch button is a toggle: remember what was pressed
    float injectionTime_ = 0;  // the hands are busy with an injection for a few seconds
    uint64_t aimTargetId_ = 0;  // by instance id: a new soldier may reuse a dead one's address
    float reaction_ = 0;  // seconds before a new target is fired at
    Vector3 aimError_;  // where the thumb is off the target, shrinking as it tracks
    bool grenadeHeld_ = false;
    float lobAim_ = 0;  // lining up a throw, for at most this long
    float lobFor_ = 0;  // the arm is up: keep the lob's aim until the grenade leaves
    Vector3 lobPoint_;
    float lobPitch_ = 0;
    float trackedFor_ = 0;  // seconds on the same enemy without dropping him
    float onTarget_ = 0;  // seconds its view has been lined up on him
    int cover_ = 0;
    float heardAt_ = -1000.0f;  // the last shot or blast heard
    Vector3 lookAt_;  // where a noise came from
    float lookFor_ = 0;  // turning to look there, for this long
    Vector3 lastEnemyAt_;  // where an enemy was last in view
    bool haveEnemyAt_ = false;
    float lastHealth_ = 1.0f;
    float hurtSinceMove_ = 0;
    float hurtLately_ = 0;  // health lost in the last moments (fades)
    float duckFor_ = 0;  // down behind cover for this long
    int grenades_ = 0;
    float leftHand_ = 0;  // a grenade released this long ago whose count the HUD has not shown yet
    int lastGrenades_ = -1;  // as the HUD showed it last frame; -1 before it was seen
    int injections_ = 0;
    float clock_ = 0;  // seconds of play it has seen
    Vector3 threatAt_;  // where the enemy was last seen or heard from
    float threatTime_ = -1000.0f;
    KnownPickup pickups_[kPickupKinds];
    float pickupLook_ = 0;  // the next glance round for pickups
    bool inCover_ = false;  // heading for or holding the cover spot
    Vector3 coverSpot_;
    float coverHeld_ = 0;  // seconds crouched at the spot
    float coverLook_ = 0;  // the next check that the spot still hides it
    std::vector<Vector3> searchPoints_;  // the walkable ground on a coarse grid, made once a scene
    std::vector<char> searched_;
    size_t searchLook_ = 0;  // the next point to glance at
    bool searchMade_ = false;
    bool searching_ = false;  // walking the ground after enemies it has lost
    Vector3 searchTo_;
    Vector3 pathGoal_;
    float repath_ = 0;
    size_t pathAt_ = 0;
    std::string lastAction_;
    const char* moveNote_ = nullptr;  // the plan last said
    // Kept between frames, so that looking around allocates nothing.
    std::vector<GameObject*> parts_;
    std::vector<Candidate> candidates_;
    std::vector<Seen> seen_;
    std::vector<Vector3> path_;
};

}  // namespace app
}  // namespace ft
