// TurnOffVoiceOvers: silences a voice-over object whenever this object comes up (a pause or
// result screen that must not be talked over).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class TurnOffVoiceOvers : public Component {
    FT_COMPONENT(TurnOffVoiceOvers)
public:
    Ref<GameObject> Vo;

    void OnEnable() override;
};

}  // namespace ft
