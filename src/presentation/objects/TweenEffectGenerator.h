// TweenEffectGenerator: the entrance effect of a widget or object, played each time it is enabled:
// up to three tweens (move, rotate, scale, or scale in from a given size).
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace ft {

class TweenEffectGenerator : public Component {
    FT_COMPONENT(TweenEffectGenerator)
public:
    Ref<GameObject> target;  // its own object when empty
    int effectType1 = 0;
    int effectType2 = 0;
    int effectType3 = 0;
    Vector3 movePosition;
    Vector3 scaleVector;
    std::string angle;
    float angleRotaion = 0.0f;
    float speed = 0.0f;
    float time = 0.0f;
    float delay = 0.0f;
    LoopType looptype = LoopType::Once;
    Ease easeType = Ease::Linear;
    bool isLocal = false;
    bool ignoreTimeScale = true;

    void OnEnable() override;

private:
    void StartEffect(int slot, int effect, GameObject& obj);
};

}  // namespace ft
