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

namespace {

// Length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 for a broken one.
size_t Utf8Length(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

int Characters(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

bool InputField::Insert(const std::string& typed) {
    bool added = false;
    for (size_t i = 0; i < typed.size();) {
        const size_t n = Utf8Length(typed, i);
        if (n == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(typed[i]);
        const bool control =
            n == 1 ? (c < 0x20 || c == 0x7F) : (n == 2 && c == 0xC2 && static_cast<unsigned char>(typed[i + 1]) < 0xA0);
        if (!control && (characterLimit <= 0 || Characters(text) < characterLimit)) {
            text.append(typed, i, n);
            added = true;
        }
        i += n;
    }
    edited = edited || added;
    return added;
}

void InputField::Erase() {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.resize(i);
    edited = true;
}

void InputField::Submit() {
    if (onEndEdit) onEndEdit(text);
}

void InputField::Type(const std::string& value) {
    text = value;
    edited = true;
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
