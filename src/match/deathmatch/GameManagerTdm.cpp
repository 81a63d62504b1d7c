// Match controller: what follows the decision of a team deathmatch, and the respawn helpers.
#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/engine/World.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {

// Clears the field for the dance by switching off every object found with the "Flesh" tag.
void HideBodies(World& world) {
    for (GameObject* body : world.FindGameObjectsWithTag("Flesh")) body->SetActive(false);
}

void StopAudio() {
    if (UIManager::instance) UIManager::instance->StopAllAudios();
}

// The score is final once a team has won: a death of the player in the seconds before the
// dance would otherwise add a point the result panel shows.
void FreezeScore(GameManager& gm) {
    if (PlayerBody* body = gm.playerBody()) body->invulnerable = true;
}

}  // namespace

// Called once, from CheckTDMScore. It pays the prize, stops play and leads to the dance; the
// result panel follows later, through TDMResult and TimerVictoryBand.
void GameManager::TDMWin() {
    Log("TDMWin");
    HideBodies(world());
    StopAudio();
    // Shows what the kills earned; the prize is worked out afterwards and has its own label.
    SetText(rewardTextTDMWin, reward);
    int prize = 0;
    if (Easy)
        prize = economy::kDeathmatch[0].prize;
    else if (Medium)
        prize = economy::kDeathmatch[1].prize;
    else if (Hard)
        prize = economy::kDeathmatch[2].prize;
    // With no difficulty flag set the prize stays 0: nothing is paid and the label keeps its text.
    if (prize > 0) {
        // Goes straight into the stored balance and not into reward, which is why AddKillCoins has
        // nothing left to add.
        profile().AddInt(keys::Coins, prize);
        SetText(TDMReward, "Reward: " + std::to_string(prize));
    }

    SetCrosshair(false);
    if (nPCSpawnerEnemy) nPCSpawnerEnemy->pauseSpawning = true;
    FreezeScore(*this);
    StartRoutine(FadeOn(), "FadeOn");
    StopAudio();
    // The 3 s outlast the 1.3 s fade, so the dancers appear after the fade is gone.
    Invoke("onEndDance", 3.0f, [this] { onEndDance(); });
}

void GameManager::TDMLose() {
    Log("TDMLose");
    HideBodies(world());
    StopAudio();
    // Replaces the kill rewards gathered so far: 12 points and 3 headshots show 15, whatever was
    // there before.
    reward = playerPoints + headshots;
    SetText(rewardTextTDMLose, reward);
    SetCrosshair(false);
    if (nPCSpawnerEnemy) nPCSpawnerEnemy->pauseSpawning = true;
    FreezeScore(*this);
    StartRoutine(FadeOn(), "FadeOn");
    // The enemy's dance comes up at once, under the fade, where a win waits 3 s.
    Show(TDM_EnemyWinTeam);
}

Routine GameManager::FadeOn() {
    Show(fades);
    co_await Wait(1.3f);
    Hide(fades);
}

void GameManager::onEndDance() { Show(TDM_PlayerWinTeam); }

// Started by TDMResult after a won dance. The figures are read after the 5 s wait, which is one
// reason the score must be frozen by then.
Routine GameManager::TimerVictoryBand() {
    co_await Wait(5.0f);
    Show(TDM_WinPanel);
    SetText(myKills, playerKillsCount);
    SetText(myDeathsText, playerDeathsCount);
    SetText(opponentScore, enemyPoints);
    SetText(myScore, playerPoints);
    // Kept last: the routine runs on the dance object, so hiding that object also ends the
    // routine.
    Hide(TDM_PlayerWinTeam);
}

// Needs no wait or hiding of its own: TDMResult calls it when the dance is over and then switches
// itself off.
void GameManager::TDMLosePanelOn() {
    Show(TDM_LosePanel);
    SetText(myKillsLosePanel, playerKillsCount);
    SetText(myDeathsTextLosePanel, playerDeathsCount);
    SetText(opponentScoreLosePanel, enemyPoints);
    SetText(myScoreLosePanel, playerPoints);
}

void GameManager::ResetAllWeaponsTDM() {
    if (!playerWeapons) return;
    if (GunUnit* chosen = playerWeapons->UnitAt(profile().GetInt(keys::CurrentGun))) chosen->haveWeapon = true;
    // Slot 1 is handed out whatever the player chose. If CurrentGun is 1 as well, both lines set
    // the same unit.
    if (GunUnit* backup = playerWeapons->UnitAt(1)) backup->haveWeapon = true;
}

void GameManager::RespawnSound() {
    if (playerWeapons) {
        // Refills at most the first 20 slots, or fewer when weaponOrder is shorter.
        const int count = std::min<int>(20, static_cast<int>(playerWeapons->weaponOrder.size()));
        for (int i = 0; i < count; ++i)
            if (GunUnit* unit = playerWeapons->UnitAt(i)) unit->ammo = random().Range(50, 60);
    }
    // Outside the weapons check, so the sound plays even when there are no weapons to refill.
    if (SpawnSound) SpawnSound->Play();
}

}  // namespace ft
