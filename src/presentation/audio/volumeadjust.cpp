/*
 * Passes the control's value unconverted to the mixer; an assigned mixer takes precedence over the
 * world's.
 */
#include "presentation/audio/volumeadjust.h"
#include "platform/engine/World.h"

namespace ft {

void volumeadjust::volume(float v) {
    Log(std::to_string(v));
    AudioMixer& mixer = audiomixer ? *audiomixer : world().System<AudioMixer>();
    mixer.SetFloat("volume", v);
}

}  // namespace ft
