#include "content/kit/Hud.h"

#include <string>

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
    gm.HealthSlider = &Picture(w, "HealthBar", &hud, "health_fill");
    h.kills = &Label(w, "KillsOfTotal", &hud, "0/0");  // the spawner writes the roster into it first
    gm.enemiesCounter = h.kills;
    h.timer = &Label(w, "Timer", &hud, "00:00");
    if (c.timer) c.timer->timerText = h.timer;
    h.coins = &Label(w, "Coins", &hud, "0");
    gm.overallTotalCoins = h.coins;
    gm.grenadeLeftText = &Label(w, "GrenadeCount", &hud, "0");
    gm.swordLeftText = &Label(w, "SwordCount", &hud, "3");
    gm.arrowLeftText = &Label(w, "ArrowCount", &hud, "3");
    gm.rewardTextLevel = &Label(w, "LevelReward", &hud, "0");
    if (weapons) {
        auto& ammo = hud.AddComponent<AmmoDisplay>();
        ammo.weapons = weapons->weapons;
        ammo.label = &Label(w, "Ammo", &hud, "-");
        h.ammo = &ammo;
    }
    GameObject& badge = Panel(w, "StreakBadge", &hud, false);
    gm.killStreakText = &Label(w, "StreakCount", &badge, "0");
    gm.headshotEffect = &Panel(w, "HeadshotEffect", &hud, false);
    GameObject& cross = w.CreateObject("Crosshair", &hud);
    for (int i = 0; i < 4; ++i) gm.crossHair.emplace_back(&Picture(w, "CrosshairPart" + std::to_string(i), &cross, "cross"));
    gm.extraCrossHairParts.push_back(&Panel(w, "CrosshairDot", &cross, false));
    gm.adsPanel = &Panel(w, "AdsNotice", &hud, false);
    gm.freeModePanel = &Panel(w, "FreeModePanel", &hud, false);
    gm.nuclearPanel = &Panel(w, "NuclearPanel", &hud, false);
    gm.deathWarning = &Panel(w, "DeathWarning", &hud, false);
    for (int i = 0; i < 3; ++i) gm.stamp.push_back(&Panel(w, "Stamp" + std::to_string(i), &hud, false));
    if (!o.missionCounters)
        for (Text* t : {h.timer, h.kills, gm.rewardTextLevel.get()}) t->gameObject().SetActive(false);
    if (o.timerBox) {
        h.timerBox = &Panel(w, "TimerBox", &hud, false);
        h.timer->gameObject().SetParent(h.timerBox, false);
        gm.TimerBox = h.timerBox;
    }
    if (!o.shown) hud.SetActive(false);
    return h;
}

Controls BuildControls(World& w, const ControlsOptions& o, Controller& c, const WeaponRig* weapons) {
    GameManager& gm = *c.gm;
    Controls k;
    GameObject& controls = Panel(w, "Controls", nullptr);
    k.root = &controls;
    gm.controlsCanvas = &controls;
    GameObject& injectionButton = w.CreateObject("InjectionButton", &controls);
    k.injection = &injectionButton.AddComponent<Button>();
    if (weapons)
        k.injection->AddListener([wp = Ref<PlayerWeapons>(weapons->weapons)] {
            if (wp) wp->PlayInjectionAnimation();
        });
    GameObject& injectionIcon = w.CreateObject("InjectionIcon", &injectionButton);
    k.injectionCount = &Label(w, "InjectionCount", &injectionIcon, "0");
    gm.injectionCount = k.injectionCount;
    gm.injectionSprite = &injectionIcon;
    gm.swordBtn = &Panel(w, "SwordButton", &controls, false);
    gm.arrowBtn = &Panel(w, "ArrowButton", &controls, false);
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
