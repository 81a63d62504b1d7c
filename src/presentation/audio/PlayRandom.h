// PlayRandom: plays a random voice-over after a delay and then on a fixed repeat.
#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class PlayRandom : public Component {
    FT_COMPONENT(PlayRandom)
public:
    Ref<AudioSource> audioSource;
    float duratin = 0.0f;
    float repeatTime = 0.0f;
    std::vector<AudioClipRef> VoiceOVers;
    Ref<GameObject> pauseButton;

    void Awake() override;
    void Start() override;
    void Voices();
    void SoundDelay();
};

}  // namespace ft
