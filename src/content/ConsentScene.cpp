/*
 * Builds the start-up scene: the ad service, a hidden backdrop, the consent dialog and the list
 * check. The code here only creates objects and wires them. ConsentScript receives the presses of
 * the dialog's four buttons and holds the splash scene's index, while _CheckForList is given the
 * panels and buttons it works with, including the backdrop as its splash panel.
 */
#include "content/FrontEndScenes.h"
#include "content/MenuKit.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "services/ads/AdsManager.h"
#include "services/consent/ConsentScript.h"
#include "services/consent/_CheckForList.h"

namespace ft::content {

namespace {

// The publisher's list check: a question, then the list; either way it ends on the backdrop.
void ListCheck(World& w, GameObject& backdrop) {
    GameObject& root = w.CreateObject("ListCheck");
    auto& check = root.AddComponent<_CheckForList>();
    check.splashPanel = &backdrop;
    // The asking panel is created active but under this inactive parent, so it stays unseen until
    // the parent is shown; the list panel needs switching on separately.
    GameObject& parent = Panel(w, "ListPanels", &root, false);
    GameObject& asking = Panel(w, "AskingPanel", &parent);
    Label(w, "Text", &asking, "Is this game on your device's list?");
    // The yes, no and okay buttons are created with empty callbacks; the check gets pointers to
    // them instead.
    check.yes = &PushButton(w, "Yes", &asking, "Yes", {});
    check.no = &PushButton(w, "No", &asking, "No", {});
    GameObject& list = Panel(w, "CheckForListPanel", &parent, false);
    Label(w, "Text", &list, "Thank you for checking.");
    check.okay = &PushButton(w, "Okay", &list, "Okay", {});
    check.ParentPanel = &parent;
    check.AskingPanel = &asking;
    check.checkForListPanel = &list;
    PlaceDialog(asking);
    PlaceDialog(list);
}

}  // namespace

void BuildConsent(World& w) {
    // The start-up scene creates the ad service; it lives for the whole run.
    w.CreateObject("AdsManager").AddComponent<AdsManager>();

    GameObject& backdrop = Panel(w, "Backdrop", nullptr, false);
    Label(w, "Title", &backdrop, "FIRETEAM");
    Place(*backdrop.FindChild("Title"), {460, 760, 1000, 180}, {0.5f, 0.5f}, 150);

    GameObject& root = w.CreateObject("Consent");
    auto& consent = root.AddComponent<ConsentScript>();
    consent.nextSceneIndex = kSplashIndex;
    consent.account = Publisher::MorvishStudio;
    // The button callbacks hold this Ref and test it, so a press does nothing once it is empty.
    Ref<ConsentScript> c(&consent);
    auto bind = [c](void (ConsentScript::*op)()) {
        return [c, op] {
            if (c) ((*c).*op)();
        };
    };

    // The dialog is the script's first child: it takes it by position.
    GameObject& dialog = Panel(w, "Dialog", &root, false);
    Label(w, "Text", &dialog, "Please accept our Privacy Policy and Terms of Use to play.");
    PushButton(w, "Accept", &dialog, "Accept", bind(&ConsentScript::Yes));
    PushButton(w, "Decline", &dialog, "Decline", bind(&ConsentScript::No));
    PushButton(w, "PrivacyPolicy", &dialog, "Privacy Policy", bind(&ConsentScript::openPrivacyPolicy));
    PushButton(w, "TermsOfUse", &dialog, "Terms of Use", bind(&ConsentScript::openTermPolicy));
    PlaceDialog(dialog, 1240, 480);

    ListCheck(w, backdrop);
}

}  // namespace ft::content
