// Match controller: lifecycle, the opening of each mode and the small scene services.
#include <cmath>

#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "match/controller/LevelStats.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/timing/Timer.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/World.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/Powers.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {

// Compares with 0 rather than 1 because the remainder of a negative odd number is -1 in C++.
bool IsOdd(int v) { return v % 2 != 0; }

// The button that a label sits on two levels up (the injection counter's button).
Button* GrandparentButton(const Ref<Text>& label) {
    if (!label) return nullptr;
    // Either level may be absent: a label with no parent or no grandparent yields null, and
    // callers test for that.
    GameObject* p = label->gameObject().parent();
    if (p) p = p->parent();
    return p ? p->GetComponent<Button>() : nullptr;
}

}  // namespace

// --- engine callbacks ---------------------------------------------------------------------------

void GameManager::Awake() {
    // Published first, so code reached from the rest of Awake can already find the controller
    // through instance.
    instance = this;
    Hooks(world()).SetPlayerHooks(*this, *this);
    Hooks(world()).SetKillHooks(*this, *this);
    TriggerAtStartVO();
    // activeSpawner also gives null for a spawner that exists but is disabled, which is why the
    // level-based case below is handled separately.
    if (SoloModeHandlerScript* spawner = activeSpawner()) {
        totalInLevelEnemy = spawner->enemiesInSelectedLevel;
        SetEnemyCounter();
        SetLevelData();
    } else if (isLevelBased) {
        // The scene wakes the controller with its spawner still hidden (the controller shows it
        // when the match starts); the level and map are known all the same.
        SetLevelData();
    }
    // The injection button shows the stock and works only while there is one, in every mode.
    SetText(injectionCount, GetInjection());
    if (Button* button = GrandparentButton(injectionCount)) button->interactable = GetInjection() > 0;
    if (FreeMode) {
        FreeMode = true;
        Invoke("onFreeModePanel", 3.0f, [this] { onFreeModePanel(); });
        world().analytics().ProgressionEvent(ProgressionStatus::Start, "FreeMode Start");
    }
}

// Resets the stock for a match and, in a team deathmatch, turns the stored difficulty into a kill
// target, health and a flag. The sword and arrow counts are rewritten each time this runs, so
// enabling the controller again refills them.
void GameManager::OnEnable() {
    ProfileStore& p = profile();
    AnalyticsClient& analytics = world().analytics();
    // The stored level counts from 0, so a stored 4 is reported as level 5.
    const std::string levelNumber = std::to_string(p.GetInt(keys::CurrentLevel) + 1);
    if (isFort) analytics.ProgressionEvent(ProgressionStatus::Start, "War ZoneLevel" + levelNumber + "Start");
    if (isArabianCity) analytics.ProgressionEvent(ProgressionStatus::Start, "Arabian CityLevel" + levelNumber + "Start");
    if (isChinaTown) analytics.ProgressionEvent(ProgressionStatus::Start, "China TownLevel" + levelNumber + "Start");

    // Every match starts with the grenade selected and three sword and arrow uses.
    power::Select(p, power::Grenade);
    p.SetInt(keys::SwordNo, 3);
    p.SetInt(keys::ArrowNo, 3);

    const int selectedLevel = p.GetInt(keys::SelectedLevelID);
    if ((selectedLevel == 2 || selectedLevel == 5) && isFort) Invoke("onNuclearPanel", 16.0f, [this] { onNuclearPanel(); });

    if (isLevelBased) Show(soloMode);

    if (overallTotalCoins) SetText(overallTotalCoins, p.GetInt(keys::Coins, 0));
    SetText(swordLeftText, p.GetInt(keys::SwordNo));
    SetText(arrowLeftText, p.GetInt(keys::ArrowNo));

    if (playerWeapons)
        if (GunUnit* grenade = playerWeapons->GrenadeUnitAt(0)) grenade->ammo = p.GetInt(keys::haveGrenade);

    if (AdsManager::Instance) AdsManager::Instance->ShowBanner();

    if (isTDM) {
        int target = 0;
        float health = 0.0f;
        // Stays null for an unknown difficulty, so the block after the switch is skipped and the
        // existing target and health stand.
        const char* name = nullptr;
        // Harder means more kills to reach with less health: 50 kills on 2500 for setting 0, 70
        // kills on 1600 for setting 2. TdmHealth repeats these health figures and picks one by the
        // flag set here, so change both together or a respawn will refill to a different value.
        switch (p.GetInt(keys::DifficulltyLevel)) {
            case 0:
                name = "Easy";
                target = 50;
                health = 2500.0f;
                Easy = true;
                break;
            case 1:
                name = "Medium";
                target = 60;
                health = 2000.0f;
                Medium = true;
                break;
            case 2:
                name = "Hard";
                target = 70;
                health = 1600.0f;
                Hard = true;
                break;
            default: Log("Unknown team-deathmatch difficulty; playing to the default target"); break;
        }
        if (name) {
            analytics.ProgressionEvent(ProgressionStatus::Start, std::string("TDM ") + name + " Start");
            TargetScore = target;
            SetText(tdmTarget, std::to_string(target) + " Kills");
            // Both health pairs are set: the controller subtracts hits from its own, while
            // RedrawHealthBar reads the body's pair outside level-based modes.
            playerHealth = maxPlayerHealth = health;
            if (PlayerBody* body = playerBody()) body->hitPoints = body->maximumHitPoints = health;
        }
    }

    SoloModeHandlerScript* spawner = activeSpawner();
    if (spawner) StartTutorialPanels();
    if (isTDM) Invoke("VoiceOvers", 28.0f, [this] { VoiceOvers(); });
    // Set before the survival event below, which puts Level in its name; a selected count of 0
    // becomes level 1.
    if (spawner) Level = spawner->selectedLevelCount + 1;
    if (isSurvival)
        analytics.ProgressionEvent(ProgressionStatus::Start, "Survival ModeLevel" + std::to_string(Level) + "Start");
}

