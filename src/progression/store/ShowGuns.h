// ShowGuns: the air-drop crate's trigger. The player walking in opens the gun-choice panel and
// freezes play; anything leaving the trigger closes the panel.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class ShowGuns : public Component {
    FT_COMPONENT(ShowGuns)
public:
    Ref<GameObject> guns;  // the gun-choice panel

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace ft
