// Renderer and Light: what is drawn and what lights it. Headless nothing is drawn; the enabled
// flags are kept so the game can hide a mesh or switch a lamp and tests can see it.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace ft {

class Renderer : public Component {
public:
    bool receiveShadows = true;
    std::vector<std::string> materials;  // by name: headless there are no shaders
};

class MeshRenderer : public Renderer {
    FT_COMPONENT(MeshRenderer)
};

enum class LightType { Spot, Directional, Point };

class Light : public Component {
    FT_COMPONENT(Light)
public:
    LightType type = LightType::Point;
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace ft
