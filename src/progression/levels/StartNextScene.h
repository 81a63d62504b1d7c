// StartNextScene: the timed splash step. After mPlaySceneInSeconds of game time it loads the
// scene with build index mNextScene.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace ft {

class StartNextScene : public Component {
    FT_COMPONENT(StartNextScene)
public:
    int mNextScene = 1;
    float mPlaySceneInSeconds = 6.0f;

    void Start() override;
    Routine PlayNext();
};

}  // namespace ft
