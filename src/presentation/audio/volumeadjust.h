// volumeadjust: the volume control's hook onto the mixer's exposed "volume" parameter.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace ft {

class volumeadjust : public Component {
    FT_COMPONENT(volumeadjust)
public:
    AudioMixer* audiomixer = nullptr;  // the world's mixer when not set

    void volume(float v);
};

}  // namespace ft
