// ConsentScript: the first screen. It asks for the publisher's privacy policy and terms of use
// on every launch until the player accepts, writes the first-run defaults while it asks,
// initialises analytics on every launch, and then moves on to the next scene.
#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "services/consent/Publisher.h"

namespace ft {

class ConsentScript : public Component {
    FT_COMPONENT(ConsentScript)
public:
    int nextSceneIndex = 1;
    Publisher account = Publisher::None;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    bool devmode = false;  // kept for the scene; nothing reads it
    Ref<GameObject> dialog;  // the first child of this object, taken on the first frame

    void Start() override;

    // --- bound to the dialog's buttons ---------------------------------------------------------
    void Yes();
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();

    void setPrivayandTermsLink();

private:
    void OpenLink(const std::string& url);
};

}  // namespace ft
