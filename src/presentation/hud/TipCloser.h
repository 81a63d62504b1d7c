// TipCloser: a tip that comes up during a fight goes once the player has done what it says
// (crouched, fired the new power), or after a while of play, so that it never lingers over the
// fight; its own button and the confirm key close it too.
#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace ft {

class TipCloser : public Component {
    FT_COMPONENT(TipCloser)
public:
    float seconds = 12;  // of play (scaled time) before it closes by itself
    std::function<bool()> done;  // what the tip asks of the player has been done

    void OnEnable() override { shownFor_ = 0; }
    void Update() override;

private:
    float shownFor_ = 0;
};

}  // namespace ft
