/*
 * Each time it is enabled, it switches on the tween animation found on the same object. The tween
 * is looked up afresh each time, and without one nothing happens.
 */
#include "presentation/cutscenes/FlashEffectScript.h"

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

void FlashEffectScript::OnEnable() {
    if (auto* tween = GetComponent<TweenAnimation>()) tween->SetEnabled(true);
}

}  // namespace ft
