/*
 * Builds the pause menu, loading panel, victory band, win, lose and reward screens under one root
 * object, and wires them to the UIManager that sits on that root. The function runs once, at scene
 * build: it creates each panel, stores it in a field of the UIManager or the GameManager, and
 * gives the buttons callbacks that lead back to the UIManager. The controller, HUD and controls
 * have to exist first, because the game manager is dereferenced at the start, the pause button is
 * parented to the HUD, and the controls root is handed on. The win screen carries its own
 * components for rank, coins and mission completion, which share the Next button and the crate
 * group built here.
 */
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

namespace {
constexpr Color kRed{1, 0.3f, 0.25f, 1};
}  // namespace

// The click handler keeps a plain reference to the world, so the world has to outlive the button.
// The rectangle is in the same canvas coordinates as the parent's own and is anchored to the
// centre, so callers pass a place inside their panel.
Button& SaveReplayButton(World& w, GameObject& parent, Rect rect, float font) {
    return Place(PushButton(w, "SaveReplay", &parent, "Save replay", [&w] { w.device().AskToSaveReplay(); }), rect, kCentre,
                 font);
}

// The returned struct only points at objects the world created; it owns none of them. A null
// weapon rig is allowed and leaves the UIManager's playerWeapons as it was.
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
    // Both sources are read from the game manager here, so they must be set on it before this
    // build runs to be in the list.
    ui.stopAudios = {gm.PowerAudio, gm.DummyAudioSource};
    // Button callbacks copy this Ref and test it before each call, so a click does nothing once
    // the manager is gone. Capturing the local reference instead would leave them without that
    // test.
    Ref<UIManager> uiRef(&ui);
    // Parented to the HUD root rather than to the end screens, so it hides whenever the HUD does.
    // The game manager gets the object itself, not the Button.
    gm.pauseButton = &Place(PushButton(w, "PauseButton", hud.root, "II",
                                       [uiRef] {
                                           if (uiRef) uiRef->Pause();
                                       }),
                            {1800, 972, 96, 88}, kTopRight, 44)
                          .gameObject();

    GameObject& pause = Panel(w, "PauseMenu", &ends, false);
    e.pause = &pause;
    ui.PauseDialouge = &pause;
    Backdrop(pause);
    Place(pause, {660, 260, 600, 600}, kCentre, 0, kBackdrop);
    // The y axis runs upward: Resume at 600, Restart at 470 and Home at 340 are each 100 high,
    // which leaves gaps of 30.
    Place(PushButton(w, "Resume", &pause, "Resume",
                     [uiRef] {
                         if (uiRef) uiRef->Resume();
                     }),
          {760, 600, 400, 100}, kCentre, 40);
    Place(PushButton(w, "Restart", &pause, "Restart",
                     [uiRef] {
                         if (uiRef) uiRef->Restart();
                     }),
          {760, 470, 400, 100}, kCentre, 40);
    Place(PushButton(w, "Home", &pause, "Home",
                     [uiRef] {
                         if (uiRef) uiRef->Menu();
                     }),
          {760, 340, 400, 100}, kCentre, 40);
    // Fits the strip under Home: it spans 272 to 328, 12 above the panel's bottom edge at 260 and
    // 12 below Home at 340.
    SaveReplayButton(w, pause, {810, 272, 300, 56}, 30);
    Place(Label(w, "LevelLabel", &pause, ""), {660, 712, 600, 44}, kCentre, 32, kGold).gameObject().AddComponent<ShowLevel>();
    Place(Caption(w, "Title", &pause, "PAUSED"), {660, 760, 600, 80}, kCentre, 60);

    GameObject& loading = Panel(w, "LoadingPanel", &ends, false);
    ui.LoadingDialouge = &loading;
    Backdrop(loading);
    Place(loading, {0, 0, 1920, 1080}, kCentre, 0, {0.02f, 0.03f, 0.05f, 1});
    Place(Picture(w, "LoadingBar", &loading, "loading_fill"), {460, 200, 1000, 30}, kBottom, 0, kGold);
    Place(Caption(w, "Title", &loading, "Loading..."), {660, 560, 600, 90}, kCentre, 56);

    ui.VictoryBand = &Panel(w, "VictoryBand", &ends, false);
    Place(Label(w, "VictoryText", &*ui.VictoryBand, "MISSION ACCOMPLISHED"), {0, 600, 1920, 160}, kCentre, 96, kGold);

    GameObject& win = Panel(w, "WinScreen", &ends, false);
    e.win = &win;
    ui.WinDialouge = &win;
    Backdrop(win);
    Place(win, {360, 140, 1200, 800}, kCentre, 0, kBackdrop);
    // The tally: a caption left of each figure.
    Place(Caption(w, "HeadshotsCaption", &win, "Headshots"), {560, 660, 440, 60}, kCentre, 36);
    ui.headhsotsText = &Place(Label(w, "Headshots", &win, "0"), {1000, 660, 400, 60}, kCentre, 40, kGold);
    GameObject& winReward = w.CreateObject("Reward", &win);
    Place(Label(w, "RewardCaption", &winReward, "Bonus crate"), {460, 530, 1000, 50}, kCentre, 32);
    // Caption, figure, counter and GametotalCoins hang on this one object, so the coins row shows,
    // hides and counts as a unit.
    GameObject& total = w.CreateObject("TotalCoins", &win);
    Place(Caption(w, "TotalCoinsCaption", &win, "Coins"), {560, 590, 440, 60}, kCentre, 36);
    auto& totalText = Place(total.AddComponent<Text>(), {1000, 590, 400, 60}, kCentre, 44, kGold);
    auto& totalCounter = total.AddComponent<TextCounter>();
    e.totalCoins = &totalCounter;
    totalCounter.Text = &totalText;
    totalCounter.isTotalCount = true;
    totalCounter.SetEnabled(false);  // the total's own component starts it, from the old total
    total.AddComponent<GametotalCoins>();
    // The same object goes to the UIManager and to RankLevel below, and starts inactive so the
    // player can't move on before one of them shows it. Its place, 980 to 1340, leaves a gap of 40
    // beside Home, which ends at 940.
    GameObject& next = w.CreateObject("Next", &win);
    e.next = &next;
    next.AddComponent<Button>().AddListener([uiRef] {
        if (uiRef) uiRef->NextLevel();
    });
    Label(w, "Caption", &next, "Next level");
    Place(next, {980, 200, 360, 100}, kCentre, 40);
    next.SetActive(false);
    ui.Next = &next;
    Place(PushButton(w, "Home", &win, "Home",
                     [uiRef] {
                         if (uiRef) uiRef->Menu();
                     }),
          {580, 200, 360, 100}, kCentre, 40);
    SaveReplayButton(w, win, {810, 146, 300, 50}, 28);
    GameObject& notice = Panel(w, "Notice", &win, false);
    Place(Label(w, "NoticeText", &notice, "Finish the enemies to complete the mission"), {460, 360, 1000, 50}, kCentre, 30);
    GameObject& itemReward = Panel(w, "ItemReward", &win, false);
    auto& rank = win.AddComponent<RankLevel>();
    e.rank = &rank;
    rank.Next = &next;
    rank.Notice = &notice;
    // This is the group object, with the crate's caption and claim button as children, so
    // switching it off takes both away together.
    rank.Reward = &winReward;
    auto& complete = win.AddComponent<MissionCompleteHandlerScript>();
    e.complete = &complete;
    complete.SetEnabled(false);  // the completion gate switches it on
    complete.envID = o.envID;
    complete.RewardedScreen = &itemReward;
    complete.iconImage = &Place(Picture(w, "RewardIcon", &itemReward, ""), {470, 355, 60, 60});
    complete.rewardeditemText = &Place(Label(w, "RewardText", &itemReward, ""), {460, 360, 1000, 50}, kCentre, 32, kGold);
    // The first two icons follow the reward type numbers: 0 is grenades, 1 is health kits. Keep
    // that order when adding one.
    complete.icons = {Sprite{"icon_grenades"}, Sprite{"icon_health_kits"}, Sprite{"icon_gun"}};
    complete.swordPower = &Panel(w, "SwordPowerIntro", &win, false);
    complete.arrowPower = &Panel(w, "ArrowPowerIntro", &win, false);
    // The two lists run in parallel: entry i of the first is a level, entry i of the second is its
    // crate type. With the defaults, entry 1 pairs level 3 with type 1, health kits. They must
    // stay the same length.
    complete.rewardedLevelCount = o.rewardedLevelCount;
    complete.rewardType = o.rewardType;
    // Created with an empty callback because the real one needs a Ref to this very button, which
    // exists only after the call.
    Button& claim = Place(PushButton(w, "ClaimReward", &winReward, "Open supply crate", {}), {760, 420, 400, 90}, kCentre, 40);
    claim.AddListener([completeRef = Ref<MissionCompleteHandlerScript>(&complete), b = Ref<Button>(&claim)] {
        if (completeRef) completeRef->GiveReward();
        if (b) b->interactable = false;  // one crate per win
    });

    GameObject& lose = Panel(w, "LoseScreen", &ends, false);
    e.lose = &lose;
    ui.LoseDialouge = &lose;
    Backdrop(lose);
    Place(lose, {460, 200, 1000, 680}, kCentre, 0, kBackdrop);
    Place(Caption(w, "LoseRewardCaption", &lose, "Coins earned"), {560, 560, 440, 60}, kCentre, 36);
    // Goes to the game manager, not the UIManager, as the level's reward figure on the HUD does.
    gm.rewardTextLevelLose = &Place(Label(w, "LoseReward", &lose, "0"), {1000, 560, 400, 60}, kCentre, 44, kGold);
    Place(PushButton(w, "Restart", &lose, "Restart",
                     [uiRef] {
                         if (uiRef) uiRef->Restart();
                     }),
          {980, 260, 360, 100}, kCentre, 40);
    Place(PushButton(w, "Home", &lose, "Home",
                     [uiRef] {
                         if (uiRef) uiRef->Menu();
                     }),
          {580, 260, 360, 100}, kCentre, 40);
    SaveReplayButton(w, lose, {760, 400, 400, 70}, 32);
    // Assigned before its title is made, since the title takes its parent from this field.
    ui.PlayerDiedScene = &Panel(w, "PlayerDiedScreen", &ends, false);
    Place(Caption(w, "Title", ui.PlayerDiedScene.get(), "YOU ARE DOWN"), {460, 500, 1000, 120}, kCentre, 80, kRed);
    ui.rewardedScreen = &Panel(w, "CoinRewardScreen", &ends, false);
    ui.rewardedScreenWeapon = &Panel(w, "WeaponRewardScreen", &ends, false);
    // Both lists hold level indexes; StoryMission fills them from the index of each row, so they
    // compare with the level index and not with a position in the list.
    ui.LevelToGetReward = o.itemRewardLevels;
    ui.LevelToGetWeaponReward = o.weaponRewardLevels;
    // Has to follow the two assignments above, as both panels are dereferenced here. The weapon
    // panel comes before the coin panel, and since they are the same type, swapping them would
    // still compile.
    RewardPanels(w, *ui.rewardedScreenWeapon, *ui.rewardedScreen, win, controls.root);
    Place(Caption(w, "Title", &win, "MISSION COMPLETE"), {360, 820, 1200, 90}, kCentre, 64, kGold);
    Place(Caption(w, "Title", &lose, "MISSION FAILED"), {460, 760, 1000, 90}, kCentre, 64, kRed);
    return e;
}

}  // namespace ft::content
