// ScreenPilot: passes the front-end screens as a person would, from the consent screen to the first
// frame of a gameplay scene. It reads what the screens show (captions, numbers, the coin
// balance, which buttons are lit, locked or offered, the store's stat bars) and presses their
// buttons, with a short pause between presses. It never reads or writes the game's own state.
#pragma once
#include <functional>
#include <string>

namespace ft {
class World;
class GameObject;
class Button;
namespace app {

class ScreenPilot {
public:
    struct Goal {
        int map = 0;  // level screen tab: 0 War Zone, 1 Arabian City, 2 Survival, 3 China Town, 4 Free Mode
        int levelIndex = 0;  // the button numbered levelIndex + 1; -1: the newest unlocked level (the lit one)
        int tdm = -1;  // 0 easy, 1 medium, 2 hard: the team-deathmatch view instead of a level
        std::string gun;  // a favourite gun by the name the store shows; empty: the best owned one
        bool buyGun = false;  // in the store, buy the best gun the coins reach when it beats every owned one
        bool declineConsent = false;  // answer the consent dialog with Decline
        bool menuOnly = false;  // stop at the main menu (backing out of the level screen or the store)
    };
    using Say = std::function<void(const std::string&)>;

    ScreenPilot(World& world, Goal goal, Say say);
    // A new errand from wherever the player is now.
    void Reset(Goal goal);

    void BeforeFrame(float dt);
    // In a mission: the air drop's gun choice, which freezes play until answered.
    void InMission(float dt);
    bool done() const { return done_; }  // a gameplay scene is running
    const std::string& failure() const { return failure_; }  // why the goal cannot be reached
    const std::string& gunTaken() const { return gunTaken_; }
    int feePaid() const { return feePaid_; }  // the team-deathmatch entry fee the level screen took
    const std::string& gunBought() const { return gunBought_; }  // empty: nothing bought on this errand

    // Runs the world from its current scene until a gameplay scene is running; false (with
    // `why`) when the screens refuse the goal or `maxSeconds` pass.
    static bool PassScreens(World& world, Goal goal, std::string& why, float maxSeconds = 120.0f);

private:
    GameObject* At(const std::string& path) const;  // "Root/Child/..." among the scene's objects
    bool Shown(const std::string& path) const;
    bool Press(const std::string& path);
    std::string TextOf(const std::string& path) const;
    void OnConsent();
    void OnMenu();
    void OnLevelScreen();
    void OnStore();
    std::string ShownGun() const;  // the name of the gun the store has on show
    float StatScore() const;  // its four stat bars, added up
    void Fail(const std::string& why) { failure_ = why; }

    World& world_;
    Goal goal_;
    Say say_;
    std::string scene_;
    float wait_ = 0;  // a person's pause before the next press
    bool leaving_ = false;
    int leaveAttempts_ = 0;
    // The store: browse every gun in the list once, then take the best owned one.
    int browsed_ = 0;
    int bestGun_ = 0;
    float bestScore_ = -1;
    std::string bestName_;
    struct ForSale {
        int entry = -1;
        float score = -1;
        int price = 0;
        std::string name;
    };
    ForSale buy_;  // the best gun for sale the coins reach
    bool bought_ = false;
    bool buyShown_ = false;
    std::string gunBought_;
    std::string owned_;
    std::string gunTaken_;
    int feePaid_ = 0;
    bool done_ = false;
    std::string failure_;
};

// "Root/Child/..." among the active scene's objects; null when any step is missing.
GameObject* FindPath(World& world, const std::string& path);
// Presses the button at `path` when it is shown and can be pressed.
bool PressShown(World& world, const std::string& path);

}  // namespace app
}  // namespace ft
