/*
 * Sums scaled frame time and deactivates the object at the limit or when done, if set, returns
 * true.
 */
#include "presentation/hud/TipCloser.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace ft {

void TipCloser::Update() {
    shownFor_ += world().time().deltaTime;
    if (shownFor_ >= seconds || (done && done())) gameObject().SetActive(false);
}

}  // namespace ft
