/*
 * Entry is filtered by the Player tag and stops time; exit hides the panel without touching
 * timeScale.
 */
#include "progression/store/ShowGuns.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Time.h"

namespace ft {

void ShowGuns::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Show(guns);
    time().timeScale = 0.0f;
}

void ShowGuns::OnTriggerExit(Collider&) { Hide(guns); }

}  // namespace ft
