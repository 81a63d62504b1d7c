// Reading the HUD's counts as a player reads them: "12/85" (clip and reserve), "3/17" (kills of
// the total).
#pragma once
#include <cstdlib>
#include <string>

namespace ft::app {

struct HudPair {
    int first = 0;
    int second = 0;  // 0 when the text has no slash
    bool paired = false;
};

inline HudPair ReadHudPair(const std::string& text) {
    HudPair p;
    p.first = std::atoi(text.c_str());
    const size_t slash = text.find('/');
    if (slash != std::string::npos) {
        p.paired = true;
        p.second = std::atoi(text.c_str() + slash + 1);
    }
    return p;
}

}  // namespace ft::app
