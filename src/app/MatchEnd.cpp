/*
 * Decides how a match ended by looking for its end screens in the world, and formats the closing
 * result line. EndScreens turns the names into keys once, so Result can be asked every frame.
 */
#include "app/MatchEnd.h"

#include <cstdio>
#include <iterator>

#include "app/Autopilot.h"
#include "app/Transcript.h"
#include "platform/engine/World.h"

namespace ft::app {

namespace {
// The lengths must match won_[4] and lost_[2] in the header, because the constructor fills one
// slot per name.
const char* const kWon[] = {"WinScreen", "CoinRewardScreen", "WeaponRewardScreen", "TDMWinPanel"};
const char* const kLost[] = {"LoseScreen", "TDMLosePanel"};
}  // namespace

std::string EndScreenResult(World& w) { return EndScreens(w).Result(); }

// Keeps a reference, so the world must outlive this object.
EndScreens::EndScreens(const World& world) : world_(world) {
    for (size_t i = 0; i < std::size(kWon); ++i) won_[i] = world.RememberName(kWon[i]);
    for (size_t i = 0; i < std::size(kLost); ++i) lost_[i] = world.RememberName(kLost[i]);
}

// Winning screens are tested first and decide if both kinds are found.
std::string EndScreens::Result() const {
    for (World::NameKey won : won_)
        if (world_.FindRemembered(won)) return "won";
    for (World::NameKey lost : lost_)
        if (world_.FindRemembered(lost)) return "lost";
    return {};
}

std::string ResultLine(const std::string& result, const Transcript& transcript, long long coinsPaid, const Autopilot& pilot) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "result: %s, %scoins paid %lld (kills %d, headshots %d, hits taken %d, grenades %d, injections %d)",
                  result.c_str(), transcript.Summary().c_str(), coinsPaid, transcript.kills(), transcript.headshots(),
                  transcript.hitsTaken(), pilot.grenadesThrown(), pilot.injectionsTaken());
    return buf;
}

}  // namespace ft::app
