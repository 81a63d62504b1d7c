#include "app/MatchEnd.h"

#include <cstdio>

#include "app/Autopilot.h"
#include "app/Transcript.h"
#include "platform/engine/World.h"

namespace ft::app {

std::string EndScreenResult(World& w) {
    for (const char* won : {"WinScreen", "CoinRewardScreen", "WeaponRewardScreen", "TDMWinPanel"})
        if (w.FindRemembered(won)) return "won";
    for (const char* lost : {"LoseScreen", "TDMLosePanel"})
        if (w.FindRemembered(lost)) return "lost";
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
