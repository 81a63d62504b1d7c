/*
 * Start takes the goal from the label's own text unless isTotalCount is set, then schedules
 * StartCountingss, which raises counter by AdditionValue per tick. Once counter has reached
 * finalvalue, the next tick writes the exact goal, ends sound and animation, and cancels the
 * schedule: for 30 in steps of 10, three ticks climb and a fourth settles.
 */
#include "presentation/hud/TextCounter.h"

#include <charconv>

#include "platform/engine/Audio.h"

namespace ft {

void TextCounter::Start() {
    auto* label = GetComponent<::ft::Text>();
    if (!isTotalCount) {
        Text = label;
        if (label) {
            const std::string& s = label->text;
            int parsed = 0;
            auto res = std::from_chars(s.data(), s.data() + s.size(), parsed);
            // from_chars stops at the first non-digit without an error, so "12a" would pass as 12
            // without the end check; finalvalue stays unchanged on failure.
            if (res.ec == std::errc() && res.ptr == s.data() + s.size())
                finalvalue = parsed;
            else
                LogWarning("TextCounter: label \"" + s + "\" is not a whole number; counting to " + std::to_string(finalvalue));
        }
    }
    Show(coinCountAnimObj);
    InvokeRepeating("StartCountingss", 0.01f, countRate, [this] { StartCountingss(); });
}

void TextCounter::StartCountingss() {
    auto* label = GetComponent<::ft::Text>();
    auto* audio = GetComponent<AudioSource>();
    // A step that cannot climb would keep the schedule running for ever: settle at once.
    if (counter < finalvalue && AdditionValue > 0) {
        counter = SaturatingAdd(counter, AdditionValue);  // a balance at the top of its range
        if (!isplayedonce) {
            isplayedonce = true;
            if (audio) audio->Play();
        }
        if (label) label->text = std::to_string(counter);
        return;
    }
    // Cleared so that a later count can start the sound again.
    isplayedonce = false;
    counter = finalvalue;
    if (audio) audio->Stop();
    if (label) label->text = std::to_string(counter);
    Hide(coinCountAnimObj);
    for (auto& o : objectToActivate) Show(o);
    CancelInvoke();
}

}  // namespace ft
