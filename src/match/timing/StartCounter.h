// StartCounter: the 3-2-1 countdown that opens odd-numbered levels. While it runs on an odd
// level the game is frozen, so it counts in real time; at the end play resumes and the counter
// hides itself.
#pragma once
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"

namespace ft {

class StartCounter : public Component {
    FT_COMPONENT(StartCounter)
public:
    std::vector<AudioClipRef> threetwoone;  // clips for 3, 2 and 1
    AudioClipRef go;
    Ref<Text> counter_text;

    void OnEnable() override;
    void counterfadeoff();

private:
    Routine CountRoutine();
    void Say(const std::string& text, const AudioClipRef& clip);
};

}  // namespace ft
