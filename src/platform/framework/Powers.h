// The power chosen on the buttons, kept in the saved profile: the buttons write it, a round in
// flesh sets it back to plain fire, the throwable and the blast effects read it.
#pragma once
#include "platform/store/ProfileStore.h"

namespace ft {

inline constexpr const char* kSelectedPowerKey = "SelectedPower";

namespace power {
inline constexpr int None = 0;  // plain fire
inline constexpr int Sword = 1;
inline constexpr int Grenade = 2;
inline constexpr int Arrow = 3;

inline int Selected(const ProfileStore& p) { return p.GetInt(kSelectedPowerKey, None); }
inline void Select(ProfileStore& p, int kind) { p.SetInt(kSelectedPowerKey, kind); }
}  // namespace power

}  // namespace ft
