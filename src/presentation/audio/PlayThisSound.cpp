/*
 * Awake caches the audio source that the repeating call set up in Start plays; without one, each
 * repeat does nothing.
 */
#include "presentation/audio/PlayThisSound.h"

namespace ft {

void PlayThisSound::Awake() { audioSource = GetComponent<AudioSource>(); }

void PlayThisSound::Start() {
    InvokeRepeating("SoundDelay", duratin, repeatTime, [this] { SoundDelay(); });
}

void PlayThisSound::SoundDelay() {
    if (audioSource) audioSource->Play();
}

}  // namespace ft
