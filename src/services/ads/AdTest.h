// AdTest: a test button for the ad service's rewarded video.
#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace ft {

class AdTest : public Component {
    FT_COMPONENT(AdTest)
};

}  // namespace ft
