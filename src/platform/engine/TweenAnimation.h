// TweenAnimation: a tween set up in the scene and played by the object itself, each time the
// component is enabled (and stopped when it is disabled). Screens switch these on to flash,
// pulse or slide a widget without code of their own.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

namespace ft {

class TweenAnimation : public Component {
    FT_COMPONENT(TweenAnimation)
public:
    enum class Kind { Move, Rotate, Scale, ScaleFrom };

    Kind kind = Kind::Scale;
    Vector3 value = Vector3::one();  // the target (or, for ScaleFrom, the start)
    bool isLocal = true;  // Move and Rotate: local space
    float duration = 1.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Once;
    int loops = 1;  // with a loop kind other than Once; -1 forever
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;

    [[nodiscard]] const Tween& tween() const { return running_.tween; }

private:
    // A copy (Instantiate) starts with no tween of its own rather than the original's; so does
    // a destroyed copy's storage reused for a new one.
    struct Running {
        Tween tween;
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) {
            tween = Tween();
            return *this;
        }
    };
    Running running_;
};

}  // namespace ft
