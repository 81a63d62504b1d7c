// One dialog at a time: a screen's dialogs that open together wait in line. The first of
// `dialogs` that is shown comes up; the others shown with it stay open for their own logic but
// unseen and untouchable until the one in front closes, then the next in the list comes up.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class DialogQueue : public Component {
    FT_COMPONENT(DialogQueue)
public:
    std::vector<Ref<GameObject>> dialogs;  // in the order they come up; each carries a CanvasGroup
    // Shown, one of these goes in front at once (an advert playing); the one it interrupted
    // comes back when it closes.
    std::vector<Ref<GameObject>> interrupting;
    // The dialog in front, null when none is open.
    GameObject* front() const { return front_.get(); }
    // Shown and waiting for the one in front to close.
    bool Waiting(const GameObject& dialog) const;

    void LateUpdate() override { Sort(); }
    void Sort();  // also at once, so a screen built with several open shows one from the first frame

private:
    Ref<GameObject> front_;
};

}  // namespace ft
