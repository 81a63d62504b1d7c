#include "presentation/ambient/changematerial.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace ft {

void changematerial::Start() { Apply(); }
void changematerial::Update() { Apply(); }

// Meshes may be added below it at any time (attachments, pickups), so it looks every frame.
void changematerial::Apply() {
    std::vector<MeshRenderer*> found;
    gameObject().GetComponentsInChildren<MeshRenderer>(found, true);
    MeshRendererObj.clear();
    for (auto* r : found) {
        MeshRendererObj.emplace_back(r);
        r->materials = ID != 0 ? NewMaterial : OrignalMaterial;
    }
}

}  // namespace ft
