#include "content/FreeModeScene.h"

#include <string>

#include "content/LevelTable.h"
#include "content/MapLayouts.h"
#include "content/SceneKit.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/DisableObject.h"

namespace ft::content {

namespace {

// What free mode adds to a level-based scene: the streak panel and its stamps, the advert
// notice, the introduction panel, and HUD boxes the spawner can hide (it hides the level
// number's and the kill counter's parents: there is no level and no roster to count).
void AddFreeModePieces(World& w, MissionScene& s) {
    GameManager& gm = *s.controller.gm;
    GameObject* hud = s.hud.root;
    ProfileStore& p = w.profile();

    GameObject& killsBox = Panel(w, "KillsBox", hud);
    s.hud.kills->gameObject().SetParent(&killsBox, false);
    if (Text* level = s.spawner.spawner ? s.spawner.spawner->LevelCounter.get() : nullptr) {
        GameObject& levelBox = Panel(w, "LevelBox", hud);
        level->gameObject().SetParent(&levelBox, false);
    }
    gm.gameCoins = s.hud.coins;  // the coin count runs with every kill

    // The streak panel and its stamps on the left, under the level number.
    GameObject& streak = Panel(w, "StreakPanel", hud);
    Place(Label(w, "StreakCaption", &streak, "Streak"), {40, 900, 200, 36}, kTopLeft, 26);
    gm.playerStreak = &Place(Label(w, "PlayerStreak", &streak, "0"), {250, 896, 150, 44}, kTopLeft, 40, kGold);
    Place(Label(w, "TotalRewardCaption", &streak, "Streak reward"), {40, 856, 200, 36}, kTopLeft, 26);
    gm.totalReward = &Place(Label(w, "TotalReward", &streak, "0"), {250, 852, 150, 44}, kTopLeft, 34, kGold);
    Place(Label(w, "BestStreakCaption", &streak, "Best"), {40, 812, 200, 36}, kTopLeft, 26);
    gm.bestStreak = &Place(Label(w, "BestStreak", &streak, std::to_string(p.GetInt(keys::killstreak))), {250, 808, 150, 44},
                           kTopLeft, 34, kGold);
    // Element 1 is the streak that is the best yet, element 2 one still short of it.
    const char* const stamps[] = {"STREAK", "NEW BEST!", "BEAT YOUR BEST"};
    const int stampSizes[] = {40, 40, 36};
    const Color stampColours[] = {Color::white(), kGold, {0.8f, 0.85f, 0.9f, 1}};
    for (size_t i = 0; i < gm.stamp.size() && i < 3; ++i)
        if (GameObject* stamp = gm.stamp[i].get()) {
            stamp->SetParent(&streak, false);
            Place(Label(w, "StampText", stamp, stamps[i]), {40, 750, 380, 50}, kTopLeft, stampSizes[i], stampColours[i]);
        }

    // Every twentieth kill of a streak: a short countdown, then the advert.
    if (GameObject* notice = gm.adsPanel.get()) {
        Place(Label(w, "AdsNoticeCaption", notice, "Streak of 20! Advert in"), {700, 790, 520, 50}, kCentre, 28);
        notice->AddComponent<DisableObject>().countDown =
            &Place(Label(w, "AdsNoticeCountdown", notice, "5"), {760, 710, 400, 80}, kCentre, 64, kGold);
    }
    if (GameObject* intro = gm.freeModePanel.get()) {
        Place(Label(w, "FreeModeTitle", intro, "FREE MODE"), {510, 212, 900, 56}, kBottom, 48, kGold);
        Place(Label(w, "FreeModeText", intro, "They never stop coming. 200 coins a kill: keep the streak alive."),
              {480, 150, 960, 50}, kBottom, 30);
        Place(PushButton(w, "FreeModeOk", intro, "Got it", [panel = Ref<GameObject>(intro)] { Hide(panel); }),
              {810, 50, 300, 80}, kBottom, 40);
        intro->AddComponent<DisableObject>().TIme = 8;  // and it clears itself if the fight comes first
    }
}

}  // namespace

MissionSceneOptions FreeMission() {
    MissionSceneOptions o;
    o.field = HillOutpost();
    // Endless enemies at the first level's fire: a deep armour and plenty of rounds, so a
    // session lasts as long as the player keeps to cover and the injections.
    o.player.health = o.controller.playerHealth = 24000.0f;
    o.weapons.pouches = 10;
    o.controller.fort = false;
    o.controller.freeMode = true;
    o.controller.selectedEnv = kFreeModeMap;
    o.controller.levels = {{0, kFreeModeSeconds, "Hold the outpost. They keep coming: how long can your streak last?"}};
    o.controller.levelIndex = 0;
    o.ends.envID = kFreeModeMap;  // unlocks nothing
    o.ends.rewardedLevelCount.clear();
    o.ends.rewardType.clear();
    o.spawner.story = false;
    o.spawner.freeMode = true;
    o.spawner.enemies.clear();
    // Mostly riflemen, armour and the elite now and then, a commander one time in ten; all of
    // them as seasoned as an early level's, since they never stop coming.
    for (const char* kind :
         {"Rifleman", "Rifleman", "Rifleman", "Rifleman", "Rifleman", "Swat", "Swat", "Swat", "DeathSparrow", "Commander"})
        o.spawner.enemies.push_back(SoldierKindAtLevel(kind, 3));
    return o;
}

void BuildGamePlayFree(World& w) {
    if (const int level = w.profile().GetInt(keys::SelectedLevelID); level != 0)
        w.log().LogWarning("Free mode: level index " + std::to_string(level) + " chosen; free mode has one, playing it");
    MissionScene s = BuildMissionScene(w, FreeMission());
    AddFreeModePieces(w, s);
}

}  // namespace ft::content
