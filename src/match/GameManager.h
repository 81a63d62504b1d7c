// GameManager: the match controller, one per gameplay scene, reached as GameManager::instance.
// It takes the mode from the scene's flags, reads the player's choices from the profile, arms
// the player, runs the opening of the match (cut scene, countdown, squads released), keeps the
// score and the controller's own health pair, and decides when the match is over.
//
// Sources by topic:
//   GameManagerCore.cpp      lifecycle, opening routines, small scene services
//   GameManagerScoring.cpp   kills, streaks, headshots, team-deathmatch points, rewards
//   GameManagerHealth.cpp    health, heal offer, injections, power counters
//   GameManagerMissions.cpp  level enemy counter, level data, timer
//   GameManagerTdm.cpp       team-deathmatch end and respawn helpers
//   GameManagerSurvival.cpp  survival voices, adverts, HUD boxes
//   GameManagerVoice.cpp     voice-overs, tutorial panels, mission text
//   GameManagerHooks.cpp     what the framework's player body, soldiers and gun ask of the match
//
// Per match: every counter starts at zero with the scene and is never reset during the match,
// except the kill streak (reset by the player's death in a team deathmatch).
#pragma once
#include <string>
#include <vector>

#include "match/voice/SequentialVO.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/framework/GameHooks.h"

namespace ft {

class LevelStats;
class Timer;
class SquadSpawner;
class PlayerWeapons;
class PlayerBody;
class SoloModeHandlerScript;

class GameManager : public Component, public PlayerHooks, public KillHooks {
    FT_COMPONENT(GameManager)
public:
    static inline Ref<GameManager> instance;

