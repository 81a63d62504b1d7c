// Arrow: a scenery arrow that whistles when the player walks through it.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"

namespace ft {

class AudioSource;

class Arrow : public Component {
    FT_COMPONENT(Arrow)
public:
    Ref<AudioSource> MyAudio;
    Ref<MeshRenderer> MyRender;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
