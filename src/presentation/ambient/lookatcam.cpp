#include "presentation/ambient/lookatcam.h"

namespace ft {

void lookatcam::Update() {
    if (!cameraToLookAt) return;
    Vector3 at = cameraToLookAt->transform().position();
    at.y = transform().position().y;  // turn about the vertical only
    transform().LookAt(at);
    // Sprites face their back to what they look at; turn the front round.
    transform().Rotate({0, 180, 0});
}

}  // namespace ft
