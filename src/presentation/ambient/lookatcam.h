// lookatcam: a billboard: turns about its vertical axis so its front faces the camera.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class lookatcam : public Component {
    FT_COMPONENT(lookatcam)
public:
    Ref<GameObject> cameraToLookAt;

    void Update() override;
};

}  // namespace ft
