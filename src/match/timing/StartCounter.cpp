#include "match/timing/StartCounter.h"

#include "platform/engine/Bounds.h"
#include "platform/engine/Time.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void StartCounter::OnEnable() {
    if (counter_text) counter_text->color = Color::white();
    StartRoutine(CountRoutine(), "Countdown");
    if (profile().GetInt(keys::SelectedLevelID) % 2 == 0) {
        if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
    } else {
        time().timeScale = 0.0f;  // odd levels stand still until "go"
    }
}

void StartCounter::Say(const std::string& text, const AudioClipRef& clip) {
    SetText(counter_text, text);
    auto* source = GetComponent<AudioSource>();
    if (source && clip) source->PlayOneShot(clip);
}

// Real time throughout: the game is frozen while it counts.
Routine StartCounter::CountRoutine() {
    static const char* numbers[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        const AudioClipRef* clip = TryAt(threetwoone, i, log(), "threetwoone");
        Say(numbers[i], clip ? *clip : nullptr);
        co_await WaitRealtime(1.0f);
    }
    if (counter_text) counter_text->color = Color::green();
    Say("LET'S \n GO", go);
    co_await WaitRealtime(0.8f);
    // Hiding our own object here would end this routine before play resumes.
    if (counter_text && &counter_text->gameObject() != &gameObject()) counter_text->gameObject().SetActive(false);
    counterfadeoff();
}

void StartCounter::counterfadeoff() {
    time().timeScale = 1.0f;
    gameObject().SetActive(false);
}

}  // namespace ft
