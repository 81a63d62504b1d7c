// The saved-profile keys the framework itself reads and writes. They live in the same keys::
// namespace as the game's full list (progression/ProfileKeys.h, which includes this), so every
// key is spelled once and the framework need not reach up for them.
#pragma once
#include <string>

namespace ft::keys {

inline constexpr const char* SelectedPower = "SelectedPower";  // power:: None, Sword, Grenade, Arrow
// Built by appending: GCC 12 takes the literal-plus-string form for an overflow when inlined here.
inline std::string PowerPointingArrow(int i) {
    std::string key = "PowerPointingArrow";
    key += std::to_string(i);
    return key;
}
inline constexpr const char* MeelePower = "MeelePower";
inline constexpr const char* AutoShoot = "AutoShoot";

}  // namespace ft::keys