    // --- fields, in the scene's order ----------------------------------------------------------
    bool FreeMode = false;
    Ref<Text> gameCoins;
    Ref<Text> injectionCount;  // its grandparent is the injection button
    Ref<GameObject> injectionSprite;
    AudioClipRef pickSound;
    Ref<GameObject> adsPanel;
    Ref<Text> playerStreak;
    Ref<Text> totalReward;
    Ref<Text> bestStreak;
    std::vector<Ref<GameObject>> stamp;  // free-mode streak stamps, 3 expected
    Ref<GameObject> freeModePanel;
    Ref<GameObject> nuclearPanel;
    bool isFort = false;
    bool isArabianCity = false;
    bool isChinaTown = false;
    bool isLevelBased = false;
    bool isTDM = false;
    bool Easy = false;
    bool Medium = false;
    bool Hard = false;
    int selectedEnv = 100;
    std::vector<SequentialVO> sequentialVOs;
    std::vector<Ref<GameObject>> CurrentEnemies;
    Ref<GameObject> activeObjective;
    Ref<GameObject> activePlayer;
    Ref<GameObject> pauseButton;
    Ref<GameObject> missionInstructionBox;
    Ref<GameObject> healthPopUp;
    Ref<GameObject> fades;
    Ref<GameObject> swordBtn;
    Ref<GameObject> arrowBtn;
    std::vector<Ref<GameObject>> pointingArrows;
    Ref<Text> missionText;
    Ref<LevelStats> levelStats;
    Ref<Image> HealthSlider;
    Ref<GameObject> deathWarning;
    int reward = 0;
    Ref<Text> rewardTextTDMWin;
    Ref<Text> rewardTextTDMLose;
    Ref<Text> rewardTextLevel;
    Ref<Text> rewardTextLevelLose;
    bool gameOver = false;
    bool deadOnce = true;
    Ref<AudioSource> PowerAudio;
    int headshotLvlBased = 0;
    int levelNo = 0;
    int mapNo = 0;
    float playerHealth = 0.0f;
    float maxPlayerHealth = 0.0f;
    float targetTime = 0.0f;
    Ref<Text> grenadeLeftText;
    Ref<Text> swordLeftText;
    Ref<Text> arrowLeftText;
    Ref<GameObject> RechargeSword;
    Ref<GameObject> Rechargearrow;
    Ref<Timer> timerRef;
    Ref<AudioSource> myAudio;
    Ref<GameObject> Blood;
    Ref<GameObject> headshotEffect;
    AudioClipRef headShotClip;
    Ref<AudioSource> headShotAudio;
    Ref<Text> playerPointsText;
    Ref<Text> enemyPointsText;
    Ref<Text> killStreakText;  // its parent is the streak badge
    Ref<GameObject> TDM_WinPanel;
    Ref<GameObject> TDM_PlayerWinTeam;
    Ref<GameObject> TDM_EnemyWinTeam;
    Ref<Text> myScore;
    Ref<Text> opponentScore;
    Ref<Text> myKills;
    Ref<Text> myDeathsText;
    Ref<GameObject> TDM_LosePanel;
    Ref<Text> opponentScoreLosePanel;
    Ref<Text> myScoreLosePanel;
    Ref<Text> myDeathsTextLosePanel;
    Ref<Text> myKillsLosePanel;
    Ref<Text> myPointsPausePanel;
    Ref<Text> enemyPointsPausePanel;
    Ref<Text> overallTotalCoins;  // may be absent
    Ref<GameObject> canvasMain;
    Ref<GameObject> controlsCanvas;
    int enemyPoints = 0;
    int playerPoints = 0;
    int TargetScore = 50;
    Ref<Text> tdmTarget;
    int headshots = 0;
    int killStreakCount = 0;
    int playerKillsCount = 0;
    int playerDeathsCount = 0;
    std::vector<Ref<GameObject>> playerSpawnPointsTDM;
    Ref<SquadSpawner> nPCSpawnerEnemy;
    Ref<SquadSpawner> nPCSpawnerFriend;
    Ref<AudioSource> FriendSound;
    std::vector<Ref<Image>> crossHair;
    std::vector<Ref<GameObject>> extraCrossHairParts;
    std::vector<AudioClipRef> atStartVO;
    std::vector<AudioClipRef> atGrenadeVo;
    std::vector<AudioClipRef> atSurpriceVo;
    std::vector<AudioClipRef> atReloadVO;
    std::vector<AudioClipRef> atEnemyDieVO;
    AudioClipRef swordAttack;
    AudioClipRef arrowAttack;
    Ref<GameObject> soloMode;
    Ref<GameObject> weaponPickHolder;
    Ref<GameObject> weaponPickUp;
    Ref<GameObject> grenadeIndicator;
    Ref<GameObject> AdsPanel;
    Ref<GameObject> TimerBox;
    Ref<GameObject> CountBox;
    int TotalCoins = 0;
    std::vector<int> ShowPanel;
    std::vector<int> ShowPanel1;
    std::vector<int> ShowPanelArrow;
    std::vector<int> ShowPanelSword;
    std::vector<int> ShowPanelNewEnemy;
    std::vector<int> ShowPanelDeathSparrow;
    int AliveEnemies = 0;
    Ref<GameObject> EnemyLeftBadge;
    Ref<Text> EnemyLeftCounter;
    Ref<Text> TDMReward;
    Ref<GameObject> TDMVOiceOvers;
    int Level = 0;
    Ref<GameObject> KillCamActive;
    Ref<Image> countdownImage;  // its first child carries the seconds text
    Ref<GameObject> battleStart;
    Ref<GameObject> cutsceneTemplate;  // each child is one shot
    std::vector<float> cutsceneTimes;  // seconds per shot
    Ref<GameObject> fadeImage;  // may be absent
    bool firstTime = true;
    Ref<GameObject> tempCutScene;
    Ref<GameObject> counttime;  // may be absent
    bool onceHealth = false;
    Ref<PlayerWeapons> playerWeapons;
    Ref<Text> enemiesCounter;
    int totalKilledEnemies = 0;
    int totalInLevelEnemy = 0;
    Ref<Text> TotalEnemies;
    Ref<Text> Rank;
    int Ranktxt = 0;
    bool isSurvival = false;
    int RemaningEnemies = 0;
    Ref<GameObject> cutSceneForLevels;
    Ref<GameObject> fadeScreen;
    Ref<GameObject> countdown;  // the 3-2-1 StartCounter
    Ref<GameObject> NewEnvCutScene;
    float duration = 3.5f;
    float duration2 = 2.0f;
    Ref<AudioSource> SpawnSound;
    Ref<GameObject> Dialouge;
    Ref<GameObject> InGamePanel1;
    Ref<GameObject> InGamePanel2;
    Ref<GameObject> inGamePanelArrow;
    Ref<GameObject> inGamePanelSword;
    Ref<GameObject> inGamePanelNewEnemy;
    Ref<GameObject> inGamePanelDeathSparrow;
    Ref<AudioSource> DummyAudioSource;

    // --- engine callbacks (core) ---------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // --- opening of the match and scene services (core) -----------------------------------------
    Routine LevelCut();
    Routine tdmCutScene();
    Routine CountDownd();
    Routine Countdown();
    Routine LevelAnims();
    Routine KillSetup();
    void DeactiveMissionDialog();
    void StartLevel();
    void EnablingWeaponPickUp(Ref<GameObject> pos);
    void ToSetCrosshairOnEnamy(bool toSet);
    void ToSetBanner(bool toSet);
    void SkipButton();
    void onFreeModePanel();
    void onNuclearPanel();
    void BacktoNormal();

