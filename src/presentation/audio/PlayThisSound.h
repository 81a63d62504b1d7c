// PlayThisSound: plays its audio source after a delay and then on a fixed repeat.
#pragma once
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ft {

class PlayThisSound : public Component {
    FT_COMPONENT(PlayThisSound)
public:
    Ref<AudioSource> audioSource;
    float duratin = 0.0f;
    float repeatTime = 0.0f;

    void Awake() override;
    void Start() override;
    void SoundDelay();
};

}  // namespace ft
