/*
 * OnEnable offers three effect numbers to StartEffect, which turns each into a tween on the
 * target, or on its own object without one. The slots share one set of vectors, duration, easing
 * and delay, so their tweens run together, and the entrance sound waits for the same delay.
 */
#include "presentation/objects/TweenEffectGenerator.h"

#include "platform/engine/Audio.h"

namespace ft {

void TweenEffectGenerator::OnEnable() {
    GameObject& obj = target ? *target : gameObject();
    StartEffect(1, effectType1, obj);
    StartEffect(2, effectType2, obj);
    StartEffect(3, effectType3, obj);
    if (effectType1 != 0) {
        if (auto* audio = GetComponent<AudioSource>()) {
            // The callback holds a Ref, not the raw pointer, so it can test whether the source
            // still exists after the delay.
            Ref<AudioSource> src(audio);
            Invoke("PlayEntranceSound", delay, [src] {
                if (src) src->Play();
            });
        }
    }
}

void TweenEffectGenerator::StartEffect(int slot, int effect, GameObject& obj) {
    TweenSystem& tweens = Tweens(world());
    Tween t;
    switch (effect) {
        case 1: t = isLocal ? tweens.MoveLocal(obj, movePosition, time) : tweens.Move(obj, movePosition, time); break;
        case 2: {
            Axis axis;
            if (!ParseAxis(angle, axis)) {
                LogWarning("TweenEffectGenerator: \"" + angle + "\" names no rotation axis (x, y or z); no turn played");
                return;
            }
            t = tweens.RotateAxis(obj, axis, angleRotaion, time, isLocal);
            t.SetSpeed(speed);
            break;
        }
        case 3: t = tweens.Scale(obj, scaleVector, time); break;
        case 4:
            // An effect of 4 in slot 2 or 3 starts nothing.
            if (slot != 1) return;  // grow-in is an opening effect only
            t = tweens.ScaleFrom(obj, scaleVector, time);
            break;
        // Zero, the default, leaves a slot unused, as does an unknown number.
        default: return;
    }
    t.SetEase(easeType).SetLoopType(looptype).SetDelay(delay);
    // Only the first slot may run through a pause (entrance of a pause or end screen).
    if (slot == 1) t.SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace ft
