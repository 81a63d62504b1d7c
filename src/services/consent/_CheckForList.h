// _CheckForList: a small panel flow before the splash: a question with yes and no, a list with
// an okay button, and the splash panel. Its buttons only switch panels.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class _CheckForList : public Component {
    FT_COMPONENT(_CheckForList)
public:
    Ref<GameObject> splashPanel;
    Ref<GameObject> ParentPanel;
    Ref<GameObject> AskingPanel;
    Ref<Button> yes;
    Ref<Button> no;
    Ref<GameObject> checkForListPanel;
    Ref<Button> okay;

    void Awake() override;
    void Start() override;

    void OnYesBtnClick();
    void OnNoBtnClick();
    void OnOkayBtnClick();
};

}  // namespace ft
