#include "app/Watch.h"

#include "app/MatchEnd.h"
#include "app/Transcript.h"
#include "platform/engine/World.h"
#include "platform/window/GameWindow.h"

namespace ft::app {

namespace {
constexpr const char* kSpeeds[] = {"1/2x", "1x", "2x", "4x"};
constexpr float kEndScreenPause = 4.0f;  // seconds the end screen is looked at before going on
// The keys that steer the watching; every other input is a person taking the game back.
const std::vector<std::string> kWatchKeys = {"P", "[", "]", "V"};

ScreenPilot::Goal NewestLevel() {
    ScreenPilot::Goal g;
    g.levelIndex = -1;  // the lit one
    g.buyGun = true;
    return g;
}
}  // namespace

Watcher::Watcher(World& world, uint64_t seed, bool frontEnd, int speed, bool spectator, Transcript& transcript)
    : world_(world), seed_(seed), frontEnd_(frontEnd), speed_(speed), spectator_(spectator), transcript_(transcript) {
    if (frontEnd_)
        screens_ = std::make_unique<ScreenPilot>(world_, NewestLevel(), [this](const std::string& s) { transcript_.Event(s); });
}

void Watcher::Steer(window::GameWindow& win) {
    if (!watching_) return;
    for (const std::string& key : win.TakeWatchKeys()) {
        if (key == "P") paused_ = !paused_;
        if (key == "[" && speed_ > 0) --speed_;
        if (key == "]" && speed_ < 3) ++speed_;
        if (key == "V") spectator_ = !spectator_;
    }
    if (win.TakePersonInput()) {
        watching_ = false;
        pilot_.reset();
        screens_.reset();
        transcript_.Event("the player takes over");
    }
}

int Watcher::Ticks(int frame) const {
    if (!watching_) return 1;
    if (paused_) return 0;
    switch (speed_) {
        case 0: return frame % 2;
        case 2: return 2;
        case 3: return 4;
        default: return 1;
    }
}

void Watcher::BeforeTick(float dt) {
    if (!watching_) return;
    if (screens_ && !screens_->done()) {
        screens_->BeforeFrame(dt);
        return;
    }
    if (!result_.empty()) return;
    if (!pilot_) pilot_ = std::make_unique<Autopilot>(world_, seed_);
    if (screens_) screens_->InMission(dt);
    pilot_->BeforeFrame(dt);
}

void Watcher::AfterTick(float dt) {
    const double sinceLoad = world_.time().timeSinceLevelLoad;
    if (sinceLoad < sinceLoad_) {  // a new scene: a new match to watch
        pilot_.reset();
        result_.clear();
        endedFor_ = 0;
    }
    sinceLoad_ = sinceLoad;
    if (!watching_) return;
    if (result_.empty() && pilot_ && !(result_ = EndScreenResult(world_)).empty()) {
        transcript_.Line("result: " + result_ + " in " + world_.activeScene().name);
        pilot_->OnEndScreen();
        ended_ = true;
    }
    if (result_.empty() || !frontEnd_) return;
    // Level after level: the next mission from the win screen, else back through the menu.
    if ((endedFor_ += dt) < kEndScreenPause) return;
    endedFor_ = -1e9f;  // once
    if (!PressShown(world_, "WinScreen/Next")) {
        for (const char* home : {"WinScreen/Home", "LoseScreen/Home", "TDMWinPanel/Continue", "TDMLosePanel/Continue"})
            if (PressShown(world_, home)) break;
        screens_->Reset(NewestLevel());
    }
}

void Watcher::Show(window::GameWindow& win) const {
    window::WatchView v;
    v.on = watching_;
    v.spectator = spectator_;
    v.keys = kWatchKeys;
    if (watching_) {
        const std::string doing = screens_ && !screens_->done()             ? "on the screens"
                                  : !result_.empty()                        ? "the match is over: " + result_
                                  : pilot_ && !pilot_->lastAction().empty() ? pilot_->lastAction()
                                                                            : "looking around";
        v.note = "Autopilot: " + doing + ", kills " + std::to_string(transcript_.kills()) + "   |   " +
                 (paused_ ? std::string("paused") : kSpeeds[speed_]) + "   |   P pause, [ ] speed, V " +
                 (spectator_ ? "its eyes" : "spectator") + "; any other input takes over";
    }
    win.SetWatch(v);
}

}  // namespace ft::app
