/*
 * Playback is bookkeeping: Play stamps a start time, and isPlaying and playedSeconds work out the
 * position from the unscaled clock only when asked, so no per-frame update is needed. Both Play
 * and PlayOneShot add a record to the world's mixer, but a one-shot leaves the source's own state
 * alone, so Stop, Pause and isPlaying do not concern it.
 */
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"

namespace ft {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// The copies' sounds are recorded under their object's name, which is the template's (with
// "(Clone)" for the copied object itself): learnt here, a copy's first shot allocates nothing.
void AudioSource::OnCopiesReady(int count) {
    AudioMixer& mixer = world().System<AudioMixer>();
    mixer.KeepName(gameObject().name);
    mixer.KeepName(gameObject().name + "(Clone)");
    if (clip) mixer.KeepName(clip->name);
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    startedAt_ = world().time().unscaledTime;
    world().System<AudioMixer>().Record(clip->name, gameObject().name, world().time().time, volume, transform().position(),
                                        clip->length);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    world().System<AudioMixer>().Record(oneShot->name, gameObject().name, world().time().time, volume * volumeScale,
                                        transform().position(), oneShot->length);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    // A clip that has already run out is not marked paused, so a later UnPause cannot revive it.
    if (!isPlaying()) return;
    paused_ = true;
    pausedAt_ = world().time().unscaledTime;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed
    // at 20 gives 18, so 2 seconds are still played.
    startedAt_ += world().time().unscaledTime - pausedAt_;
}

float AudioSource::playedSeconds() const {
    if (!playing_) return 0;
    double now = paused_ ? pausedAt_ : world().time().unscaledTime;
    // At pitch 2 a 3-second clip is over after 1.5 seconds of real time.
    return static_cast<float>((now - startedAt_) * std::fabs(pitch));
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip) return false;
    if (loop) return true;
    return playedSeconds() < clip->length;
}

int AudioMixer::PlayedCount(const std::string& clip) const {
    int n = 0;
    for (auto& p : played_)
        if (p.clip == clip) ++n;
    return n;
}

void PlayClipAtPoint(World& world, const AudioClipRef& clip, Vector3 position, float volume) {
    if (!clip) return;
    static const std::string kSource = "One shot audio";
    world.System<AudioMixer>().Record(clip->name, kSource, world.time().time, volume, position, clip->length);
}

}  // namespace ft
