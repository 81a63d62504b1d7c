#include "presentation/cutscenes/Fade.h"

#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/TweenAnimation.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

void Fade::OnEnable() { StartRoutine(FadeInFadeOut(), "FadeInFadeOut"); }

Routine Fade::FadeInFadeOut() {
    float t = 0.0f;
    while (t < fadeLength) {
        // The first moments of a level keep the scene's own alpha: the load is still settling.
        if (time().timeSinceLevelLoad > 0.8 && fadeImage) {
            t += time().deltaTime;
            fadeImage->color.a = Mathf::Clamp01(1.0f - t / fadeLength);
        }
        co_await NextFrame();
    }
    if (fadeImage) fadeImage->gameObject().root()->SetActive(false);
}

}  // namespace ft
