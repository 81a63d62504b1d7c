// CamAndWeapAnims: the animated offsets of the camera and the weapon, shared by the sights and
// the view camera.
#pragma once
#include "platform/engine/Component.h"

namespace ft {

class CamAndWeapAnims : public Component {
    FT_COMPONENT(CamAndWeapAnims)
public:
    Vector3 camPosAnim;
    Vector3 camAngleAnim;
    Vector3 weapPosAnim;
    Vector3 weapAngleAnim;
};

}  // namespace ft
