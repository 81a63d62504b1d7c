// Kit part: the end screens and the pause menu. The UIManager with its pause, loading, victory
// band, win screen (coins counter, rank, mission completion with its supply crates), lose screen
// and the reward screens; the pause button goes on the HUD.
#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace ft {
class World;
class Button;
class GameObject;
class Text;
class TextCounter;
class UIManager;
class RankLevel;
class MissionCompleteHandlerScript;
namespace content {

struct Controller;
struct Hud;
struct Controls;
struct WeaponRig;

struct EndScreenOptions {
    int envID = 0;
    bool survival = false;
    // Supply crates after chosen levels: grenades (0), or two health kits for the injection stock (1).
    std::vector<int> rewardedLevelCount = {1, 3, 5, 7, 9, 11, 13};
    std::vector<int> rewardType = {0, 1, 0, 1, 0, 1, 1};
    // Levels whose win shows the grenade reward screen or the weapon reward screen first.
    std::vector<int> itemRewardLevels;
    std::vector<int> weaponRewardLevels;
};

struct EndScreens {
    GameObject* root = nullptr;
    UIManager* ui = nullptr;
    GameObject* pause = nullptr;
    GameObject* win = nullptr;
    GameObject* lose = nullptr;
    GameObject* next = nullptr;
    TextCounter* totalCoins = nullptr;
    RankLevel* rank = nullptr;
    MissionCompleteHandlerScript* complete = nullptr;
};

// "Save replay" on a pause menu or end screen: it asks the machine to keep the match played so far
// (the window writes the replay; headless nothing is kept).
Button& SaveReplayButton(World& w, GameObject& parent, Rect rect, float font);

EndScreens BuildEndScreens(World& w, const EndScreenOptions& o, Controller& c, Hud& hud, Controls& controls,
                           const WeaponRig* weapons);

}  // namespace content
}  // namespace ft
