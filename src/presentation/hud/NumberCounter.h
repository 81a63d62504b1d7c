// NumberCounter: climbs a score label to its target in steps of 10, one step a frame.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"

namespace ft {

class NumberCounter : public Component {
    FT_COMPONENT(NumberCounter)
public:
    Ref<::ft::Text> field;
    float targetScore = 0.0f;
    float currentDisplayScore = 0.0f;

    void Start() override;
    Routine CountUp();
};

}  // namespace ft
