// Watching the autopilot play in the window: the match named (or level after level from the
// consent screen), the camera in its eyes or a spectator's, time paused, at half, double or four
// times speed, and a note of what it is doing. Any input of a person takes over the game.
#pragma once
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/ScreenPilot.h"

namespace ft {
namespace window {
class GameWindow;
}
namespace app {

class Transcript;

class Watcher {
public:
    // `frontEnd`: no match was named, so the screens are passed too, mission after mission.
    // `speed`: 0 half, 1 normal, 2 double, 3 four times.
    Watcher(World& world, uint64_t seed, bool frontEnd, int speed, bool spectator, Transcript& transcript);

    bool watching() const { return watching_; }
    // The watching keys of the frame, and a person's touch (which ends the watching).
    void Steer(window::GameWindow& win);
    int Ticks(int frame) const;  // world steps this frame: none paused, one in two at half speed, two, four
    void BeforeTick(float dt);  // the autopilot's (or the screens') touches for the step
    void AfterTick(float dt);  // the end screen: the result, then the next mission
    bool matchEnded() const { return ended_; }
    void Show(window::GameWindow& win) const;

private:
    World& world_;
    uint64_t seed_;
    bool frontEnd_;
    int speed_;
    bool spectator_;
    bool paused_ = false;
    bool watching_ = true;
    bool ended_ = false;
    Transcript& transcript_;
    std::unique_ptr<Autopilot> pilot_;
    std::unique_ptr<ScreenPilot> screens_;
    double sinceLoad_ = 0;
    float endedFor_ = 0;
    std::string result_;
};

}  // namespace app
}  // namespace ft
