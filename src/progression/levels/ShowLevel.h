// ShowLevel: an in-level label that shows the number of the level being played.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class ShowLevel : public Component {
    FT_COMPONENT(ShowLevel)
public:
    void Start() override;
};

}  // namespace ft
