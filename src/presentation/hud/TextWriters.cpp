/*
 * Start launches Typer, which waits, then plays the sound and appends one char to whatever the
 * label already holds, every 0.04 seconds.
 */
#include "presentation/hud/TextWriters.h"

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

void TextWriters::Start() {
    Log("Enabled");
    StartRoutine(Typer(story), "Typer");
}

// Taken by value, so the coroutine keeps its own text across the waits.
Routine TextWriters::Typer(std::string text) {
    co_await Wait(0.04f);
    for (char c : text) {
        if (auto* audio = GetComponent<AudioSource>()) audio->Play();
        if (auto* label = GetComponent<Text>()) label->text += c;
        co_await Wait(0.04f);
    }
}

}  // namespace ft
