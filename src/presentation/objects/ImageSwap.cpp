/*
 * Start launches an endless routine that steps counter through sprites, wrapping at the end.
 */
#include "presentation/objects/ImageSwap.h"

#include "platform/engine/Bounds.h"

namespace ft {

void ImageSwap::Start() { StartRoutine(ChangeSprites(), "ChangeSprites"); }

Routine ImageSwap::ChangeSprites() {
    if (sprites.empty()) {
        LogWarning("ImageSwap: no pictures to cycle");
        co_return;
    }
    for (;;) {
        // Advances before the first wait: with three sprites and counter 0, the order is 1, 2, 0.
        counter = counter + 1 >= static_cast<int>(sprites.size()) ? 0 : counter + 1;
        co_await Wait(ChangeRate);
        if (image) image->color = Color::black();
        co_await Wait(0.1f);
        // Checked again because the image may have gone during the wait.
        if (image) {
            if (auto* s = TryAtQuiet(sprites, counter)) image->sprite = *s;
            image->color = Color::white();
        }
    }
}

}  // namespace ft
