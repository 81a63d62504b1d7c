// TextCounter: counts a number label up to its final value on a repeating schedule, with
// the counting sound and an optional coin animation, then shows what comes after it.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"

namespace ft {

class TextCounter : public Component {
    FT_COMPONENT(TextCounter)
public:
    int finalvalue = 0;
    Ref<::ft::Text> Text;  // the label on the same object
    float countRate = 0.05f;
    int AdditionValue = 10;
    std::vector<Ref<GameObject>> objectToActivate;
    bool isTotalCount = false;  // counter and finalvalue are given by another component
    Ref<GameObject> coinCountAnimObj;
    int counter = 0;
    bool isplayedonce = false;

    void Start() override;
    void StartCountingss();
};

}  // namespace ft
