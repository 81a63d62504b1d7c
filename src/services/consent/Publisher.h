// Publisher: the studios that may publish the game, and the address settings of each studio's
// privacy-policy and terms-of-use pages. Studios without pages of their own open nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace ft {

enum class Publisher : int32_t {
    None = 0,
    MorvishStudio = 1,
    OrbreyCreations = 2,
    Tallowen = 3,
    VardethGames = 4,
    Brennoch = 5
};

struct PolicyPages {
    std::string privacyPolicy;
    std::string termsOfUse;
};

// The pages of `account`, or nothing for `None`, `Brennoch` and values outside the list.
std::optional<PolicyPages> PolicyPagesOf(Publisher account);

}  // namespace ft
