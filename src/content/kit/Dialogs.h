// Kit part: the match's dialogs. The mission briefing with its start button, the low-health
// offer, and the start countdown.
#pragma once

namespace ft {
class World;
class GameObject;
class StartCounter;
namespace content {

struct Controller;

struct Dialogs {
    GameObject* mission = nullptr;
    GameObject* healthOffer = nullptr;
    GameObject* countdown = nullptr;
    StartCounter* startCounter = nullptr;
};

Dialogs BuildDialogs(World& w, Controller& c);

}  // namespace content
}  // namespace ft
