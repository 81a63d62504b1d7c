#include "content/kit/Deathmatch.h"
#include "content/kit/EndScreens.h"

#include <algorithm>
#include <string>

#include "combat/soldiers/NPCAttack.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/SceneKit.h"
#include "content/SoldierKinds.h"
#include "content/kit/MissionScene.h"
#include "match/GameManager.h"
#include "match/deathmatch/TDMResult.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/framework/ViewCamera.h"
#include "platform/store/ProfileStore.h"
#include "presentation/ambient/AutoRotate1.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/DisableObject.h"

namespace ft::content {

namespace {

// The two teams' colours.
constexpr Color kBlue{0.35f, 0.6f, 1, 1}, kRed{1, 0.35f, 0.3f, 1};

struct TdmBalance {
    float allyDamage;  // per shot: a random amount up to twice this
    float enemyDamage;
    float enemyArmour;  // the enemy kinds' hit points times this
    int enemySquad;  // soldiers on the field at once
    int allySquad;  // besides the player
};

// Harder matches: the enemy squad is tougher and hits harder than the allies at the player's side.
// Set with the autopilot's sweeps so each step is won less often, yet a steady player wins a hard
// match often enough for its prize to outweigh the fee. Hard's soldiers are the sharpest (their
// kinds' skill), so they need less damage and armour than medium's to be the hardest.
TdmBalance BalanceFor(int difficulty) {
    switch (difficulty) {
        case 1: return {20.0f, 24.0f, 1.2f, 5, 4};
        case 2: return {20.0f, 23.0f, 1.15f, 5, 4};
        default: return {20.0f, 23.0f, 1.15f, 5, 4};
    }
}

GameObject& SoldierFor(World& w, const std::string& kind, bool friendly, int difficulty, float damage, float armour = 1.0f) {
    // The enemy's skill rises with the difficulty; the allies fight as steady regulars.
    SoldierSpec spec = SoldierKindForTdm(kind, friendly ? 1 : difficulty);
    spec.hitPoints *= armour;
    GameObject& t = BuildSoldierTemplate(w, spec, friendly);
    if (auto* attack = t.GetComponent<NPCAttack>()) attack->damage = damage;
    return t;
}

SquadSpawner& Squad(World& w, const std::string& name, const std::vector<Vector3>& points, int members) {
    GameObject& o = w.CreateObject(name);
    auto& squad = o.AddComponent<SquadSpawner>();
    squad.maxMembers = members;
    squad.spawnInterval = 2.5f;
    // Soldiers stand on their own at the top of the scene: whoever sees one sees its uniform.
    int n = 0;
    for (Vector3 p : points) squad.spawnPoints.emplace_back(&Marker(w, name + "Spawn" + std::to_string(++n), p, &o));
    return squad;
}

// A dance troupe: four dancers in a row in the team's colour, turning, hidden until their
// team has won. Each troupe turns at its own pace.
std::vector<Ref<GameObject>> Troupe(World& w, const std::string& name, GameObject& stage, const char* colour, float spin) {
    std::vector<Ref<GameObject>> dancers;
    for (int i = 0; i < 4; ++i) {
        GameObject& d = Marker(w, name + std::to_string(i + 1), {-3.0f + 2.0f * static_cast<float>(i), 0, 0}, &stage);
        auto& body = d.AddComponent<CapsuleCollider>();
        body.center = {0, 0.9f, 0};
        body.radius = 0.3f;
        body.height = 1.8f;
        d.AddComponent<MeshRenderer>().materials = {colour};
        d.AddComponent<AutoRotate1>().speed = {0, spin * (i % 2 == 0 ? 1.0f : -1.0f), 0};
        d.SetActive(false);
        dancers.emplace_back(&d);
    }
    return dancers;
}

// The view of the dance once the player's own camera is off with the battle.
void StageCamera(World& w, GameObject& team) {
    GameObject& cam = Marker(w, "DanceCamera", {0, 2.2f, -7}, &team);
    cam.AddComponent<ViewCamera>().pitch = -10.0f;
}

// A result panel with the four statistics the controller writes.
struct ResultPanel {
    GameObject* panel;
    Text *score, *opponent, *kills, *deaths;
};

// Its rows of caption and figure, from the top.
Text& StatRow(World& w, GameObject* panel, const std::string& id, const std::string& caption, float y) {
    Place(Label(w, id + "Caption", panel, caption), {560, y, 440, 50}, kCentre, 36);
    return Place(Label(w, id, panel, "0"), {1000, y, 300, 50}, kCentre, 40, kGold);
}

ResultPanel BuildResultPanel(World& w, const std::string& name, GameObject* parent, const std::string& title,
                             Color titleColour) {
    ResultPanel r{};
    r.panel = &Panel(w, name, parent, false);
    Backdrop(*r.panel);
    Place(*r.panel, {460, 200, 1000, 680}, kCentre, 0, kBackdrop);
    Place(Label(w, name + "Title", r.panel, title), {460, 760, 1000, 90}, kCentre, 64, titleColour);
    r.score = &StatRow(w, r.panel, "MyScore", "Your team", 660);
    r.opponent = &StatRow(w, r.panel, "OpponentScore", "Enemy team", 600);
    r.kills = &StatRow(w, r.panel, "Kills", "Your kills", 540);
    r.deaths = &StatRow(w, r.panel, "Deaths", "Your deaths", 480);
    return r;
}

}  // namespace

// The two squads, each bringing its own spawn points; the enemy's harder as the difficulty rises.
TdmSquads BuildTdmSquads(World& w, GameManager& gm, int difficulty) {
    const TdmBalance balance = BalanceFor(difficulty);
    SquadSpawner& enemies =
        Squad(w, "EnemySquad", {{-40, 0, 40}, {-20, 0, 44}, {0, 0, 46}, {20, 0, 44}, {40, 0, 40}}, balance.enemySquad);
    enemies.soldierTemplates = {&SoldierFor(w, "Rifleman", false, difficulty, balance.enemyDamage, balance.enemyArmour),
                                &SoldierFor(w, "Swat", false, difficulty, balance.enemyDamage, balance.enemyArmour)};
    SquadSpawner& allies = Squad(w, "AllySquad", {{-30, 0, -40}, {-16, 0, -44}, {16, 0, -44}, {30, 0, -40}}, balance.allySquad);
    allies.soldierTemplates = {&SoldierFor(w, "Rifleman", true, difficulty, balance.allyDamage),
                               &SoldierFor(w, "Swat", true, difficulty, balance.allyDamage)};
    gm.nPCSpawnerEnemy = &enemies;
    gm.nPCSpawnerFriend = &allies;
    return {&enemies, &allies};
}

// The player's death: kill camera, fade to black and back.
void BuildTdmRespawn(World& w, GameManager& gm, PlayerBody& body, GameObject* hud, GameObject& controllerRoot) {
    GameObject& fade = w.CreateObject("ScreenFade", hud);
    auto& fadeImage = Place(fade.AddComponent<Image>(), {0, 0, 1920, 1080});
    fadeImage.color = Color{0, 0, 0, 0};
    fade.SetActive(false);
    body.fadeObj = &fade;
    GameObject& killCam = Marker(w, "KillCamera", {0, 2, 0});
    killCam.SetActive(false);
    body.killCam = &killCam;
    body.respawnHitPoints = 2500.0f;
    gm.SpawnSound = &Speaker(controllerRoot, MakeClip("respawn", 1.0f));
}

// The opening: three shots over the yard, then the countdown.
void BuildTdmOpening(World& w, GameManager& gm) {
    GameObject& cut = w.CreateTemplate("TdmCutScene");
    for (const char* shot : {"YardFlyover", "EnemyLine", "AllyLine"}) w.CreateObject(shot, &cut).SetActive(false);
    gm.cutsceneTemplate = &cut;
    gm.cutsceneTimes = {2.0f, 2.0f, 2.0f};
    gm.fadeImage = &Panel(w, "CutFade", nullptr, false);
    GameObject& count = Panel(w, "TdmCountdown", nullptr, false);
    Place(Label(w, "TdmCountdownText", &count, "Get ready"), {660, 560, 600, 120}, kCentre, 80, kGold);
    count.AddComponent<DisableObject>().TIme = 3;  // up while the squads wait to deploy
    gm.counttime = &count;
}

// The HUD's two teams' points, the target and the commander's call; the pause menu carries
// both teams' points too.
void BuildTdmPoints(World& w, GameManager& gm, GameObject* hud, UIManager& ui) {
    // Both teams' points and the target top middle.
    gm.playerPointsText = &Place(Label(w, "PlayerPoints", hud, "0"), {700, 1000, 200, 56}, kTop, 48, kBlue);
    gm.enemyPointsText = &Place(Label(w, "EnemyPoints", hud, "0"), {1020, 1000, 200, 56}, kTop, 48, kRed);
    gm.tdmTarget = &Place(Label(w, "TdmTarget", hud, "50 Kills"), {860, 952, 200, 40}, kTop, 28);
    // The commander's call half a minute in: heard once, its caption gone after a few seconds.
    GameObject& voice = Panel(w, "TdmVoiceOvers", hud, false);
    Place(Label(w, "TdmVoiceOverCaption", &voice, "Hold the line, push them back!"), {460, 260, 1000, 50}, kBottom, 32);
    Speaker(voice, MakeClip("vo_tdm_push", 2.5f)).playOnAwake = true;
    voice.AddComponent<DisableObject>().TIme = 4;
    gm.TDMVOiceOvers = &voice;
    if (GameObject* pause = ui.PauseDialouge.get()) {
        gm.myPointsPausePanel = &Place(Label(w, "PausePlayerPoints", pause, "0"), {660, 712, 290, 44}, kCentre, 32, kBlue);
        gm.enemyPointsPausePanel = &Place(Label(w, "PauseEnemyPoints", pause, "0"), {970, 712, 290, 44}, kCentre, 32, kRed);
    }
}

// The end: fade, the winners' dance, the result panels. `battle` is what leaves the screen while
// a team dances.
void BuildTdmEnd(World& w, GameManager& gm, UIManager& ui, const std::vector<Ref<GameObject>>& battle) {
    GameObject& ends = w.CreateObject("TdmEnd");
    gm.fades = &Panel(w, "TdmFade", &ends, false);
    Backdrop(*gm.fades);
    Place(*gm.fades, {0, 0, 1920, 1080}, kCentre, 0, {0, 0, 0, 0.85f});
    // In the open ground at the home end, clear of the crates.
    GameObject& stage = Marker(w, "DanceStage", {0, 0, -36}, &ends);

    // One team's dance: two troupes in the team's colour, watched by the stage camera.
    auto winTeam = [&](const char* name, const std::string& side, const char* colour, bool playerWon) -> TDMResult& {
        GameObject& team = w.CreateObject(name, &stage);
        auto& result = team.AddComponent<TDMResult>();
        result.playerWon = playerWon;
        result.salsaDancers = Troupe(w, side + "Salsa", team, colour, 90.0f);
        result.HipHopDancers = Troupe(w, side + "HipHop", team, colour, 240.0f);
        StageCamera(w, team);
        team.SetActive(false);
        return result;
    };
    TDMResult& won = winTeam("PlayerWinTeam", "Ally", "blue", true);
    gm.TDM_PlayerWinTeam = &won.gameObject();
    TDMResult& lost = winTeam("EnemyWinTeam", "Enemy", "red", false);
    gm.TDM_EnemyWinTeam = &lost.gameObject();
    for (TDMResult* r : {&won, &lost}) r->disabled = battle;

    // The win panel leads home through the team-deathmatch quit, which pays its finishing bonus;
    // it sits here rather than on the pause menu, where it would pay for walking out of a match,
    // and not on the lose panel, where it would pay a lost match more than its entry fee.
    Ref<UIManager> uiRef(&ui);
    ResultPanel win = BuildResultPanel(w, "TDMWinPanel", &ends, "VICTORY", kGold);
    gm.TDM_WinPanel = win.panel;
    gm.myScore = win.score;
    gm.opponentScore = win.opponent;
    gm.myKills = win.kills;
    gm.myDeathsText = win.deaths;
    gm.rewardTextTDMWin = &StatRow(w, win.panel, "KillReward", "Kill score", 420);
    gm.TDMReward = &Place(Label(w, "Reward", win.panel, "Reward: 0"), {460, 350, 1000, 60}, kCentre, 44, kGold);
    Place(PushButton(w, "Continue", win.panel, "Continue",
                     [uiRef] {
                         if (uiRef) uiRef->TDMQuit();
                     }),
          {760, 230, 400, 100}, kCentre, 40);
    SaveReplayButton(w, *win.panel, {1190, 240, 240, 80}, 28);

    ResultPanel lose = BuildResultPanel(w, "TDMLosePanel", &ends, "DEFEAT", {1, 0.3f, 0.25f, 1});
    gm.TDM_LosePanel = lose.panel;
    gm.myScoreLosePanel = lose.score;
    gm.opponentScoreLosePanel = lose.opponent;
    gm.myKillsLosePanel = lose.kills;
    gm.myDeathsTextLosePanel = lose.deaths;
    gm.rewardTextTDMLose = &StatRow(w, lose.panel, "KillReward", "Points and headshots", 420);
    Place(PushButton(w, "Continue", lose.panel, "Continue",
                     [uiRef] {
                         if (uiRef) uiRef->Menu();
                     }),
          {760, 230, 400, 100}, kCentre, 40);
    SaveReplayButton(w, *lose.panel, {1190, 240, 240, 80}, 28);
}

}  // namespace ft::content
