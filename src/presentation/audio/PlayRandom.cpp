/*
 * Caches the audio source in Awake; Start then shows the pause button and sets up the repeating
 * call that plays a random clip.
 */
#include "presentation/audio/PlayRandom.h"

#include "platform/engine/Random.h"

namespace ft {

void PlayRandom::Awake() { audioSource = GetComponent<AudioSource>(); }

void PlayRandom::Start() {
    Show(pauseButton);
    InvokeRepeating("Voices", duratin, repeatTime, [this] { Voices(); });
}

void PlayRandom::Voices() {
    // Checked on each repeat, so an empty list just skips that turn.
    if (VoiceOVers.empty() || !audioSource) return;
    audioSource->PlayOneShot(VoiceOVers[static_cast<size_t>(random().Range(0, static_cast<int>(VoiceOVers.size())))]);
}

void PlayRandom::SoundDelay() {
    if (audioSource) audioSource->Play();
}

}  // namespace ft
