/*
 * Builds two separate canvases, the HUD and the on-screen controls, and registers their pieces
 * with the GameManager, which must already be set in the controller. Each builder creates its
 * objects, stores the ones the match updates in the manager's fields, and returns a small struct
 * of pointers for the kit parts built later. The options hide or regroup pieces after they are
 * made, so the manager's references stay filled in either way. Without a weapon rig the ammunition
 * display is left out and the heal button gets no listener.
 */
#include "content/kit/Hud.h"

#include <string>
#include <tuple>

#include "combat/powers/PowerDummyButtons.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/SceneKit.h"
#include "content/kit/Controller.h"
#include "content/kit/WeaponRig.h"
#include "match/GameManager.h"
#include "match/timing/Timer.h"
#include "platform/engine/World.h"
#include "presentation/hud/AmmoDisplay.h"

namespace ft::content {

Hud BuildHud(World& w, const HudOptions& o, Controller& c, const WeaponRig* weapons) {
    GameManager& gm = *c.gm;
    Hud h;
    GameObject& hud = Panel(w, "HUD", nullptr);
    h.root = &hud;
    gm.canvasMain = &hud;
    // Health top left, kills and time top middle, coins and pause top right, ammunition and
    // throwables bottom right, the crosshair in the middle.
    gm.HealthSlider =
        &Place(Picture(w, "HealthBar", &hud, "health_fill"), {40, 1012, 440, 30}, kTopLeft, 0, {0.25f, 0.85f, 0.35f, 1});
    // The spawner writes the roster into it first.
    h.kills = &Place(Label(w, "KillsOfTotal", &hud, "0/0"), {860, 1000, 200, 56}, kTop, 44);
    // The same Text is in the manager and in the returned struct, so whoever writes last decides
    // what is shown.
    gm.enemiesCounter = h.kills;
    h.timer = &Place(Label(w, "Timer", &hud, "00:00"), {860, 952, 200, 44}, kTop, 34);
    // Their captions ride on them, so they hide and move with them.
    Place(Caption(w, "KillsCaption", &h.kills->gameObject(), "Kills"), {740, 1000, 120, 56}, kTop, 24);
    // Rectangles are canvas coordinates even for a child: this caption spans 740 to 860 and ends
    // where its parent, the timer, begins. They are not offsets from the parent.
    Place(Caption(w, "TimerCaption", &h.timer->gameObject(), "Time"), {740, 952, 120, 44}, kTop, 22);
    // The controller may come without a timer; the label is still built and then keeps its
    // starting text.
    if (c.timer) c.timer->timerText = h.timer;
    h.coins = &Place(Label(w, "Coins", &hud, "0"), {1560, 1000, 220, 56}, kTopRight, 40, kGold);
    gm.overallTotalCoins = h.coins;
    // Three columns, each 110 wide with a gap of 5: 1540, 1655 and 1770, the last ending at 1880.
    // The captions made near the end of this function use the same x values and sit at 196, which
    // is 140 plus the height of 56.
    gm.grenadeLeftText = &Place(Label(w, "GrenadeCount", &hud, "0"), {1540, 140, 110, 56}, kBottomRight, 40);
    gm.swordLeftText = &Place(Label(w, "SwordCount", &hud, "3"), {1655, 140, 110, 56}, kBottomRight, 40);
    gm.arrowLeftText = &Place(Label(w, "ArrowCount", &hud, "3"), {1770, 140, 110, 56}, kBottomRight, 40);
    gm.rewardTextLevel = &Place(Label(w, "LevelReward", &hud, "0"), {1560, 952, 220, 40}, kTopRight, 26, kGold);
    // Every figure says what it is.
    Place(Caption(w, "CoinsCaption", &hud, "Coins"), {1400, 1000, 160, 56}, kTopRight, 26);
    Place(Caption(w, "LevelRewardCaption", gm.rewardTextLevel->gameObject().parent(), "Reward"), {1400, 952, 160, 40},
          kTopRight, 22);
    if (weapons) {
        auto& ammo = hud.AddComponent<AmmoDisplay>();
        ammo.weapons = weapons->weapons;
        ammo.label = &Place(Label(w, "Ammo", &hud, "-"), {1540, 50, 340, 80}, kBottomRight, 60);
        h.ammo = &ammo;
    }
    GameObject& badge = Panel(w, "StreakBadge", &hud, false);
    gm.killStreakText = &Place(Label(w, "StreakCount", &badge, "0"), {860, 890, 200, 50}, kTop, 36, kGold);
    gm.headshotEffect = &Panel(w, "HeadshotEffect", &hud, false);
    Place(Caption(w, "HeadshotText", gm.headshotEffect.get(), "HEADSHOT!"), {660, 640, 600, 80}, kCentre, 56,
          {1, 0.3f, 0.2f, 1});
    GameObject& cross = w.CreateObject("Crosshair", &hud);
    // Left, right, upper and lower arm around the centre at 960, 540. The left arm ends at 922 +
    // 26 = 948 and the right one starts at 972, so each leaves a gap of 12; the upper arm starts
    // at 552 and the lower ends at 528, the same gap. The manager receives them in this order.
    const Rect arms[] = {{922, 538, 26, 4}, {972, 538, 26, 4}, {958, 552, 4, 26}, {958, 502, 4, 26}};
    for (int i = 0; i < 4; ++i)
        gm.crossHair.emplace_back(&Place(Picture(w, "CrosshairPart" + std::to_string(i), &cross, "cross"), arms[i]));
    gm.extraCrossHairParts.push_back(&Panel(w, "CrosshairDot", &cross, false));
    gm.adsPanel = &Panel(w, "AdsNotice", &hud, false);
    Backdrop(*gm.adsPanel);
    Place(*gm.adsPanel, {760, 700, 400, 160}, kCentre, 0, kBackdrop);
    // The introduction comes up with the briefing: below it, not over it.
    gm.freeModePanel = &Panel(w, "FreeModePanel", &hud, false);
    Backdrop(*gm.freeModePanel);
    Place(*gm.freeModePanel, {460, 30, 1000, 250}, kBottom, 0, kBackdrop);
    gm.nuclearPanel = &Panel(w, "NuclearPanel", &hud, false);
    gm.deathWarning = &Panel(w, "DeathWarning", &hud, false);
    Place(Caption(w, "DeathWarningText", gm.deathWarning.get(), "LOW HEALTH"), {660, 820, 600, 60}, kTop, 40,
          {1, 0.2f, 0.15f, 1});
    for (int i = 0; i < 3; ++i) gm.stamp.push_back(&Panel(w, "Stamp" + std::to_string(i), &hud, false));
    // The figures are hidden rather than left out, so the manager and the timer can go on writing
    // to them.
    if (!o.missionCounters)
        for (Text* t : {h.timer, h.kills, gm.rewardTextLevel.get()}) t->gameObject().SetActive(false);
    // The first row spells out std::tuple to fix the element type; the braced rows after it
    // convert to that type, so their x values have to be floats too.
    for (auto [name, text, x] : {std::tuple{"GrenadeCaption", "GRENADE", 1540.0f},
                                 {"SwordCaption", "SWORD", 1655.0f},
                                 {"ArrowCaption", "ARROW", 1770.0f}})
        Place(Caption(w, name, &hud, text), {x, 196, 110, 30}, kBottomRight, 20);
    if (o.timerBox) {
        // The timer moves into the box after it was built, and its caption comes along as its
        // child. It then shows only while the box does, and the manager gets the box to open it.
        h.timerBox = &Panel(w, "TimerBox", &hud, false);
        h.timer->gameObject().SetParent(h.timerBox, false);
        gm.TimerBox = h.timerBox;
    }
    // Only the root is switched off, so showing it again brings back each child in the state it
    // was given above.
    if (!o.shown) hud.SetActive(false);
    return h;
}

// Works like BuildHud, but on its own canvas, so the controls can be hidden while the HUD stays.
// The UIManager is later given this root for that list of controls.
Controls BuildControls(World& w, const ControlsOptions& o, Controller& c, const WeaponRig* weapons) {
    GameManager& gm = *c.gm;
    Controls k;
    GameObject& controls = Panel(w, "Controls", nullptr);
    k.root = &controls;
    gm.controlsCanvas = &controls;
    // The heal button bottom left.
    GameObject& injectionButton = w.CreateObject("InjectionButton", &controls);
    k.injection = &injectionButton.AddComponent<Button>();
    Label(w, "Caption", &injectionButton, "HEAL");
    Place(injectionButton, {40, 40, 150, 150}, kBottomLeft, 30);
    if (weapons)
        k.injection->AddListener([wp = Ref<PlayerWeapons>(weapons->weapons)] {
            if (wp) wp->PlayInjectionAnimation();
        });
    GameObject& injectionIcon = w.CreateObject("InjectionIcon", &injectionButton);
    // The count hangs under the icon, which the manager holds as injectionSprite, so hiding the
    // icon hides the number too. The HEAL caption belongs to the button and stays.
    k.injectionCount = &Place(Label(w, "InjectionCount", &injectionIcon, "0"), {40, 140, 150, 44}, kBottomLeft, 30, kGold);
    gm.injectionCount = k.injectionCount;
    gm.injectionSprite = &injectionIcon;
    gm.swordBtn = &Panel(w, "SwordButton", &controls, false);
    gm.arrowBtn = &Panel(w, "ArrowButton", &controls, false);
    // Sword first, then arrow, the order in which the braces create them. Unlike the two power
    // buttons, the pointers are made without the false argument.
    gm.pointingArrows = {&Panel(w, "SwordPointer", &controls), &Panel(w, "ArrowPointer", &controls)};
    GameObject& rechargeSword = Panel(w, "RechargeSword", &controls, false);
    rechargeSword.AddComponent<PowerDummyButtons>();
    gm.RechargeSword = &rechargeSword;
    GameObject& rechargeArrow = Panel(w, "RechargeArrow", &controls, false);
    rechargeArrow.AddComponent<PowerDummyButtons>();
    gm.Rechargearrow = &rechargeArrow;
    if (!o.shown) controls.SetActive(false);
    return k;
}

}  // namespace ft::content
