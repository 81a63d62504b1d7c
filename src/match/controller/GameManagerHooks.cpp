// What the framework asks of the match: the player's body hands over its hits, its death and its
// respawn; soldiers send the kill report; the view and the buttons report the crosshair and the
// powers. The framework reaches these through the hooks registered in Awake.
#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

// --- the player --------------------------------------------------------------------------------

// The controller sees every hit before the body takes it, so its health bar in a team
// deathmatch shows the value before this hit.
void GameManager::PlayerDamaged(float damage) { ReducePlayerHealth(damage); }

void GameManager::PlayerDeathFadeStarted() {
    if (isTDM) PlayerDeathAddEnemyPoints();
}

bool GameManager::RespawnsPlayer() const { return isTDM; }

// A mission ends once, whichever health pair ran out first.
void GameManager::PlayerDied() {
    if (!deadOnce) return;
    deadOnce = false;
    EndMatch(false, 2.0f);
}

void GameManager::PlayerRespawning(PlayerBody& body) {
    RespawnSound();
    if (!playerSpawnPointsTDM.empty()) {
        const int pick = random().Range(0, static_cast<int>(playerSpawnPointsTDM.size()));
        if (Ref<GameObject> point = playerSpawnPointsTDM[static_cast<size_t>(pick)])
            body.transform().SetPosition(point->transform().position());
    }
    PlayerWeapons* weapons = playerWeapons.get();
    if (weapons) weapons->deadDropped = false;
    ResetAllWeaponsTDM();
    if (weapons)
        if (GunUnit* grenade = weapons->GrenadeUnitAt(0)) grenade->ammo = 3;
}

void GameManager::PlayerRespawned() {
    RefillPlayerHealth();
    UpdateGrenadeAmmo();
    if (PlayerWeapons* weapons = playerWeapons.get())
        StartRoutine(weapons->SelectWeapon(profile().GetInt(keys::CurrentGun), false, false), "SelectWeapon");
}

void GameManager::CrosshairOverEnemy(bool onEnemy) { ToSetCrosshairOnEnamy(onEnemy); }

void GameManager::PowerPointerDone(int pointer) {
    if (auto* arrow = TryAt(pointingArrows, pointer, log(), "pointingArrows")) Hide(*arrow);
}

void GameManager::ReloadVoiceOver() { TriggerAtReloadVo(); }

// --- the kill report ---------------------------------------------------------------------------

bool GameManager::FinalKillAllowed() const {
    return AliveEnemies == 1 && power::Selected(profile()) == power::None && profile().GetInt(keys::MeelePower) == 0;
}

void GameManager::SoldierKilled(bool isEnemy, bool byPlayer, bool isBoss) {
    if (isEnemy) {
        // An enemy: streak, reward, points, lifetime total.
        if (FreeMode) {
            AddKillStreak();
            EnemyKilledReward();
            profile().AddInt(keys::Coins, economy::kFreeModeKillCoins);
        }
        if (isTDM && byPlayer) {
            AddKillStreak();
            AddPlayerKill();
            EnemyKilledReward();
        }
        if (isTDM) {
            AddPlayerPoints();
        } else if (isLevelBased) {
            UpdateObjective();
            if (isBoss)
                BossKilledReward();
            else
                EnemyKilledReward();
            // A mission's end screens show its kills' coins as earned: story and survival pay
            // each kill as it falls, won or lost (free mode paid its own above).
            if (!FreeMode) profile().AddInt(keys::Coins, isBoss ? economy::kBossKillCoins : economy::kKillCoins);
        }
        AddKillToProfileStore();
    } else if (isTDM) {
        // An ally lost scores for the enemy team.
        AddEnemyPoints();
    }
}

void GameManager::KillCounted(bool addKillCount) {
    if (!activeSpawner()) return;  // only the level spawner's roster is counted
    ++totalKilledEnemies;
    SetEnemyCounter();
    if (addKillCount) profile().AddInt(keys::KillCount, 1);
}

void GameManager::BodyRemoved(Ref<GameObject> body) { EnablingWeaponPickUp(body); }

// These soldiers are not part of the level's roster, so the enemy counter is left alone.
void GameManager::RosterlessSoldierKilled() {
    if (isLevelBased) {
        UpdateObjective();
        EnemyKilledReward();
        profile().AddInt(keys::Coins, economy::kRosterlessKillCoins);
    }
    AddKillToProfileStore();
}

}  // namespace ft
