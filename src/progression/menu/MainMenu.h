// MainMenu: the menu scene's controller. At every start it hands out the always-owned guns and,
// on the first run, the starting grenades; its buttons lead to the level screen (play, team
// deathmatch), the gun store, the publisher's pages, free coins and quitting.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"

namespace ft {

class AudioSource;

class MainMenu : public Component {
    FT_COMPONENT(MainMenu)
public:
    Ref<GameObject> loading;  // carries the loading screen of the play button
    static inline Ref<MainMenu> instance;
    Ref<AudioSource> myAudio;
    bool isFirstTime = true;
    Ref<GameObject> TDMLoading;
    Ref<GameObject> reward_panel;
    Ref<GameObject> profile_panel;
    bool Tdm = false;
    Ref<GameObject> rewardText;
    Ref<Text> playerCoinsText;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // --- bound to the menu's buttons -----------------------------------------------------------
    void PlayButton();
    void TDMLoad();
    void GunsStore();
    void OnFirstGun();
    void MoreGamesButton();
    void RateUsButton();
    void ExitButton();
    void ShowRewardedVideo();
    void SetFalseText();
    void onComplete();
    void PlayClickSound();

    void UpdatePlayerCoins();
    Routine LoadingTDM();
    Routine LoadingGunSelection();
};

}  // namespace ft
