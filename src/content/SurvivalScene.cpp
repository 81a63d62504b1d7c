#include "content/SurvivalScene.h"

#include <algorithm>
#include <string>

#include "content/SceneKit.h"
#include "content/kit/MissionScene.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/survival/SurvivalModeDeathg.h"
#include "match/timing/Timer.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/DisableObject.h"

namespace ft::content {

namespace {

// Survival is a long fight against the whole roster: far more armour than a mission, growing
// with the roster and the enemies' fire, set with the autopilot's sweeps so that a steady
// player survives the first ring about 9 times in 10 and the last about 3 or 4 times in 10.
float SurvivalHealthFor(int levelIndex) {
    static const float kArmour[kSurvivalLevels] = {7400, 8800, 12000, 35500, 41000, 48000, 54000, 95000, 118000, 125000};
    return kArmour[std::clamp(levelIndex, 0, kSurvivalLevels - 1)];
}

const char* const kBriefs[kSurvivalLevels] = {
    "Last one standing wins. Forty fighters enter the yard.",
    "Fifty in the ring. Keep moving, keep firing.",
    "Sixty hostiles. Armour is coming in with them.",
    "Seventy. Watch the flanks.",
    "Eighty fighters. Pace your grenades.",
    "Ninety. Nobody is coming to help.",
    "A hundred in the yard. Stay alive.",
    "Elite squads join the fight. Hold your ground.",
    "A hundred and twenty. Every round counts.",
    "The final ring. Be the last one standing.",
};

std::vector<LevelSpec> SurvivalLevels() {
    std::vector<LevelSpec> levels;
    levels.reserve(kSurvivalLevels);
    for (int i = 0; i < kSurvivalLevels; ++i) levels.push_back({i, SurvivalTimeLimit(i), kBriefs[i]});
    return levels;
}

// What survival adds to a level-based scene (whose kit options already hold back the briefing
// and box the clock): the fighters-left box shown 3 s in, the enemies-left badge and its
// voice-overs, the advert countdown, and the death screen that leads to the lose screen.
void AddSurvivalPieces(World& w, MissionScene& s) {
    GameManager& gm = *s.controller.gm;
    UIManager& ui = *s.ends.ui;
    GameObject* hud = s.hud.root;

    GameObject& countBox = Panel(w, "CountBox", hud, false);
    gm.CountBox = &countBox;
    Place(Label(w, "FightersLeftCaption", &countBox, "Fighters left"), {40, 900, 240, 36}, kTopLeft, 26);
    gm.EnemyLeftCounter = &Place(Label(w, "FightersLeft", &countBox, "0"), {40, 840, 240, 60}, kTopLeft, 52, kGold);
    s.spawner.spawner->enemyCounter = gm.EnemyLeftCounter;  // the roster and the player, at the start
    const int roster = s.spawner.spawner->RosterSize(w.profile().GetInt(keys::SelectedLevelID));
    SetText(s.hud.kills, "0/" + std::to_string(roster));  // the first kill report takes over

    GameObject& badge = Panel(w, "EnemyLeftBadge", hud, false);
    Place(Label(w, "EnemyLeftBadgeText", &badge, "Enemies left"), {660, 820, 600, 60}, kTop, 40, kGold);
    badge.AddComponent<DisableObject>().TIme = 3;
    gm.EnemyLeftBadge = &badge;
    // Voice-overs by enemies still standing; only multiples of five can ever play.
    for (int left : {30, 20, 10, 5}) gm.sequentialVOs.push_back({MakeClip("vo_" + std::to_string(left) + "_left", 1.5f), left});

    // After the 10th, 20th and 30th kills: a short countdown, then the advert.
    GameObject& adNotice = Panel(w, "AdsCountdown", hud, false);
    Backdrop(adNotice);
    Place(adNotice, {760, 700, 400, 160}, kCentre, 0, kBackdrop);
    Place(Label(w, "AdsCountdownCaption", &adNotice, "Advert in"), {760, 790, 400, 50}, kCentre, 32);
    adNotice.AddComponent<DisableObject>().countDown =
        &Place(Label(w, "AdsCountdownText", &adNotice, "5"), {760, 710, 400, 80}, kCentre, 64, kGold);
    gm.AdsPanel = &adNotice;

    // The placing on the win screen, the death screen's text.
    Place(Caption(w, "SurvivalPlacingCaption", s.ends.win, "Your place"), {560, 776, 440, 44}, kCentre, 32);
    gm.TotalEnemies = &Place(Label(w, "SurvivalPlacing", s.ends.win, "1"), {1000, 776, 400, 44}, kCentre, 36, kGold);
    GameObject& died = *ui.PlayerDiedScene;
    GameObject& text = Panel(w, "EliminatedText", &died, false);
    Place(Label(w, "EliminatedCaption", &text, "ELIMINATED"), {460, 380, 1000, 90}, kCentre, 64, {1, 0.3f, 0.25f, 1});
    gm.Rank = &Place(Label(w, "RankText", &text, "0"), {460, 300, 1000, 70}, kCentre, 48, kGold);
    auto& death = died.AddComponent<SurvivalModeDeathg>();
    death.survivalObjToDisable = {hud, s.controls.root};
    death.deathText = &text;
}

}  // namespace

float SurvivalTimeLimit(int levelIndex) {
    const int roster = std::max(0, levelIndex) * 10 + 39;
    return 120.0f + 40.0f * static_cast<float>(roster);
}

MissionSceneOptions SurvivalMission(int levelIndex) {
    MissionSceneOptions o;
    const float health = SurvivalHealthFor(levelIndex);
    o.player.health = health;
    o.controller.playerHealth = health;
    // Rounds for the whole roster: a pouch more for every ten more fighters.
    o.weapons.pouches = 2 + std::clamp(levelIndex, 0, kSurvivalLevels - 1);
    o.controller.fort = false;
    o.controller.survival = true;
    o.controller.selectedEnv = 2;
    o.controller.levels = SurvivalLevels();
    o.controller.levelIndex = levelIndex;
    // The briefing 4 s in (its Start button starts the clock and arms the player), the boxed clock 3 s in.
    o.briefingLater = true;
    o.hud.timerBox = true;
    o.ends.envID = 2;
    o.ends.survival = true;
    o.ends.rewardedLevelCount.clear();
    o.ends.rewardType.clear();
    o.spawner.story = false;
    o.spawner.survival = true;
    // Riflemen first, armour from the fourth level, the elite from the eighth.
    o.spawner.enemies = {SoldierKindAtLevel("Rifleman", levelIndex)};
    if (levelIndex >= 3) o.spawner.enemies.push_back(SoldierKindAtLevel("Swat", levelIndex));
    if (levelIndex >= 7) o.spawner.enemies.push_back(SoldierKindAtLevel("DeathSparrow", levelIndex));
    return o;
}

void BuildGamePlayLevelBased2(World& w) {
    const int levelIndex = w.profile().GetInt(keys::SelectedLevelID);
    if (levelIndex < 0 || levelIndex >= kSurvivalLevels)
        w.log().LogWarning("Survival level index " + std::to_string(levelIndex) + " is not one of the ten; it has no clock");
    MissionScene s = BuildMissionScene(w, SurvivalMission(levelIndex));
    AddSurvivalPieces(w, s);
}

}  // namespace ft::content
