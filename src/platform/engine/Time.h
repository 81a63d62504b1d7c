// Time: the frame clock of a world. Scaled values follow timeScale (0 freezes play, 0.08 is the
// final-kill slow motion); unscaled and real values run on regardless.
#pragma once

namespace ft {

struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;  // scaled seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double timeSinceLevelLoad = 0.0;  // scaled, reset by every scene load
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // most game time one frame may add (see World::Tick)
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

}  // namespace ft
