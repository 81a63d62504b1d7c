/*
 * Awake shows the splash and Start wires whichever buttons are present; yes swaps the question for
 * the list, while no and okay both end back at the splash.
 */
#include "services/consent/_CheckForList.h"

namespace ft {

void _CheckForList::Awake() { Show(splashPanel); }

void _CheckForList::Start() {
    // Handlers capture this reference and test it on each press, before calling the member.
    Ref<_CheckForList> self(this);
    auto bind = [self](void (_CheckForList::*op)()) {
        return [self, op] {
            if (self) ((*self).*op)();
        };
    };
    if (yes) yes->AddListener(bind(&_CheckForList::OnYesBtnClick));
    if (no) no->AddListener(bind(&_CheckForList::OnNoBtnClick));
    if (okay) okay->AddListener(bind(&_CheckForList::OnOkayBtnClick));
}

void _CheckForList::OnYesBtnClick() {
    Hide(AskingPanel);
    Show(checkForListPanel);
}

void _CheckForList::OnNoBtnClick() {
    Hide(AskingPanel);
    Hide(checkForListPanel);
    Hide(ParentPanel);
    Show(splashPanel);
}

void _CheckForList::OnOkayBtnClick() { OnNoBtnClick(); }

}  // namespace ft
