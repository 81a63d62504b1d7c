// How a headless run sees a match end: by the end screen that comes up, as a player does, and
// the one `result:` line it prints for it.
#pragma once
#include <string>

#include "platform/engine/World.h"

namespace ft {
namespace app {

class Autopilot;
class Transcript;

// "won" or "lost" once a match's end screen is up; empty before. A survival death shows its own
// screen before the lose screen: the match ends with the latter.
std::string EndScreenResult(World& world);

// The same, for a loop that asks every frame: the screens' names looked up once.
class EndScreens {
public:
    explicit EndScreens(const World& world);
    std::string Result() const;

private:
    const World& world_;
    World::NameKey won_[4], lost_[2];
};

// "result: won, coins paid 1000 (kills 5, ...)".
std::string ResultLine(const std::string& result, const Transcript& transcript, long long coinsPaid, const Autopilot& pilot);

}  // namespace app
}  // namespace ft
