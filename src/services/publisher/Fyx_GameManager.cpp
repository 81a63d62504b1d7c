/*
 * A singleton whose methods keep no state between calls. Ad requests go to the ad manager's
 * instance and are dropped while there is none; logging, analytics and links use the world the
 * caller passes in.
 */
#include "services/publisher/Fyx_GameManager.h"

#include "platform/engine/World.h"
#include "platform/sdk/AnalyticsClient.h"
#include "services/ads/AdsManager.h"

namespace ft::Fyx_Plugin::GameManager {

// The static pointer owns the object, so callers get a reference and must not delete it.
Fyx_GameManager& Fyx_GameManager::Instance() {
    if (!_instance) _instance = std::make_unique<Fyx_GameManager>();
    return *_instance;
}

void Fyx_GameManager::showBanner(World& world) {
    world.log().Log("inside Condition Show Banner");
    if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
}

void Fyx_GameManager::HideBanner(World& world) {
    world.log().Log("inside Condition Hide Banner");
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}

// Needs no world because, unlike the banner calls, it logs nothing.
void Fyx_GameManager::showInterstitial(int) {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial();
}

void Fyx_GameManager::GameAnalyticeEventStart(World& world, const std::string& eventString) {
    world.analytics().ProgressionEvent(ProgressionStatus::Start, eventString);
}

// Nothing here checks that a matching start was sent; the string is passed on as given.
void Fyx_GameManager::GameAnalyticeEventEnd(World& world, const std::string& eventString) {
    world.analytics().ProgressionEvent(ProgressionStatus::Complete, eventString);
}

// Without a network the device logs the failure and the game runs on.
void Fyx_GameManager::showMoreFunURL(World& world) { world.device().OpenURL(moreGamesUrl, world.log()); }
void Fyx_GameManager::showRateUsURL(World& world) { world.device().OpenURL(rateUsUrl, world.log()); }

}  // namespace ft::Fyx_Plugin::GameManager
