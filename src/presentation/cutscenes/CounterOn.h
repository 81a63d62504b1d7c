// CounterOn: animation events that show the level's counter and fade their own object away.
#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Ui.h"

namespace ft {

class CounterOn : public Component {
    FT_COMPONENT(CounterOn)
public:
    Ref<GameObject> Mycounter;
    void StartCounter();  // animation events
    void FadeOff();
};

}  // namespace ft
