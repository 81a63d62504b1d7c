#include "platform/engine/DialogQueue.h"

#include "platform/engine/Ui.h"

namespace ft {

namespace {
void SetSeen(GameObject& dialog, bool seen) {
    auto* group = dialog.GetComponent<CanvasGroup>();
    if (!group) group = &dialog.AddComponent<CanvasGroup>();
    group->alpha = seen ? 1.0f : 0.0f;
    group->interactable = seen;
    group->blocksRaycasts = seen;
}
}  // namespace

bool DialogQueue::Waiting(const GameObject& dialog) const { return dialog.activeInHierarchy() && front_.get() != &dialog; }

void DialogQueue::Sort() {
    for (Ref<GameObject>& d : interrupting)
        if (d && d->activeInHierarchy()) {
            for (Ref<GameObject>& other : dialogs)
                if (other) SetSeen(*other, !other->activeInHierarchy());
            return;
        }
    // The one in front keeps its place until it closes: a dialog that opens later waits even
    // when it comes earlier in the list.
    if (!front_ || !front_->activeInHierarchy()) {
        front_ = nullptr;
        for (Ref<GameObject>& d : dialogs)
            if (d && d->activeInHierarchy()) {
                front_ = d.get();
                break;
            }
    }
    for (Ref<GameObject>& d : dialogs)
        if (d) SetSeen(*d, d.get() == front_.get() || !d->activeInHierarchy());
}

}  // namespace ft