void GameManager::Start() {
    ProfileStore& p = profile();
    const int selectedLevel = p.GetInt(keys::SelectedLevelID);
    const int currentMap = p.GetInt(keys::CurrentMap);

    // Powers unlock for good on their tutorial levels of the first map.
    if (selectedLevel == 6 && currentMap == 0) p.SetInt(keys::ArrowPower, 1);
    if (selectedLevel == 34 && currentMap == 0) p.SetInt(keys::SwordPower, 1);
    if (p.GetInt(keys::ArrowPower) == 1) Show(arrowBtn);
    if (p.GetInt(keys::SwordPower) == 1) Show(swordBtn);

    // Hides the pointers whose stored mark is 1. TryAt may give null when the scene lists fewer
    // than two, so the result is tested.
    for (int i = 0; i < 2; ++i)
        if (p.GetInt(keys::PowerPointingArrow(i)) == 1)
            if (auto* arrow = TryAt(pointingArrows, i, log(), "pointingArrows")) Hide(*arrow);

    // Cached for later sounds; playInjectionSound looks the source up itself if it is called
    // before this is set.
    myAudio = GetComponent<AudioSource>();
    RedrawHealthBar();

    // Modes that are not level based open with the cut scene. Squads are held and the crosshair is
    // off until tdmCutScene and the CountDownd it starts release them; the return keeps the level
    // openings below from running as well.
    if (!isLevelBased) {
        SetSquadsPaused(true);
        SetCrosshair(false);
        if (playerWeapons) StartRoutine(playerWeapons->SelectWeapon(p.GetInt(keys::CurrentGun), false, false), "SelectWeapon");
        StartRoutine(tdmCutScene(), "tdmCutScene");
        return;
    }

    timerRef = GetComponent<Timer>();
    Log(std::to_string(levelNo) + " Levelishere");
    // One opening per level, tested in this order: level 7 shows the countdown, level 14 on map 0
    // its own cut scene, and level 14 on another map runs LevelCut.
    if (IsOdd(selectedLevel))
        Show(countdown);
    else if (currentMap == 0 && selectedLevel == 14)
        Show(NewEnvCutScene);
    else if (!FreeMode)
        StartRoutine(LevelCut(), "LevelCut");

    if (isSurvival) {
        Invoke("ButtonsAnim", 3.0f, [this] { ButtonsAnim(); });
        Invoke("OnSpeach", 4.0f, [this] { OnSpeach(); });
    }
}

// Free mode redraws coins and injections every frame. Other modes rely on SetInjection and
// DeductInjection, which redraw the button when they change the stock.
void GameManager::Update() {
    if (!FreeMode) return;
    const int injections = GetInjection();
    SetText(gameCoins, profile().GetInt(keys::Coins, 0));
    SetText(injectionCount, injections);
    if (Button* button = GrandparentButton(injectionCount)) button->interactable = injections > 0;
}

// --- opening routines ---------------------------------------------------------------------------

Routine GameManager::LevelCut() {
    if (FreeMode) co_return;
    Show(cutSceneForLevels);
    co_await Wait(duration);
    Show(fadeScreen);
    co_await Wait(duration2);
    Hide(cutSceneForLevels);
    co_await Wait(3.0f);
}

