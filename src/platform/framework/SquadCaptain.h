// SquadCaptain: leads a formation; its member list is the squad that follows it.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/framework/SquadFollower.h"

namespace ft {

class SquadCaptain : public Component {
    FT_COMPONENT(SquadCaptain)
public:
    std::vector<Ref<SquadFollower>> members;

    // Takes the given soldiers on as its squad; each follower learns its captain.
    void SetMembers(const std::vector<Ref<SquadFollower>>& followers) {
        members = followers;
        for (auto& f : members)
            if (f) f->captain = Ref<SquadCaptain>(this);
    }
};

}  // namespace ft
