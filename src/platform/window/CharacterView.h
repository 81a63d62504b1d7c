// The soldiers and animals of the world as figures: each soldier kind in its own outfit and
// headgear (allies and enemies told apart by armbands), holding its gun, posed by SoldierPose
// from what the game's animator says; the villager likewise; goats and the camel on four legs.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/window/Parts.h"

namespace ft {
class GameObject;
namespace window {

class Shapes;
class SkinnedFigures;

class CharacterView {
public:
    CharacterView();
    ~CharacterView();
    // Whether this collider's object is drawn here rather than as its collider shape.
    static bool DrawsBody(const GameObject& object);
    void Update(World& world, const CameraPose& cam);
    // Queues each figure: a skinned model posed by its bones, the gun in hand as shapes.
    void Draw(Shapes& shapes, SkinnedFigures& skins);
    int count() const;  // figures drawn last frame
    // A figure's pose by its object's instance id (kept after the object is gone: a corpse);
    // null when there is none.
    const class SoldierPose* PoseOf(uint64_t instanceId) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace window
}  // namespace ft
