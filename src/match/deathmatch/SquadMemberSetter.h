// SquadMemberSetter: hands the scene's list of followers to their captain when it wakes.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/framework/SquadCaptain.h"
#include "platform/framework/SquadFollower.h"

namespace ft {

class SquadMemberSetter : public Component {
    FT_COMPONENT(SquadMemberSetter)
public:
    Ref<SquadCaptain> captain;
    std::vector<Ref<SquadFollower>> followers;

    void Awake() override;
};

}  // namespace ft
