// AdvertCard: while the ad service's placeholder covers the screen, a full-screen card says so:
// what is playing, the seconds left, and a close button when the advert may be skipped (an
// interstitial; a rewarded video pays only when watched to its end).
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class AdvertCard : public Component {
    FT_COMPONENT(AdvertCard)
public:
    Ref<GameObject> card;  // hidden while no advert plays
    Ref<Text> heading, countdown;
    Ref<GameObject> closeButton;

    void LateUpdate() override;
    void Close();
};

}  // namespace ft
