#include "content/kit/Dialogs.h"

#include <functional>
#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "content/SequenceTable.h"
#include "content/kit/Controller.h"
#include "match/GameManager.h"
#include "match/controller/LevelStats.h"
#include "match/revive/PlayerReviveController.h"
#include "match/revive/revivecontroller.h"
#include "match/timing/StartCounter.h"
#include "platform/framework/PlayerMover.h"
#include "presentation/hud/TipCloser.h"
#include "services/ads/AdTest.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft::content {

Dialogs BuildDialogs(World& w, Controller& c) {
    GameManager& gm = *c.gm;
    Dialogs d;
    Ref<GameManager> gmRef(&gm);
    GameObject& mission = Panel(w, "MissionDialog", nullptr, true);
    d.mission = &mission;
    gm.missionInstructionBox = &mission;
    Backdrop(mission);
    Place(mission, {460, 300, 1000, 480}, kCentre, 0, kBackdrop);
    // The briefing types itself in as the level opens.
    gm.missionText = &Place(Label(w, "MissionText", &mission, ""), {500, 500, 920, 240}, kCentre, 40);
    Place(PushButton(w, "StartMission", &mission, "Start",
                     [gmRef] {
                         if (gmRef) gmRef->DeactiveMissionDialog();
                     }),
          {810, 340, 300, 100}, kCentre, 44);

    GameObject& heal = Panel(w, "HealthOffer", nullptr, false);
    d.healthOffer = &heal;
    gm.healthPopUp = &heal;
    Backdrop(heal);
    Place(heal, {460, 340, 1000, 400}, kCentre, 0, kBackdrop);
    Place(Label(w, "HealthOfferText", &heal, "Low health! Watch a video to heal?"), {500, 560, 920, 120}, kCentre, 40);
    Ref<GameObject> healRef(&heal);
    // A watched video heals to 8000 of 10000 (the reward itself resumes play); or decline.
    Button& watch = Place(PushButton(w, "WatchToHeal", &heal, "Watch a video to heal", {}), {540, 400, 440, 100}, kCentre, 34);
    auto& healReward = watch.gameObject().AddComponent<RewardedVideoButton>();
    healReward.Index = 4;
    Ref<RewardedVideoButton> healRewardRef(&healReward);
    watch.AddListener([healRewardRef] {
        if (healRewardRef) healRewardRef->ShowRewardedVideo();
    });
    Place(PushButton(w, "Decline", &heal, "No thanks",
                     [gmRef, healRef] {
                         if (gmRef) gmRef->BacktoNormal();
                         Hide(healRef);
                     }),
          {1040, 400, 300, 100}, kCentre, 40);

    // The revive offer: a 5 s countdown (6 on the dial) with a rewarded heal; its entry point
    // ReviveController is the scene's to call.
    GameObject& revive = Panel(w, "RevivePanel", nullptr, false);
    // On the panel itself: it counts only while the offer is up and starts afresh each time.
    auto& rc = revive.AddComponent<PlayerReviveController>();
    d.revive = &rc;
    rc.gm = &gm;
    rc.RevivePanel = &revive;
    rc.TotalTime = 6.0f;
    rc.revive_counter = 2;
    rc.startTimer = true;  // the first offer counts; an expired one stays expired
    Backdrop(revive);
    Place(revive, {560, 340, 800, 400}, kCentre, 0, kBackdrop);
    Place(Label(w, "ReviveText", &revive, "Watch a video to fight on?"), {600, 620, 720, 60}, kCentre, 40);
    rc.FillBar = &Place(Picture(w, "ReviveBar", &revive, "bar"), {660, 560, 600, 30}, kCentre, 0, kGold);
    rc.countDown = &Place(Label(w, "ReviveCount", &revive, "5"), {860, 470, 200, 80}, kCentre, 64, kGold);
    Ref<GameObject>* counts[] = {&rc._count1, &rc._count2, &rc._count3, &rc._count4, &rc._count5, &rc._count6};
    for (int i = 0; i < 6; ++i) {
        GameObject& n = Panel(w, "Count" + std::to_string(5 - i), &revive, false);
        *counts[i] = &n;
    }
    Button& reviveWatch =
        Place(PushButton(w, "WatchToRevive", &revive, "Watch a video to revive", {}), {660, 370, 600, 90}, kCentre, 34);
    auto& reviveReward = reviveWatch.gameObject().AddComponent<RewardedVideoButton>();
    reviveReward.Index = 4;  // the heal
    Ref<PlayerReviveController> rcRef(&rc);
    reviveReward.onRewardGranted = [rcRef] {
        if (rcRef) rcRef->OnSuccessVideoShown();
    };
    Ref<RewardedVideoButton> reviveRewardRef(&reviveReward);
    reviveWatch.AddListener([reviveRewardRef] {
        if (reviveRewardRef) reviveRewardRef->ShowRewardedVideo();
    });
    rc.revive_txt =
        &Place(Label(w, "RevivedNotice", nullptr, "Revived!"), {660, 700, 600, 60}, kCentre, 44, kGold).gameObject();
    rc.revive_txt->SetActive(false);

    GameObject& counter = Panel(w, "StartCountdown", nullptr, false);
    d.countdown = &counter;
    Speaker(counter);
    // A dark disc behind the numbers; the counter drops it where play goes on under it.
    Image& disc = counter.AddComponent<Image>();
    disc.color = {0, 0, 0, 0.45f};
    disc.raycastTarget = false;
    disc.rect = {760, 560, 400, 240};
    auto& startCounter = counter.AddComponent<StartCounter>();
    d.startCounter = &startCounter;
    startCounter.counter_text = &Place(Label(w, "CountdownText", &counter, "3"), {760, 560, 400, 240}, kCentre, 160, kGold);
    startCounter.threetwoone = {MakeClip("count_3", 0.8f), MakeClip("count_2", 0.8f), MakeClip("count_1", 0.8f)};
    startCounter.go = MakeClip("count_go", 0.8f);
    gm.countdown = &counter;

    // Tutorial panels: each comes up 20 s into its levels; its own button or Enter closes it, and
    // so does doing what it says, or a while of play.
    struct Tutorial {
        Ref<GameObject>& panel;
        std::vector<int>& levels;
        const std::vector<int>& which;
        const char* name;
        const char* text;
        std::function<bool()> done;
    };
    auto crouched = [gmRef] {
        GameObject* player = gmRef ? gmRef->activePlayer.get() : nullptr;
        auto* mover = player ? player->GetComponent<PlayerMover>() : nullptr;
        return mover && mover->crouched;
    };
    // A power used: its count on the HUD has changed since the tip came up.
    auto used = [](Ref<Text> count) {
        return [count, first = std::string(), seen = false]() mutable {
            if (!count) return false;
            if (!seen) first = count->text, seen = true;
            return count->text != first;
        };
    };
    const TutorialPanelLevels& on = TutorialLevels();
    const Tutorial tutorials[] = {
        {gm.InGamePanel1, gm.ShowPanel, on.cover, "TutorialCover", "Crouch (C) behind cover to dodge enemy fire.", crouched},
        {gm.InGamePanel2, gm.ShowPanel1, on.gold, "TutorialGold", "Spend gold on new guns between missions.", {}},
        {gm.inGamePanelArrow, gm.ShowPanelArrow, on.arrow, "TutorialArrow", "New power: the arrow. Tap its button to fire.",
         used(gm.arrowLeftText)},
        {gm.inGamePanelSword, gm.ShowPanelSword, on.sword, "TutorialSword", "New power: the sword. Tap its button to strike.",
         used(gm.swordLeftText)},
        {gm.inGamePanelNewEnemy,
         gm.ShowPanelNewEnemy,
         on.newEnemy,
         "TutorialNewEnemy",
         "SWAT troops ahead: heavy armour, aim for the head.",
         {}},
        {gm.inGamePanelDeathSparrow,
         gm.ShowPanelDeathSparrow,
         on.deathSparrow,
         "TutorialDeathSparrow",
         "Death Sparrow commandos ahead: fast and deadly, keep moving.",
         {}},
    };
    for (const Tutorial& t : tutorials) {
        // Low in the middle, over the ground at the player's feet: clear of the crosshair, of
        // the lanes the enemies come down and of the briefing (a tip may come while it is up).
        GameObject& panel = Panel(w, t.name, nullptr, false);
        Place(Label(w, "TutorialText", &panel, t.text), {580, 92, 760, 50}, kBottom, 28);
        Ref<GameObject> ref(&panel);
        Place(PushButton(w, "GotIt", &panel, "Got it (Enter)", [ref] { Hide(ref); }), {810, 36, 300, 50}, kBottom, 26);
        Backdrop(panel);
        Place(panel, {560, 24, 800, 128}, kBottom, 0, kBackdrop);
        auto& closer = panel.AddComponent<TipCloser>();
        closer.done = t.done;
        t.panel = &panel;
        d.tutorials.push_back(&panel);
        t.levels = t.which;
    }
    return d;
}

}  // namespace ft::content