// Plays the children of a copied cut scene one after another, each for its own time, then wakes
// the player and the canvases and hands over to CountDownd. Without a template it goes straight to
// that last part.
Routine GameManager::tdmCutScene() {
    if (cutsceneTemplate) {
        // Works on a copy, so the shots can be shown, hidden and destroyed without touching the
        // template.
        tempCutScene = &world().Instantiate(*cutsceneTemplate);
        // The copy is tested again on each pass because other code can run, and may remove it,
        // while this routine waits.
        for (int i = 0; tempCutScene && i < tempCutScene->transform().childCount(); ++i) {
            Ref<GameObject> shot = &tempCutScene->transform().GetChild(i).gameObject();
            Show(shot);
            // A shot without a time of its own passes at once rather than stalling the opening.
            const float* shotTime = TryAt(cutsceneTimes, i, log(), "cutsceneTimes");
            co_await Wait(shotTime ? *shotTime : 0.0f);
            if (firstTime) {
                firstTime = false;
            } else {
                Show(fadeImage);
                firstTime = true;
            }
            Hide(shot);
        }
        if (tempCutScene) world().Destroy(tempCutScene.get());
    } else {
        Log("No team-deathmatch cut scene; the match opens at once");
    }
    if (activePlayer) activePlayer->root()->SetActive(true);
    Show(canvasMain);
    Show(controlsCanvas);
    // Started as a separate routine, not awaited, so the crosshair comes on at once while the
    // squads stay held for three more seconds.
    StartRoutine(CountDownd(), "CountDownd");
    SetCrosshair(true);
    co_await Wait(1.5f);
}

Routine GameManager::CountDownd() {
    Show(counttime);
    co_await Wait(3.0f);
    // Lifts the hold that Start placed on both squads.
    SetSquadsPaused(false);
}

// Fills the image over three seconds while its first child's text counts down, then hides the
// widget, frees the squads and flashes the battle-start sign.
Routine GameManager::Countdown() {
    const float length = 3.0f;
    float remaining = 3.0f;
    float progress = 0.0f;
    Ref<Text> seconds;
    if (countdownImage && !countdownImage->gameObject().children().empty())
        seconds = countdownImage->gameObject().children().front()->GetComponent<Text>();
    // Progress grows by frame time over length: at 60 frames a second each pass adds 1/180, so the
    // fill takes about three seconds at any frame rate.
    while (progress <= 1.0f) {
        SetFill(countdownImage, progress);
        progress += time().deltaTime / length;
        remaining -= time().deltaTime;
        // Rounds to the nearest second, so 2.6 reads 3 and 2.4 reads 2; the test keeps a negative
        // remainder off the screen.
        if (remaining > 0.0f) SetText(seconds, static_cast<int>(std::lround(remaining)));
        co_await NextFrame();
    }
    if (countdownImage && countdownImage->gameObject().parent()) countdownImage->gameObject().parent()->SetActive(false);
    SetSquadsPaused(false);
    Show(battleStart);
    SetCrosshair(true);
    co_await Wait(1.5f);
    Hide(battleStart);
}

// Plays the level's intro scenes in order, then opens the controls. With scenes, the mission text
// is typed and StartLevel is left to DeactiveMissionDialog; without them the level starts here.
Routine GameManager::LevelAnims() {
    if (levelStats) {
        for (int i = 0; levelStats && i < static_cast<int>(levelStats->animScene.size()); ++i) {
            Ref<GameObject> copy;
            // An empty slot makes no copy but still waits its listed time, so the two lists keep
            // matching by index.
            if (Ref<GameObject> scene = levelStats->animScene[static_cast<size_t>(i)]) copy = &world().Instantiate(*scene);
            const float* sceneTime = TryAt(levelStats->scenesTime, i, log(), "scenesTime");
            co_await Wait(sceneTime ? *sceneTime : 0.0f);
            if (copy) world().Destroy(copy.get());
        }
    }
    Show(canvasMain);
    Show(controlsCanvas);
    if (activePlayer) activePlayer->root()->SetActive(true);
    SetCrosshair(false);
    if (levelStats && !levelStats->animScene.empty())
        StartRoutine(Typer(levelStats->missionText), "Typer");
    else
        StartLevel();
    Show(pauseButton);
}

