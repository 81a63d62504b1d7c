#include "platform/engine/TweenAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

void TweenAnimation::OnEnable() {
    auto& tweens = world().System<TweenSystem>();
    running_.tween.Kill();  // a re-enable replays from where the object stands
    GameObject& self = gameObject();
    switch (kind) {
        case Kind::Move:
            running_.tween = isLocal ? tweens.MoveLocal(self, value, duration) : tweens.Move(self, value, duration);
            break;
        case Kind::Rotate:
            running_.tween = isLocal ? tweens.RotateLocal(self, value, duration) : tweens.Rotate(self, value, duration);
            break;
        case Kind::Scale: running_.tween = tweens.Scale(self, value, duration); break;
        case Kind::ScaleFrom: running_.tween = tweens.ScaleFrom(self, value, duration); break;
    }
    running_.tween.SetEase(ease).SetDelay(delay).SetIgnoreTimeScale(ignoreTimeScale);
    if (loopType != LoopType::Once) running_.tween.SetLoops(loops, loopType);
}

void TweenAnimation::OnDisable() {
    // A scale-from cut short would leave the object small and make the next play end there.
    running_.tween.Kill(kind == Kind::ScaleFrom);
}

}  // namespace ft
