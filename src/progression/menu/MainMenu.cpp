/*
 * Start brings the saved profile up to date and fills the coin label; after that the buttons drive
 * everything. They show a panel, call the device or the publisher service, or start a routine that
 * waits and then loads a scene. Choices reach that scene through profile keys. The coin label is a
 * copy of the stored balance, so UpdatePlayerCoins must run again after a change, as onComplete
 * does.
 */
#include "progression/menu/MainMenu.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Device.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"
#include "services/publisher/Fyx_GameManager.h"

namespace ft {

void MainMenu::Awake() {
    if (!instance) instance = this;
    if (!myAudio) myAudio = GetComponent<AudioSource>();
}

void MainMenu::OnEnable() { analytics().ProgressionEvent(ProgressionStatus::Start, "MainMenu"); }

void MainMenu::Start() {
    ProfileStore& p = profile();
    for (int gun : {1, 2, 3, 21, 22, 23, 24}) p.SetInt(keys::Gun(gun), 1);  // always owned
    // Only the key's presence is tested; the 5 stored below carries no meaning.
    if (p.HasKey(keys::FirstTime))
        Hide(profile_panel);
    else
        p.SetInt(keys::FirstTime, 5);  // the very first run leaves the profile panel open
    // The flag makes this a one-time grant: a player who has used up the grenades gets no refill
    // at the next start.
    if (p.GetInt(keys::isOnceG) == 0) {
        p.SetInt(keys::haveGrenade, 3);
        p.SetInt(keys::isOnceG, 1);
    }
    UpdatePlayerCoins();
    device().screenNeverSleeps = true;
    if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
}

void MainMenu::PlayButton() {
    PlayClickSound();
    // No scene is loaded here; the loading screen on this panel does that once shown.
    Show(loading);
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}

void MainMenu::TDMLoad() {
    Show(loading);
    StartRoutine(LoadingTDM(), "LoadingTDM");
    Tdm = true;
    // The routine waits a second before loading, so the flag is stored before the level screen can
    // read it.
    profile().SetInt(keys::MenuTdm, 1);  // the level screen opens its team-deathmatch view
}

Routine MainMenu::LoadingTDM() {
    co_await Wait(1.0f);
    LoadScene("LevelSelection");
}

void MainMenu::GunsStore() {
    StartRoutine(LoadingGunSelection(), "LoadingGunSelection");
    profile().SetInt(keys::CurrentGun, 16);  // the store opens on gun 16
}

Routine MainMenu::LoadingGunSelection() {
    Show(loading);
    co_await Wait(3.0f);
    LoadScene("GunSelection");
}

void MainMenu::OnFirstGun() { profile().SetInt(keys::CurrentGun, 1); }

void MainMenu::MoreGamesButton() {
    PlayClickSound();
    Fyx_GameManager::Instance().showMoreFunURL(world());
}

void MainMenu::RateUsButton() {
    PlayClickSound();
    Fyx_GameManager::Instance().showRateUsURL(world());
}

void MainMenu::ExitButton() { device().Quit(log()); }

void MainMenu::ShowRewardedVideo() {
    PlayClickSound();
    Show(rewardText);
}

void MainMenu::SetFalseText() { Hide(rewardText); }
void MainMenu::onComplete() { UpdatePlayerCoins(); }

void MainMenu::PlayClickSound() {
    if (myAudio) myAudio->Play();
}

void MainMenu::UpdatePlayerCoins() { SetText(playerCoinsText, profile().GetInt(keys::Coins)); }

}  // namespace ft
