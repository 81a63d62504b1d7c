// NewCutSceneAnimation: the three-shot opening cut scene of a match.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class Timer;

// Three shots in real time (the opening plays on through a pause), the level timer off meanwhile.
class NewCutSceneAnimation : public Component {
    FT_COMPONENT(NewCutSceneAnimation)
public:
    std::vector<Ref<GameObject>> allCutScenes;
    std::vector<float> CutSceneDuration;
    std::vector<Ref<GameObject>> ambienceSound;
    Ref<GameObject> map;
    Ref<Timer> timer;

    void Start() override;

private:
    Routine CutScene2();
    Routine CutScene3();
    Routine EndAll();
    Routine Shot(int from);  // waits shot `from`'s time, then cuts to the next
};

}  // namespace ft
