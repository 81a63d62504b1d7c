// audioclips: plays one of its voice-overs when the object first runs.
#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace ft {

class audioclips : public Component {
    FT_COMPONENT(audioclips)
public:
    std::vector<AudioClipRef> voiceovers;

    void Start() override;
};

}  // namespace ft
