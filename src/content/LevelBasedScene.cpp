#include "content/LevelBasedScene.h"

#include <string>

#include "combat/ExplosiveObject.h"
#include "combat/PlayerWeapons.h"
#include "combat/PowerDummyButtons.h"
#include "content/GunTable.h"
#include "content/LevelTable.h"
#include "content/SceneKit.h"
#include "content/SoldierKinds.h"
#include "match/EnemySpawningPointDetector.h"
#include "match/GameManager.h"
#include "match/LevelStats.h"
#include "match/SoloModeHandlerScript.h"
#include "match/StartCounter.h"
#include "match/Timer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/AimDownSights.h"
#include "platform/framework/GrenadeFuse.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ShotEffects.h"
#include "platform/framework/ViewCamera.h"
#include "progression/GametotalCoins.h"
#include "presentation/AmmoDisplay.h"
#include "presentation/TextCounter.h"
#include "presentation/UIManager.h"
#include "progression/MissionCompleteHandlerScript.h"
#include "progression/ProfileKeys.h"
#include "platform/store/ProfileStore.h"
#include "progression/RankLevel.h"

namespace ft::content {

namespace {

constexpr int kPlayerLayer = 11;
constexpr int kSpawnPointLayer = 22;
// Both health pairs of a mission: enemy fire grows with the level, so does the player's armour.
float PlayerHealthFor(int levelIndex) { return 3000.0f + 500.0f * static_cast<float>(std::max(0, levelIndex)); }

struct Battlefield {
    GameObject* playerSpawns = nullptr;
    GameObject* enemySpawns = nullptr;
};

// 100 x 100 m yard: perimeter walls, rows of crates for cover, two sheds, barrels.
Battlefield BuildBattlefield(World& w) {
    GameObject& env = w.CreateObject("Environment");
    SolidBox(w, "Ground", {0, -0.5f, 0}, {110, 1, 110}, &env);
    SolidBox(w, "WallNorth", {0, 2, 52}, {104, 4, 1}, &env);
    SolidBox(w, "WallSouth", {0, 2, -52}, {104, 4, 1}, &env);
    SolidBox(w, "WallEast", {52, 2, 0}, {1, 4, 104}, &env);
    SolidBox(w, "WallWest", {-52, 2, 0}, {1, 4, 104}, &env);
    const Vector3 crates[] = {{-14, 0.6f, -26}, {0, 0.6f, -24}, {14, 0.6f, -26}, {-24, 0.6f, -8}, {24, 0.6f, -8},
                              {-8, 0.6f, 4},    {8, 0.6f, 4},   {-20, 0.6f, 18}, {20, 0.6f, 18}, {0, 0.6f, 22}};
    int n = 0;
    for (Vector3 c : crates) SolidBox(w, "Crate" + std::to_string(++n), c, {2.4f, 1.2f, 1.2f}, &env);
    SolidBox(w, "ShedWest", {-34, 2, 6}, {8, 4, 6}, &env);
    SolidBox(w, "ShedEast", {34, 2, 6}, {8, 4, 6}, &env);

    const Vector3 barrels[] = {{-5, 0.6f, -10}, {6, 0.6f, 12}, {-18, 0.6f, 26}, {18, 0.6f, 28}};
    n = 0;
    for (Vector3 b : barrels) {
        GameObject& barrel = w.CreateObject("ExplosiveBarrel" + std::to_string(++n), &env);
        barrel.transform().localPosition = b;
        auto& col = barrel.AddComponent<CapsuleCollider>();
        col.radius = 0.4f;
        col.height = 1.2f;
        auto& body = barrel.AddComponent<Rigidbody>();
        body.mass = 30.0f;
        auto& ex = barrel.AddComponent<ExplosiveObject>();
        ex.isGrenade = false;
        ex.isExplodebleObj = true;
        ex.hitPoints = ex.initialHitPoints = 60.0f;
        Speaker(barrel, MakeClip("barrel_blast", 1.8f));
    }

    Battlefield f;
    f.playerSpawns = &w.CreateObject("PlayerSpawnPoints");
    const Vector3 ps[] = {{-10, 0, -42}, {0, 0, -44}, {10, 0, -42}};
    n = 0;
    for (Vector3 p : ps) Marker(w, "PlayerSpawn" + std::to_string(++n), p, f.playerSpawns);
    // Enemies enter from the far half, always more than the spawner's threshold from the player.
    f.enemySpawns = &w.CreateObject("EnemySpawnPoints");
    const Vector3 es[] = {{-40, 0, 40}, {-20, 0, 44}, {0, 0, 46}, {20, 0, 44}, {40, 0, 40}, {-44, 0, 20}, {44, 0, 20}};
    n = 0;
    for (Vector3 p : es) {
        GameObject& sp = Marker(w, "EnemySpawn" + std::to_string(++n), p, f.enemySpawns);
        sp.layer = kSpawnPointLayer;
        auto& trigger = sp.AddComponent<SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.5f;
    }
    return f;
}

GunUnit& Weapon(World& w, GameObject& rig, const std::string& name, GameObject& dropTemplate) {
    GameObject& o = w.CreateObject(name, &rig);
    o.transform().localPosition = {0.25f, -0.25f, 0.5f};
    auto& unit = o.AddComponent<GunUnit>();
    unit.WeaponAnimatorComponent = &o.AddComponent<Animator>();
    unit.weaponDropObj = &dropTemplate;
    o.SetActive(false);
    return unit;
}

// A power projectile; the grenade carries a fuse, the sword and arrow go off by themselves.
GameObject& Projectile(World& w, const std::string& name, bool fused) {
    GameObject& p = w.CreateTemplate(name);
    auto& col = p.AddComponent<SphereCollider>();
    col.radius = 0.08f;
    auto& body = p.AddComponent<Rigidbody>();
    body.mass = 0.4f;
    auto& ex = p.AddComponent<ExplosiveObject>();
    ex.isGrenade = true;
    ex.hitPoints = ex.initialHitPoints = 50.0f;
    Speaker(p, MakeClip(name + "_blast", 1.5f));
    if (fused) p.AddComponent<GrenadeFuse>();
    return p;
}

}  // namespace

void BuildGamePlayLevelBased(World& w) {
    ProfileStore& profile = w.profile();
    const int levelIndex = profile.GetInt(keys::SelectedLevelID);
    Battlefield field = BuildBattlefield(w);

    // --- the player's rig -------------------------------------------------------------------
    GameObject& player = w.CreateObject("Player");
    player.tag = "Player";
    player.layer = kPlayerLayer;
    player.transform().localPosition = {0, 0, -44};
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.center = {0, 0.9f, 0};
    capsule.radius = 0.35f;
    capsule.height = 1.8f;
    auto& input = player.AddComponent<InputState>();
    auto& mover = player.AddComponent<PlayerMover>();
    mover.InputComponent = &input;
    auto& body = player.AddComponent<PlayerBody>();
    body.hitPoints = body.maximumHitPoints = PlayerHealthFor(levelIndex);
    player.AddComponent<AimDownSights>();

    GameObject& cameraRig = w.CreateObject("CameraRig", &player);
    cameraRig.transform().localPosition = {0, 1.7f, 0};
    GameObject& cam = w.CreateObject("MainCamera", &cameraRig);
    cam.tag = "MainCamera";
    auto& view = cam.AddComponent<ViewCamera>();
    view.playerObj = &player;
    view.InputComponent = &input;
    view.PlayerMoverComponent = &mover;
    cam.AddComponent<Animator>();

    GameObject& rig = w.CreateObject("WeaponRig");
    auto& effects = rig.AddComponent<ShotEffects>();
    body.weaponObj = &rig;
    auto& weapons = rig.AddComponent<PlayerWeapons>();
    weapons.changesnd = MakeClip("weapon_change", 0.5f);
    Speaker(rig);
    Speaker(rig);  // element 1: the gun's own sounds, paused with the game

    GameObject& dropped = w.CreateTemplate("DroppedGun");
    auto& dropBox = dropped.AddComponent<BoxCollider>();
    dropBox.size = {0.2f, 0.25f, 0.8f};
    dropped.AddComponent<Rigidbody>().mass = 3.5f;

    GunUnit& hands = Weapon(w, rig, "EmptyHands", dropped);
    hands.meleeSwing = true;
    hands.droppable = false;
    hands.addsToTotalWeaps = false;
    hands.weaponDropObj = nullptr;
    hands.damage = 15;
    hands.range = 2;
    weapons.weaponOrder.push_back(&hands.gameObject());
    for (const GunSpec& g : Guns()) {
        GunUnit& u = Weapon(w, rig, g.name, dropped);
        u.weaponId = g.number;
        u.damage = g.damage;
        u.fireRate = g.fireRate;
        u.range = g.range;
        u.reloadTime = g.reloadTime;
        u.bulletsPerClip = u.bulletsToReload = u.bulletsLeft = g.clip;
        u.ammo = u.maxAmmo = g.reserve * 2;  // the table's reserve is one pouch; a mission carries two
        u.meleeSwing = g.kind == GunKind::Melee;
        u.verticalWeapon = g.kind == GunKind::Sniper;
        GunHandling h = HandlingOf(g.kind);
        u.spread = h.spread;
        u.spreadPerShot = h.spreadPerShot;
        u.maxSpread = h.maxSpread;
        u.fireSnd = MakeClip("shot_gun" + std::to_string(g.number), 0.35f);
        u.reloadSnd = MakeClip("reload_gun" + std::to_string(g.number), g.reloadTime);
        weapons.weaponOrder.push_back(&u.gameObject());
    }
    GunUnit& throwable = Weapon(w, rig, "Throwable", dropped);
    throwable.isThrowable = true;
    throwable.cycleSelect = false;
    throwable.addsToTotalWeaps = false;
    throwable.droppable = false;
    throwable.weaponDropObj = nullptr;
    throwable.grenadeObj = &Projectile(w, "GrenadeProjectile", true);
    throwable.swordObj = &Projectile(w, "SwordProjectile", false);
    throwable.arrowObj = &Projectile(w, "ArrowProjectile", false);
    weapons.weaponOrder.push_back(&throwable.gameObject());
    weapons.grenadeOrder.push_back(&throwable.gameObject());
    weapons.backupWeapon = 1;
    weapons.firstWeapon = 1;
    weapons.injectanim = &Panel(w, "InjectionAnimation", &rig, false);

    GameObject& fx = w.CreateObject("Effects");
    effects.grenadeExplosion = &Marker(w, "GrenadeExplosion", {}, &fx);
    effects.swordExplosion = &Marker(w, "SwordExplosion", {}, &fx);
    effects.arrowExplosion = &Marker(w, "ArrowExplosion", {}, &fx);
    effects.propExplosion = &Marker(w, "PropExplosion", {}, &fx);
    for (auto* e : {&*effects.grenadeExplosion, &*effects.swordExplosion, &*effects.arrowExplosion, &*effects.propExplosion})
        e->SetActive(false);
    effects.leaveDecals = false;

    // --- the match controller -----------------------------------------------------------------
    GameObject& gmObj = w.CreateObject("GameManager");
    auto& gm = gmObj.AddComponent<GameManager>();
    auto& timer = gmObj.AddComponent<Timer>();
    Speaker(gmObj);
    gm.isLevelBased = true;
    gm.isFort = true;
    gm.selectedEnv = 0;
    gm.activePlayer = &player;
    gm.playerWeapons = &weapons;
    gm.playerHealth = gm.maxPlayerHealth = PlayerHealthFor(levelIndex);
    gm.pickSound = MakeClip("pickup", 0.4f);
    gm.headShotClip = MakeClip("headshot_bell", 0.6f);
    gm.headShotAudio = &Speaker(gmObj);
    gm.PowerAudio = &Speaker(gmObj);
    gm.FriendSound = &Speaker(gmObj, MakeClip("friendly_fire", 0.8f));
    gm.DummyAudioSource = &Speaker(gmObj);
    gm.swordAttack = MakeClip("sword_attack", 0.8f);
    gm.arrowAttack = MakeClip("arrow_attack", 0.8f);
    gm.atStartVO = {MakeClip("vo_move_out", 2.0f), MakeClip("vo_lock_and_load", 2.0f)};
    gm.atGrenadeVo = {MakeClip("vo_grenade_out", 1.2f)};
    gm.atSurpriceVo = {MakeClip("vo_contact", 1.2f)};
    gm.atReloadVO = {MakeClip("vo_reloading", 1.0f), MakeClip("vo_cover_me", 1.0f)};
    gm.atEnemyDieVO = {MakeClip("vo_tango_down", 1.0f), MakeClip("vo_got_him", 1.0f)};
    gm.Blood = &Panel(w, "BloodSplash", nullptr, false);
    gm.grenadeIndicator = &Panel(w, "GrenadeIndicator", nullptr, false);
    gm.weaponPickHolder = &w.CreateObject("WeaponPickHolder");
    gm.weaponPickUp = &Marker(w, "WeaponPickUp", {}, &*gm.weaponPickHolder);
    gm.weaponPickUp->SetActive(false);
    gm.activeObjective = &Marker(w, "ObjectiveMarker", {0, 0, 30});
    gm.activeObjective->SetActive(false);
    gm.cutSceneForLevels = &Panel(w, "LevelIntroShot", nullptr, false);
    gm.fadeScreen = &Panel(w, "LevelIntroFade", nullptr, false);
    gm.NewEnvCutScene = &Panel(w, "NewEnvironmentCutScene", nullptr, false);
    gm.KillCamActive = &Panel(w, "KillCam", nullptr, false);
    gm.fades = &Panel(w, "EndFade", nullptr, false);

    // Levels: one LevelStats each; the controller reads the one being played.
    GameObject& levels = w.CreateObject("Levels");
    for (const LevelSpec& spec : WarZoneLevels()) {
        auto& stats = w.CreateObject("Level" + std::to_string(spec.index + 1), &levels).AddComponent<LevelStats>();
        stats.time = spec.timeLimit;
        stats.missionText = spec.missionText;
        if (spec.index == levelIndex) gm.levelStats = &stats;
    }
    if (!gm.levelStats) w.log().LogWarning("No level data for level index " + std::to_string(levelIndex) + "; the level has no time limit");

    // --- HUD and controls -------------------------------------------------------------------------
    GameObject& hud = Panel(w, "HUD", nullptr);
    gm.canvasMain = &hud;
    gm.HealthSlider = &Picture(w, "HealthBar", &hud, "health_fill");
    gm.enemiesCounter = &Label(w, "KillsOfTotal", &hud, "0/0");  // the spawner writes the roster into it first
    timer.timerText = &Label(w, "Timer", &hud, "00:00");
    gm.overallTotalCoins = &Label(w, "Coins", &hud, "0");
    gm.grenadeLeftText = &Label(w, "GrenadeCount", &hud, "0");
    gm.swordLeftText = &Label(w, "SwordCount", &hud, "3");
    gm.arrowLeftText = &Label(w, "ArrowCount", &hud, "3");
    gm.rewardTextLevel = &Label(w, "LevelReward", &hud, "0");
    auto& ammo = hud.AddComponent<AmmoDisplay>();
    ammo.weapons = &weapons;
    ammo.label = &Label(w, "Ammo", &hud, "-");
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

    GameObject& controls = Panel(w, "Controls", nullptr);
    gm.controlsCanvas = &controls;
    GameObject& injectionButton = w.CreateObject("InjectionButton", &controls);
    auto& injection = injectionButton.AddComponent<Button>();
    injection.AddListener([wp = Ref<PlayerWeapons>(&weapons)] { if (wp) wp->PlayInjectionAnimation(); });
    GameObject& injectionIcon = w.CreateObject("InjectionIcon", &injectionButton);
    gm.injectionCount = &Label(w, "InjectionCount", &injectionIcon, "0");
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

    // --- dialogs ----------------------------------------------------------------------------------
    Ref<GameManager> gmRef(&gm);
    GameObject& mission = Panel(w, "MissionDialog", nullptr, true);
    gm.missionInstructionBox = &mission;
    gm.missionText = &Label(w, "MissionText", &mission, gm.levelStats ? gm.levelStats->missionText : "");
    PushButton(w, "StartMission", &mission, "Start", [gmRef] { if (gmRef) gmRef->DeactiveMissionDialog(); });

    GameObject& heal = Panel(w, "HealthOffer", nullptr, false);
    gm.healthPopUp = &heal;
    Label(w, "HealthOfferText", &heal, "Low health! Watch a video to heal?");
    Ref<GameObject> healRef(&heal);
    // Until rewarded videos exist the offer can only be declined: play resumes as it was.
    PushButton(w, "Decline", &heal, "No thanks", [gmRef, healRef] {
        if (gmRef) gmRef->BacktoNormal();
        Hide(healRef);
    });

    GameObject& counter = Panel(w, "StartCountdown", nullptr, false);
    auto& startCounter = counter.AddComponent<StartCounter>();
    startCounter.counter_text = &Label(w, "CountdownText", &counter, "3");
    startCounter.threetwoone = {MakeClip("count_3", 0.8f), MakeClip("count_2", 0.8f), MakeClip("count_1", 0.8f)};
    startCounter.go = MakeClip("count_go", 0.8f);
    gm.countdown = &counter;

    // --- end screens --------------------------------------------------------------------------------
    GameObject& ends = w.CreateObject("EndScreens");
    auto& ui = ends.AddComponent<UIManager>();
    ui.Controls = {&controls};
    ui.playerWeapons = &weapons;
    ui.loseAud = MakeClip("mission_failed", 2.5f);
    ui.winAud = MakeClip("mission_complete", 2.5f);
    ui.stopAudios = {gm.PowerAudio, gm.DummyAudioSource};
    Ref<UIManager> uiRef(&ui);
    gm.pauseButton = &PushButton(w, "PauseButton", &hud, "II", [uiRef] { if (uiRef) uiRef->Pause(); }).gameObject();

    GameObject& pause = Panel(w, "PauseMenu", &ends, false);
    ui.PauseDialouge = &pause;
    PushButton(w, "Resume", &pause, "Resume", [uiRef] { if (uiRef) uiRef->Resume(); });
    PushButton(w, "Restart", &pause, "Restart", [uiRef] { if (uiRef) uiRef->Restart(); });
    PushButton(w, "Home", &pause, "Home", [uiRef] { if (uiRef) uiRef->Menu(); });

    GameObject& loading = Panel(w, "LoadingPanel", &ends, false);
    ui.LoadingDialouge = &loading;
    Picture(w, "LoadingBar", &loading, "loading_fill");

    ui.VictoryBand = &Panel(w, "VictoryBand", &ends, false);
    Label(w, "VictoryText", &*ui.VictoryBand, "MISSION ACCOMPLISHED");

    GameObject& win = Panel(w, "WinScreen", &ends, false);
    ui.WinDialouge = &win;
    ui.headhsotsText = &Label(w, "Headshots", &win, "0");
    GameObject& winReward = w.CreateObject("Reward", &win);
    Label(w, "RewardCaption", &winReward, "Level bonus");
    GameObject& total = w.CreateObject("TotalCoins", &win);
    auto& totalText = total.AddComponent<Text>();
    auto& totalCounter = total.AddComponent<TextCounter>();
    totalCounter.Text = &totalText;
    totalCounter.isTotalCount = true;
    total.AddComponent<GametotalCoins>();
    GameObject& next = w.CreateObject("Next", &win);
    next.AddComponent<Button>().AddListener([uiRef] { if (uiRef) uiRef->NextLevel(); });
    next.SetActive(false);
    ui.Next = &next;
    PushButton(w, "Home", &win, "Home", [uiRef] { if (uiRef) uiRef->Menu(); });
    GameObject& notice = Panel(w, "Notice", &win, false);
    Label(w, "NoticeText", &notice, "Finish the enemies to complete the mission");
    GameObject& itemReward = Panel(w, "ItemReward", &win, false);
    auto& rank = win.AddComponent<RankLevel>();
    rank.Next = &next;
    rank.Notice = &notice;
    rank.Reward = &winReward;
    auto& complete = win.AddComponent<MissionCompleteHandlerScript>();
    complete.SetEnabled(false);  // the completion gate switches it on
    complete.envID = 0;
    complete.RewardedScreen = &itemReward;
    complete.iconImage = &Picture(w, "RewardIcon", &itemReward, "");
    complete.rewardeditemText = &Label(w, "RewardText", &itemReward, "");
    complete.icons = {Sprite{"icon_grenades"}, Sprite{"icon_health_kits"}, Sprite{"icon_gun"}};
    complete.swordPower = &Panel(w, "SwordPowerIntro", &win, false);
    complete.arrowPower = &Panel(w, "ArrowPowerIntro", &win, false);
    // Supply crates after chosen levels: grenades, or two health kits for the injection stock.
    complete.rewardedLevelCount = {1, 3, 5, 7, 9, 11, 13};
    complete.rewardType = {0, 1, 0, 1, 0, 1, 1};
    Button& claim = PushButton(w, "ClaimReward", &winReward, "Open supply crate", {});
    claim.AddListener([completeRef = Ref<MissionCompleteHandlerScript>(&complete), b = Ref<Button>(&claim)] {
        if (completeRef) completeRef->GiveReward();
        if (b) b->interactable = false;  // one crate per win
    });

    GameObject& lose = Panel(w, "LoseScreen", &ends, false);
    ui.LoseDialouge = &lose;
    gm.rewardTextLevelLose = &Label(w, "LoseReward", &lose, "0");
    PushButton(w, "Restart", &lose, "Restart", [uiRef] { if (uiRef) uiRef->Restart(); });
    PushButton(w, "Home", &lose, "Home", [uiRef] { if (uiRef) uiRef->Menu(); });
    ui.PlayerDiedScene = &Panel(w, "PlayerDiedScreen", &ends, false);
    ui.rewardedScreen = &Panel(w, "CoinRewardScreen", &ends, false);
    ui.rewardedScreenWeapon = &Panel(w, "WeaponRewardScreen", &ends, false);

    // --- the spawner ---------------------------------------------------------------------------------
    GameObject& solo = w.CreateObject("SoloMode");
    solo.SetActive(false);  // the controller shows it when the match starts
    auto& spawner = solo.AddComponent<SoloModeHandlerScript>();
    spawner.StoryMode = true;
    spawner.PSpawnHolder = field.playerSpawns;
    spawner.SSpawnHolder = field.enemySpawns;
    spawner.enemies = {&BuildSoldierTemplate(w, SoldierKind("Rifleman"))};
    spawner.SwatEnemy = &BuildSoldierTemplate(w, SoldierKind("Swat"));
    spawner.DeathSparrow = {&BuildSoldierTemplate(w, SoldierKind("DeathSparrow"))};
    GameObject& detector = Marker(w, "SpawnPointDetector", {0, 0, 20});
    auto& det = detector.AddComponent<EnemySpawningPointDetector>();
    det.radius = 80.0f;
    spawner.enemySpawner = &det;
    spawner.LevelCounter = &Label(w, "LevelNumber", &hud, "Level 1");
    spawner.enemyCounter = gm.enemiesCounter;
    spawner.winKilled = &Label(w, "WinKilled", &win, "0");
    gm.soloMode = &solo;
    rank.Spawner = &spawner;
}

}  // namespace ft::content
