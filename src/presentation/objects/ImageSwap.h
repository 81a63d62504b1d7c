// ImageSwap: cycles an image through its pictures with a short black flash between them.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"

namespace ft {

class ImageSwap : public Component {
    FT_COMPONENT(ImageSwap)
public:
    std::vector<Sprite> sprites;
    int framesPerSecond = 0;
    Ref<Image> image;
    float ChangeRate = 3.0f;
    int counter = 0;

    void Start() override;
    Routine ChangeSprites();
};

}  // namespace ft
