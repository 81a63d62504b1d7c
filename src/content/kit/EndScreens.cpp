#include "content/kit/EndScreens.h"
#include "progression/levels/ShowLevel.h"

#include "combat/weapons/PlayerWeapons.h"
#include "content/SceneKit.h"
#include "content/kit/Controller.h"
#include "content/kit/Hud.h"
#include "content/kit/Rewards.h"
#include "content/kit/WeaponRig.h"
#include "match/GameManager.h"
#include "platform/engine/World.h"
#include "presentation/hud/TextCounter.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/RankLevel.h"
#include "progression/rewards/GametotalCoins.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"

namespace ft::content {

EndScreens BuildEndScreens(World& w, const EndScreenOptions& o, Controller& c, Hud& hud, Controls& controls,
                           const WeaponRig* weapons) {
    GameManager& gm = *c.gm;
    EndScreens e;
    GameObject& ends = w.CreateObject("EndScreens");
    e.root = &ends;
    auto& ui = ends.AddComponent<UIManager>();
    e.ui = &ui;
    ui.isSurvival = o.survival;
    ui.Controls = {controls.root};
    if (weapons) ui.playerWeapons = weapons->weapons;
    ui.loseAud = MakeClip("mission_failed", 2.5f);
    ui.winAud = MakeClip("mission_complete", 2.5f);
    ui.stopAudios = {gm.PowerAudio, gm.DummyAudioSource};
    Ref<UIManager> uiRef(&ui);
    gm.pauseButton = &PushButton(w, "PauseButton", hud.root, "II", [uiRef] {
                          if (uiRef) uiRef->Pause();
                      }).gameObject();

    GameObject& pause = Panel(w, "PauseMenu", &ends, false);
    e.pause = &pause;
    ui.PauseDialouge = &pause;
    PushButton(w, "Resume", &pause, "Resume", [uiRef] {
        if (uiRef) uiRef->Resume();
    });
    PushButton(w, "Restart", &pause, "Restart", [uiRef] {
        if (uiRef) uiRef->Restart();
    });
    PushButton(w, "Home", &pause, "Home", [uiRef] {
        if (uiRef) uiRef->Menu();
    });
    Label(w, "LevelLabel", &pause, "").gameObject().AddComponent<ShowLevel>();

    GameObject& loading = Panel(w, "LoadingPanel", &ends, false);
    ui.LoadingDialouge = &loading;
    Picture(w, "LoadingBar", &loading, "loading_fill");

    ui.VictoryBand = &Panel(w, "VictoryBand", &ends, false);
    Label(w, "VictoryText", &*ui.VictoryBand, "MISSION ACCOMPLISHED");

    GameObject& win = Panel(w, "WinScreen", &ends, false);
    e.win = &win;
    ui.WinDialouge = &win;
    ui.headhsotsText = &Label(w, "Headshots", &win, "0");
    GameObject& winReward = w.CreateObject("Reward", &win);
    Label(w, "RewardCaption", &winReward, "Level bonus");
    GameObject& total = w.CreateObject("TotalCoins", &win);
    auto& totalText = total.AddComponent<Text>();
    auto& totalCounter = total.AddComponent<TextCounter>();
    e.totalCoins = &totalCounter;
    totalCounter.Text = &totalText;
    totalCounter.isTotalCount = true;
    totalCounter.SetEnabled(false);  // the total's own component starts it, from the old total
    total.AddComponent<GametotalCoins>();
    GameObject& next = w.CreateObject("Next", &win);
    e.next = &next;
    next.AddComponent<Button>().AddListener([uiRef] {
        if (uiRef) uiRef->NextLevel();
    });
    next.SetActive(false);
    ui.Next = &next;
    PushButton(w, "Home", &win, "Home", [uiRef] {
        if (uiRef) uiRef->Menu();
    });
    GameObject& notice = Panel(w, "Notice", &win, false);
    Label(w, "NoticeText", &notice, "Finish the enemies to complete the mission");
    GameObject& itemReward = Panel(w, "ItemReward", &win, false);
    auto& rank = win.AddComponent<RankLevel>();
    e.rank = &rank;
    rank.Next = &next;
    rank.Notice = &notice;
    rank.Reward = &winReward;
    auto& complete = win.AddComponent<MissionCompleteHandlerScript>();
    e.complete = &complete;
    complete.SetEnabled(false);  // the completion gate switches it on
    complete.envID = o.envID;
    complete.RewardedScreen = &itemReward;
    complete.iconImage = &Picture(w, "RewardIcon", &itemReward, "");
    complete.rewardeditemText = &Label(w, "RewardText", &itemReward, "");
    complete.icons = {Sprite{"icon_grenades"}, Sprite{"icon_health_kits"}, Sprite{"icon_gun"}};
    complete.swordPower = &Panel(w, "SwordPowerIntro", &win, false);
    complete.arrowPower = &Panel(w, "ArrowPowerIntro", &win, false);
    complete.rewardedLevelCount = o.rewardedLevelCount;
    complete.rewardType = o.rewardType;
    Button& claim = PushButton(w, "ClaimReward", &winReward, "Open supply crate", {});
    claim.AddListener([completeRef = Ref<MissionCompleteHandlerScript>(&complete), b = Ref<Button>(&claim)] {
        if (completeRef) completeRef->GiveReward();
        if (b) b->interactable = false;  // one crate per win
    });

    GameObject& lose = Panel(w, "LoseScreen", &ends, false);
    e.lose = &lose;
    ui.LoseDialouge = &lose;
    gm.rewardTextLevelLose = &Label(w, "LoseReward", &lose, "0");
    PushButton(w, "Restart", &lose, "Restart", [uiRef] {
        if (uiRef) uiRef->Restart();
    });
    PushButton(w, "Home", &lose, "Home", [uiRef] {
        if (uiRef) uiRef->Menu();
    });
    ui.PlayerDiedScene = &Panel(w, "PlayerDiedScreen", &ends, false);
    ui.rewardedScreen = &Panel(w, "CoinRewardScreen", &ends, false);
    ui.rewardedScreenWeapon = &Panel(w, "WeaponRewardScreen", &ends, false);
    ui.LevelToGetReward = o.itemRewardLevels;
    ui.LevelToGetWeaponReward = o.weaponRewardLevels;
    RewardPanels(w, *ui.rewardedScreenWeapon, *ui.rewardedScreen, win, controls.root);
    return e;
}

}  // namespace ft::content
