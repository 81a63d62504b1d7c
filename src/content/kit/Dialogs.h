// Kit part: the match's dialogs. The mission briefing with its start button, the low-health
// offer, the revive offer, and the start countdown.
#pragma once
#include <vector>

namespace ft {
class World;
class GameObject;
class StartCounter;
class PlayerReviveController;
namespace content {

struct Controller;

struct Dialogs {
    GameObject* mission = nullptr;
    GameObject* healthOffer = nullptr;
    GameObject* countdown = nullptr;
    StartCounter* startCounter = nullptr;
    PlayerReviveController* revive = nullptr;  // the revive offer's countdown
    std::vector<GameObject*> tutorials;  // the tips that come up during a level, each closed by its "Got it"
};

Dialogs BuildDialogs(World& w, Controller& c);

}  // namespace content
}  // namespace ft
