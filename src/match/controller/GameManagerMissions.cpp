// Level-based missions: the enemy counter, the level's data and the level timer.
#include "match/GameManager.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "match/timing/Timer.h"
#include "platform/engine/World.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

// Reports one kill: totalKilledEnemies is read here, not raised, so it must already include the
// kill. Call it once per death, because each call also takes one off the spawner's living count.
void GameManager::SetEnemyCounter() {
    SoloModeHandlerScript* spawner = world().FindObjectOfType<SoloModeHandlerScript>();
    const int K = totalKilledEnemies;
    const int N = spawner ? spawner->enemiesInSelectedLevel : totalInLevelEnemy;

    PlaySurvivalVoices();  // on the count left by the previous report

    if (isSurvival) Log("Survival ModeValue" + (EnemyLeftCounter ? EnemyLeftCounter->text : std::string()));
    // Covers enemies still waiting to spawn: a roster of 39 with 10 kills gives 29, however few
    // are on the field.
    AliveEnemies = N - K;
    if (isSurvival && (K == 10 || K == 20 || K == 30)) ShowAds1();

    SetText(enemiesCounter, std::to_string(K) + "/" + std::to_string(N));
    ShowPlacing();

    // Only a kill can win: a roster not yet sized (0 of 0) must not end the match at once.
    if (K > 0 && K == totalInLevelEnemy) {
        if (enemiesCounter) enemiesCounter->color = Color::green();
        EndMatch(true, 2.5f);
    }

    if (spawner) {
        spawner->killedEnemies = K;
        spawner->aliveEnemies -= 1;
        // The last living enemy of a wave calls in the next one. SpawnEnemy returns at once when
        // the whole roster has been sent out, so the final kill starts nothing.
        if (spawner->aliveEnemies == 0) {
            spawner->SpawnEnemy();
            Log("Enemies Being Spawned");
        }
    }
}

void GameManager::ShowPlacing() {
    if (!isSurvival) return;
    SoloModeHandlerScript* spawner = world().FindObjectOfType<SoloModeHandlerScript>();
    // The extra 1 is the player: a roster of 39 with 10 kills leaves 30, and with all 39 killed
    // leaves 1, which is first place.
    const int left = (spawner ? spawner->enemiesInSelectedLevel : totalInLevelEnemy) - totalKilledEnemies + 1;
    RemaningEnemies = left;
    SetText(EnemyLeftCounter, left);
    SetText(TotalEnemies, left);
    SetText(Rank, left);
    if (Rank && Rank->text == "0") Rank->text = "1";
    // Keeps the placing as a number for ShowRank to store, with the same floor of 1 as the label.
    Ranktxt = left == 0 ? 1 : left;
}

void GameManager::EndMatch(bool won, float delay) {
    // Set before the screens are looked up, so a loss is recorded even in a scene without them. A
    // win leaves the flag as it was.
    if (!won) gameOver = true;
    if (UIManager* ui = UIManager::instance.get())
        ui->StartRoutine(ui->GameOverUI(won, delay), "GameOverUI");
    else
        LogWarning(std::string("GameManager: the match is ") + (won ? "won" : "lost") + " but the scene has no end screens");
}

void GameManager::SetLevelData() {
    levelNo = profile().GetInt(keys::CurrentLevel);
    mapNo = profile().GetInt(keys::CurrentMap);
}

void GameManager::StartTimer() {
    if (timerRef)
        timerRef->StartTimer(targetTime);
    else
        LogWarning("GameManager: no level timer on the controller; the level has no time limit");
}

void GameManager::UpdateObjective() {}

}  // namespace ft
