// InitialLoading: the loading screen on a loading panel. Each time the panel is shown it starts
// loading SceneNameToLoad in the background with activation held back, fills its bar at a steady
// `speed` (points of 100 per second) and releases the scene once the bar is full: the switch
// comes when the bar is full and the scene has loaded, whichever is later.
#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace ft {

class InitialLoading : public Component {
    FT_COMPONENT(InitialLoading)
public:
    std::string SceneNameToLoad;
    Ref<GameObject> loading_bar;  // carries the fill image
    float speed = 25.0f;
    float current_ammount = 0.0f;
    bool is_complte = false;
    std::shared_ptr<AsyncOperation> asyncOperation;

    void OnEnable() override;
    void Update() override;
    Routine LoadScene();
};

}  // namespace ft