    // --- scoring ---------------------------------------------------------------------------------
    void AddKillStreak();
    void AddPlayerKill();
    void AddPlayerPoints();
    void AddEnemyPoints();
    void PlayerDeathAddEnemyPoints();
    void CheckTDMScore();
    void AddHeadshots();
    void AddHeadshotsLevelBased();
    void DisableHeadShotEffect();
    void FinalHeadShot();
    void AddKillToProfileStore();
    void AddHeadshotsToProfileStore();
    void EnemyKilledReward();
    void BossKilledReward();
    void ShowRank();
    void AddKillCoins();
    bool tdmDecided() const { return tdmDecided_; }

    // --- health and powers ---------------------------------------------------------------------
    void ReducePlayerHealth(float damage);
    void WarningOff();
    void ClickHealthHeal();
    void RefillPlayerHealth();
    void SetInjection(int injectionAmount);
    int GetInjection();
    void DeductInjection(int injectionAmount);
    void playInjectionSound();
    void UpdateGrenadeAmmo();
    void UpdateSwordAmmo();
    void UpdateArrowAmmo();

    // --- level-based missions --------------------------------------------------------------------
    void SetEnemyCounter();
    // Survival's fighters left and the player's placing for the roster as it stands (N - K + 1).
    void ShowPlacing();
    // Ends the match, won or lost, after `delay` seconds: every place that decides an end calls
    // this. A loss sets `gameOver`; the end screens keep the first decision and show it.
    void EndMatch(bool won, float delay);
    void SetLevelData();
    void StartTimer();
    void UpdateObjective();

    // --- team-deathmatch end and respawn ---------------------------------------------------------
    void TDMWin();
    void TDMLose();
    Routine FadeOn();
    void onEndDance();
    Routine TimerVictoryBand();
    void TDMLosePanelOn();
    void ResetAllWeaponsTDM();
    void RespawnSound();

    // --- survival --------------------------------------------------------------------------------
    void PaySurvivalBonus();  // at a survival match's end: the bonus for holding out to the last dozen
    void PlaySurvivalVoices();
    void PlayVoiceCall();
    void ShowAds();
    void ShowAds1();
    void ButtonsAnim();
    void OnSpeach();

    // --- voice-overs, tutorial panels, mission text ----------------------------------------------
    void TriggerAtStartVO();
    void TriggerAtGrenadeVO();
    void TriggerAtSwordVO();
    void TriggerAtArrowVO();
    void TriggerAtSurpriceVo();
    void TriggerAtReloadVo();
    void TriggerAtEnemyDieVo();
    void VoiceOvers();
    Routine InGamePanel();
    Routine ShowPanelAfter(Ref<GameObject> panel, float seconds);
    Routine InGamePanelGold();
    Routine InGamePanelArrow();
    Routine InGamePanelSword();
    Routine InGamePanelNewEnemy();
    Routine InGamePanelDeathSparrow();
    Routine Typer(std::string instruction);

    // --- the framework's hooks (GameManagerHooks.cpp), registered as the controller wakes ---------
    void PlayerDamaged(float damage) override;
    void PlayerDeathFadeStarted() override;
    bool RespawnsPlayer() const override;
    void PlayerDied() override;
    void PlayerRespawning(PlayerBody& body) override;
    void PlayerRespawned() override;
    void CrosshairOverEnemy(bool onEnemy) override;
    void PowerPointerDone(int pointer) override;
    void ReloadVoiceOver() override;
    bool FinalKillAllowed() const override;
    void SoldierKilled(bool isEnemy, bool byPlayer, bool isBoss) override;
    void KillCounted(bool addKillCount) override;
    void BodyRemoved(Ref<GameObject> body) override;
    void RosterlessSoldierKilled() override;
    Ref<GameObject> huntedPlayer() const override { return activePlayer; }

    // --- helpers shared by the topics ------------------------------------------------------------
    PlayerBody* playerBody() const;  // the PlayerBody on activePlayer, if any
    SoloModeHandlerScript* activeSpawner() const;  // the level-based spawner, if active
    void SetCrosshair(bool on);  // the PlayerBody's crosshair flag
    void RedrawHealthBar();  // fill from the pair that matters in this mode
    void SetSquadsPaused(bool paused);
    void PlayRandomClip(std::vector<AudioClipRef>& pool, const Ref<AudioSource>& source, const char* what);
    void StartTutorialPanels();

private:
    bool tdmDecided_ = false;
    bool survivalBonusPaid_ = false;
};

}  // namespace ft
