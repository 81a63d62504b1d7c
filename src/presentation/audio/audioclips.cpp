/*
 * Plays one randomly picked clip as a one-shot at start; an empty list or missing audio source
 * leaves it silent.
 */
#include "presentation/audio/audioclips.h"

#include "platform/engine/Random.h"

namespace ft {

void audioclips::Start() {
    if (voiceovers.empty()) return;
    auto* audio = GetComponent<AudioSource>();
    if (!audio) return;
    audio->PlayOneShot(voiceovers[static_cast<size_t>(random().Range(0, static_cast<int>(voiceovers.size())))]);
}

}  // namespace ft
