#include "services/consent/ConsentScript.h"

#include "platform/engine/Device.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

void ConsentScript::Start() {
    setPrivayandTermsLink();
    analytics().Initialize();  // every launch, whatever the player decides
    if (!gameObject().children().empty()) dialog = gameObject().children().front();
    ProfileStore& p = profile();
    if (p.GetInt(keys::IsFirstTime) != 0) {
        Hide(dialog);
        LoadScene(nextSceneIndex);
        return;
    }
    Show(dialog);
    // Until the player accepts, every launch starts from the first-run defaults.
    p.SetInt(keys::Gun(1), 1);
    p.SetInt(keys::Gun(2), 1);
    for (int map = 0; map < 4; ++map) p.SetInt(keys::UnlockedLevels(map), 0);
}

void ConsentScript::Yes() {
    profile().SetInt(keys::IsFirstTime, 1);
    Hide(dialog);
    LoadScene(nextSceneIndex);
}

void ConsentScript::No() {
    // Nothing is stored: the next launch asks again.
    Hide(dialog);
    LoadScene(nextSceneIndex);
}

void ConsentScript::openPrivacyPolicy() { OpenLink(PrivacyPolicyLink); }
void ConsentScript::openTermPolicy() { OpenLink(TermConditionsLink); }

void ConsentScript::setPrivayandTermsLink() {
    if (auto pages = PolicyPagesOf(account)) {
        PrivacyPolicyLink = pages->privacyPolicy;
        TermConditionsLink = pages->termsOfUse;
    }
}

void ConsentScript::OpenLink(const std::string& url) {
    if (url.empty()) return;  // a studio without pages: the button opens nothing
    device().OpenURL(url, log());
}

}  // namespace ft
