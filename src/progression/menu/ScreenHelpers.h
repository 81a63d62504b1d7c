// Small stateless helpers the front-end screens share: a child by position, a button's
// interactable flag and a widget's colour, each skipping what is absent.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft::screen {

// Child `index` of `o`, or null when `o` is absent or has fewer children.
inline GameObject* ChildAt(const Ref<GameObject>& o, size_t index) {
    if (!o || index >= o->children().size()) return nullptr;
    return o->children()[index];
}
inline void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline void SetInteractable(const Ref<GameObject>& o, bool on) {
    if (!o) return;
    if (auto* b = o->GetComponent<Button>()) b->interactable = on;
}
// Colours the text or image on `o` (whichever it carries).
inline void Tint(GameObject* o, Color c) {
    if (!o) return;
    if (auto* t = o->GetComponent<Text>()) t->color = c;
    if (auto* i = o->GetComponent<Image>()) i->color = c;
}

}  // namespace ft::screen
