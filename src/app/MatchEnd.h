// How a headless run sees a match end: by the end screen that comes up, as a player does, and
// the one `result:` line it prints for it.
#pragma once
#include <string>

namespace ft {
class World;
namespace app {

class Autopilot;
class Transcript;

// "won" or "lost" once a match's end screen is up; empty before. A survival death shows its own
// screen before the lose screen: the match ends with the latter.
std::string EndScreenResult(World& world);

// "result: won, coins paid 1000 (kills 5, ...)".
std::string ResultLine(const std::string& result, const Transcript& transcript, long long coinsPaid, const Autopilot& pilot);

}  // namespace app
}  // namespace ft
