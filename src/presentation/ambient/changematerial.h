// changematerial: swaps the material sets of every mesh below it by its ID (skins, damage).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ft {

class MeshRenderer;

class changematerial : public Component {
    FT_COMPONENT(changematerial)
public:
    std::vector<std::string> OrignalMaterial;  // material names
    std::vector<std::string> NewMaterial;
    std::vector<Ref<MeshRenderer>> MeshRendererObj;
    int ID = 0;

    void Start() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace ft
