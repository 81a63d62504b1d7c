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
    if (characterLimit > 0) {
        // The limit counts characters, not bytes: cut before the first byte of the character
        // past the limit, so a multi-byte character is kept whole or dropped whole.
        int chars = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
            if (chars++ == characterLimit) {
                text.resize(i);
                break;
            }
        }
    }
    if (onEndEdit) onEndEdit(text);
}

}  // namespace ft
