// The power chosen on the buttons, kept in the saved profile: the buttons write it, a round in
// flesh sets it back to plain fire, the throwable and the blast effects read it.
#pragma once
#include "platform/framework/FrameworkKeys.h"
#include "platform/store/ProfileStore.h"

namespace ft {

namespace power {
inline constexpr int None = 0;  // plain fire
inline constexpr int Sword = 1;
inline constexpr int Grenade = 2;
inline constexpr int Arrow = 3;

inline int Selected(const ProfileStore& p) { return p.GetInt(keys::SelectedPower, None); }
inline void Select(ProfileStore& p, int kind) { p.SetInt(keys::SelectedPower, kind); }
}  // namespace power

}  // namespace ft
