#include "combat/hud/AutoDisabler.h"

#include "platform/engine/GameObject.h"

namespace ft {

void AutoDisabler::OnEnable() { StartRoutine(HideLater(), "HideLater"); }

Routine AutoDisabler::HideLater() {
    co_await Wait(time);
    if (isHeadshotAnim) {
        // The icon shrinks away first; it is hidden once the shrink has been seen.
        transform().SetLocalScale(Vector3::zero());
        Invoke("DisablingHeadshotIcon", 2.0f, [this] { DisablingHeadshotIcon(); });
    } else {
        gameObject().SetActive(false);
    }
}

void AutoDisabler::DisablingHeadshotIcon() { gameObject().SetActive(false); }

}  // namespace ft
