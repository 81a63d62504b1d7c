// World: one frame, Tick, in the order World.h lists.
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace ft {

// --- frame loop --------------------------------------------------------------------------------

void World::Tick(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.unscaledDeltaTime = realSeconds;
    const float gameSeconds = std::min(realSeconds, time_.maximumDeltaTime);
    if (gameSeconds < realSeconds) {
        if (secondsLostToDeltaCap_ == 0)
            log().LogWarning("A frame of " + std::to_string(realSeconds) + " s was capped to " + std::to_string(gameSeconds) +
                             " s of game time; tick in shorter frames to keep it all");
        secondsLostToDeltaCap_ += realSeconds - gameSeconds;
    }
    // Only the capped and scaled time reaches game code: with a cap of 1/3 s and timeScale 0.5, a
    // 0.5 s frame gives a deltaTime of about 0.167 but an unscaledDeltaTime of 0.5.
    time_.deltaTime = gameSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realSeconds;
    time_.realtimeSinceStartup += realSeconds;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.frameCount++;

    ActivatePendingScene();
    // Ahead of the three update passes, which skip a component until started_ is set.
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    // By index, since an Update may ask for a system not made yet, which grows systems_; the new
    // one then gets its turn in this same loop.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Update(time_.deltaTime, time_.unscaledDeltaTime);
    RunSchedules();
    RunRoutines();
    RunLateUpdates();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateUpdate();
    EndOfFrame();
}

void World::TickFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

// For 0.5 s at dt 0.5 and a cap of 1/3, 0.5 / (1/3) rounds up to 2 frames of 0.25 s. Even 0
// seconds runs one frame.
void World::TickSeconds(float seconds, float dt) {
    // A step longer than the cap would lose game time; take as many capped steps instead.
    if (dt > time_.maximumDeltaTime) dt = seconds / std::ceil(seconds / time_.maximumDeltaTime);
    int frames = static_cast<int>(std::lround(seconds / dt));
    TickFrames(std::max(frames, 1), dt);
}

void World::RunStarts() {
    if (!startsDue_) return;
    startsDue_ = false;  // what the Starts below attach or enable is due next frame
    // Three buffers take turns so that a frame allocates nothing here.
    startBatch_.swap(pendingStart_);
    startKeep_.clear();
    for (Component* c : startBatch_) {
        // Destroyed or already started components leave the waiting list here; disabled ones are
        // carried over in startKeep_.
        if (c->destroyed_ || c->started_) continue;
        if (c->enabledCalled_) {
            c->started_ = true;
            c->Start();
        } else {
            startKeep_.push_back(c);
        }
    }
    startBatch_.clear();
    if (startBatch_.capacity() < startRoom_) startBatch_.reserve(startRoom_);  // see MakeRoomForSpares
    // Components made during these Starts wait for the next frame.
    startKeep_.insert(startKeep_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startKeep_);
}

void World::RunFixedSteps() {
    fixedAccumulator_ += time_.deltaTime;
    const float dt = time_.fixedDeltaTime;
    float saved = time_.deltaTime;
    int guard = 0;
    // Frames of 1/60 s with a 0.02 s step run none the first time, then one at 0.0333 with 0.0133
    // carried over. The small slack keeps rounding from delaying a step by a frame. Past 64 steps
    // the remainder stays in the accumulator.
    while (fixedAccumulator_ + 1e-7 >= dt && guard++ < 64) {
        fixedAccumulator_ -= dt;
        time_.inFixedTimeStep = true;
        // FixedUpdate reads the step's length as deltaTime; the frame's own value is put back
        // after each step.
        time_.deltaTime = dt;
        // The count is read once, so components added during the pass wait; this relies on none
        // being removed from the list meanwhile.
        for (size_t i = 0, n = fixedUpdates_.size(); i < n; ++i) {
            Component* c = fixedUpdates_[i];
            if (c->started_ && c->enabledCalled_ && !c->destroyed_) c->FixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(dt);
        time_.inFixedTimeStep = false;
        time_.deltaTime = saved;
    }
}

void World::RunUpdates() {
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        Component* c = updates_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) c->Update();
    }
}

void World::RunLateUpdates() {
    for (size_t i = 0, n = lateUpdates_.size(); i < n; ++i) {
        Component* c = lateUpdates_[i];
        if (c->started_ && c->enabledCalled_ && !c->destroyed_) c->LateUpdate();
    }
}

void World::EndOfFrame() {
    for (auto& d : delayedDestroys_) {
        // Due times are in game time, so a timeScale of 0 holds them back.
        if (d.due <= time_.time + 1e-9) {
            auto l = d.target.lock();
            if (l && l->ptr) Destroy(static_cast<GameObject*>(l->ptr));
            d.due = -1;
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.due < 0; });
    if (sweepNeeded_) Sweep();
    ProgressLoads();
    if (!mainThreadQueue_.empty()) {
        std::vector<std::function<void()>> events;
        // Events posted by these handlers land in the emptied queue and run next frame.
        events.swap(mainThreadQueue_);
        for (auto& e : events) e();
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndOfFrame();
    // Catches what loads, events and systems marked after the first sweep.
    if (sweepNeeded_) Sweep();
    services_.profile.EndFrame();
}

}  // namespace ft