Routine GameManager::KillSetup() {
    co_await Wait(0.1f);
    // Runs before the kill camera is shown, so the tagged bodies are already hidden when it
    // appears.
    for (GameObject* body : world().FindGameObjectsWithTag("Flesh")) body->SetActive(false);
    Show(KillCamActive);
    co_await Wait(5.0f);
    // True marks a win; the player's death passes false to the same call.
    EndMatch(true, 2.0f);
}

// --- scene services -----------------------------------------------------------------------------

void GameManager::DeactiveMissionDialog() {
    Hide(missionInstructionBox);
    SetCrosshair(true);
    StartLevel();
}

void GameManager::StartLevel() {
    // Set before StartTimer so the level's own limit is in place when the clock starts; without
    // level data targetTime keeps its value.
    if (levelStats) targetTime = levelStats->time;
    StartTimer();
    Show(activeObjective);
    if (playerWeapons)
        StartRoutine(playerWeapons->SelectWeapon(profile().GetInt(keys::CurrentGun), false, false), "SelectWeapon");
}

void GameManager::EnablingWeaponPickUp(Ref<GameObject> pos) {
    Log("In Pickup!");
    if (IsShown(weaponPickUp)) return;  // one dropped weapon at a time
    // The holder moves before the pickup is shown, so it appears at the given spot. With no
    // position it shows wherever the holder last stood.
    if (weaponPickHolder && pos) weaponPickHolder->transform().SetPosition(pos->transform().position());
    Show(weaponPickUp);
}

void GameManager::ToSetCrosshairOnEnamy(bool toSet) {
    // Modes that are neither level based nor team deathmatch keep their crosshair colour.
    if (!isLevelBased && !isTDM) return;
    const Color colour = toSet ? Color::red() : Color::white();
    for (auto& piece : crossHair)
        if (piece) piece->color = colour;
    // These parts are visible only while the aim is on an enemy, unlike the main pieces, which
    // just change colour.
    for (auto& part : extraCrossHairParts) SetShown(part, toSet);
}

void GameManager::ToSetBanner(bool toSet) {
    if (!AdsManager::Instance) return;
    if (toSet)
        AdsManager::Instance->ShowBanner();
    else
        AdsManager::Instance->HideBanner();
}

void GameManager::SkipButton() {
    if (cutsceneTemplate) world().Destroy(cutsceneTemplate.get());
    if (counttime) world().Destroy(counttime.get());
}

void GameManager::onFreeModePanel() { Show(freeModePanel); }
void GameManager::onNuclearPanel() { Show(nuclearPanel); }
// Undoes a frozen clock, such as the zero time scale set when the low-health offer appears.
void GameManager::BacktoNormal() { time().timeScale = 1.0f; }

// --- helpers ------------------------------------------------------------------------------------

PlayerBody* GameManager::playerBody() const {
    // Looks on the active player itself first and then among its children. The result is null
    // without a player or a body, so callers must test it.
    if (!activePlayer) return nullptr;
    if (auto* body = activePlayer->GetComponent<PlayerBody>()) return body;
    return activePlayer->GetComponentInChildren<PlayerBody>(true);
}

// Returns a spawner only while it is active and enabled. KillCounted depends on this: with no
// active spawner, kills are left out of the level's count.
SoloModeHandlerScript* GameManager::activeSpawner() const {
    auto* spawner = world().FindObjectOfType<SoloModeHandlerScript>();
    return spawner && spawner->isActiveAndEnabled() ? spawner : nullptr;
}

void GameManager::SetCrosshair(bool on) {
    // With no body the request is dropped, not remembered, so it has to be made again once a body
    // exists.
    if (PlayerBody* body = playerBody()) body->crosshairEnabled = on;
}

void GameManager::RedrawHealthBar() {
    // Starts from the controller's own pair, which is what level-based modes show: 500 of 2500
    // fills a fifth of the bar.
    float health = playerHealth;
    float maximum = maxPlayerHealth;
    if (!isLevelBased) {
        PlayerBody* body = playerBody();
        // Without a body there is nothing to measure, so the bar keeps its last fill.
        if (!body) return;
        health = body->hitPoints;
        maximum = body->maximumHitPoints;
    }
    // A scene without a maximum shows an empty bar rather than a meaningless ratio.
    SetFill(HealthSlider, maximum > 0.0f ? health / maximum : 0.0f);
}

// Switches both sides together so neither gets a head start; a scene may have one spawner or none.
void GameManager::SetSquadsPaused(bool paused) {
    if (nPCSpawnerEnemy) nPCSpawnerEnemy->pauseSpawning = paused;
    if (nPCSpawnerFriend) nPCSpawnerFriend->pauseSpawning = paused;
}

}  // namespace ft
