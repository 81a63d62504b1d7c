#include "platform/engine/Ui.h"

#include "platform/engine/GameObject.h"

namespace ft {

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    ++presses_;
    // Listeners may destroy this button or add listeners: run a copy.
    auto listeners = listeners_;
    for (auto& fn : listeners)
        if (fn) fn();
    return true;
}

void InputField::Type(const std::string& value) {
    text = value;
    if (characterLimit > 0 && text.size() > static_cast<size_t>(characterLimit)) {
        size_t cut = static_cast<size_t>(characterLimit);
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // keep UTF-8 whole
        text.resize(cut);
    }
    if (onEndEdit) onEndEdit(text);
}

}  // namespace ft
