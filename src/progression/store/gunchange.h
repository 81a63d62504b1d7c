// gunchange: flips between two pictures of a gun panel with next and previous buttons.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class gunchange : public Component {
    FT_COMPONENT(gunchange)
public:
    std::vector<Ref<GameObject>> gun1;
    std::vector<Ref<GameObject>> gun2;
    std::vector<Ref<GameObject>> _guns;

    void nextbutton();
    void previousbutton();
};

}  // namespace ft
