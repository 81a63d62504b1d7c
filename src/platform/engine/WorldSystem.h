// WorldSystem: a per-world subsystem (physics, navigation, tweens, audio...), made on first use
// by World::System<T>() and stepped by the world at fixed points of the frame (see World.h).
// Kept apart from World.h so that a system's header does not pull in the whole world.
#pragma once

namespace ft {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void FixedStep(float dt) {}
    virtual void Update(float dt, float unscaledDt) {}
    virtual void LateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void OnSceneUnload() {}
};

}  // namespace ft
