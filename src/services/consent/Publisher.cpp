#include "services/consent/Publisher.h"

namespace ft {

// Settings: one pair of pages per studio that publishes under its own name.
namespace {
const PolicyPages kMorvish{"https://morvishstudio.com/privacy-policy", "https://morvishstudio.com/terms-of-use"};
const PolicyPages kOrbrey{"https://orbreycreations.com/privacy-policy", "https://orbreycreations.com/terms-of-use"};
const PolicyPages kTallowen{"https://tallowen.com/privacy-policy", "https://tallowen.com/terms-of-use"};
const PolicyPages kVardeth{"https://vardethgames.com/privacy-policy", "https://vardethgames.com/terms-of-use"};
}  // namespace

std::optional<PolicyPages> PolicyPagesOf(Publisher account) {
    switch (account) {
        case Publisher::MorvishStudio: return kMorvish;
        case Publisher::OrbreyCreations: return kOrbrey;
        case Publisher::Tallowen: return kTallowen;
        case Publisher::VardethGames: return kVardeth;
        default: return std::nullopt;  // None, Brennoch: the policy buttons stay dead
    }
}

}  // namespace ft
