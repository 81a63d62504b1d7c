// Match controller: kills, streaks, headshots, team-deathmatch points and the match's coins.
#include "match/GameManager.h"
#include "platform/engine/Bounds.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {

// The streak badge is the object that carries the streak label.
void SetBadgeShown(const Ref<Text>& label, bool shown) {
    if (label && label->gameObject().parent()) label->gameObject().parent()->SetActive(shown);
}

}  // namespace

// Counts a kill towards the current streak, which PlayerDeathAddEnemyPoints sets back to 0. The
// badge works in every mode; the streak panel, the saved record and the stamps belong to free
// mode.
void GameManager::AddKillStreak() {
    ++killStreakCount;
    // Shown from the third kill on; a streak of 1 or 2 hides it again.
    SetBadgeShown(killStreakText, killStreakCount >= 3);
    if (killStreakCount >= 3) SetText(killStreakText, killStreakCount);

    // True at 20, 40, 60 and so on. Free mode shows the panel and still goes on to update the
    // streak figures below.
    if (killStreakCount % 20 == 0) {
        if (!FreeMode) return;
        Show(adsPanel);
    }
    if (!FreeMode) return;

    SetText(playerStreak, killStreakCount);
    // Each kill of the streak counts 200, so 7 in a row show 1400. This fills the label and pays
    // nothing.
    SetText(totalReward, killStreakCount * 200);

    ProfileStore& p = profile();
    // An equal streak does not rewrite the record. This step has to come before the stamp is
    // chosen, since the record is read back there: 8 kills against a stored 7 first raise it to 8
    // and so count as the best.
    if (killStreakCount > p.GetInt(keys::killstreak)) {
        p.SetInt(keys::killstreak, killStreakCount);
        SetText(bestStreak, p.GetInt(keys::killstreak));
    }

    // Stamp 1 marks a streak at the best so far, stamp 2 one still below it.
    const int best = p.GetInt(keys::killstreak);
    // With a record of 10, a streak of 4 picks stamp 2 and a streak of 10 picks stamp 1. Index 0
    // is never picked, so the loop below keeps that stamp hidden.
    const int shownStamp = killStreakCount >= best ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (auto* s = TryAt(stamp, i, log(), "stamp")) SetShown(*s, i == shownStamp);
}

void GameManager::AddPlayerKill() { ++playerKillsCount; }

void GameManager::AddPlayerPoints() {
    ++playerPoints;
    if (nPCSpawnerEnemy) --nPCSpawnerEnemy->spawnedMembers;  // room for a replacement
    SetText(playerPointsText, playerPoints);
    CheckTDMScore();
}

// Mirror of AddPlayerPoints: the point goes to the enemy team, and the friendly spawner's count
// drops by one.
void GameManager::AddEnemyPoints() {
    ++enemyPoints;
    SetText(enemyPointsText, enemyPoints);
    if (nPCSpawnerFriend) --nPCSpawnerFriend->spawnedMembers;
    CheckTDMScore();
}

// Scores for the enemy as AddEnemyPoints does, but leaves the friendly spawner's count alone and
// ends the streak.
void GameManager::PlayerDeathAddEnemyPoints() {
    killStreakCount = 0;
    ++playerDeathsCount;
    SetBadgeShown(killStreakText, false);
    ++enemyPoints;
    SetText(enemyPointsText, enemyPoints);
    CheckTDMScore();
}

// Runs after every point of either team and settles the match at most once. Later points still
// raise the counters, but they cannot bring a second result or turn a win into a loss.
void GameManager::CheckTDMScore() {
    if (tdmDecided_) return;
    AnalyticsClient& events = analytics();
    // The player's team is tested first: reaching the target together is a win.
    if (playerPoints >= TargetScore) {
        // Set before the result is handled, so a check made from there on returns at the top.
        tdmDecided_ = true;
        TDMWin();
        if (Easy) events.ProgressionEvent(ProgressionStatus::Complete, "TDM Easy Win");
        if (Medium) events.ProgressionEvent(ProgressionStatus::Complete, "TDM Medium Win");
        if (Hard) events.ProgressionEvent(ProgressionStatus::Complete, "TDM Hard Win");
    } else if (enemyPoints >= TargetScore) {
        tdmDecided_ = true;
        TDMLose();
        if (Easy) events.ProgressionEvent(ProgressionStatus::Fail, "TDM Easy Lose");
        if (Medium) events.ProgressionEvent(ProgressionStatus::Fail, "TDM Medium Lose");
        if (Hard) events.ProgressionEvent(ProgressionStatus::Fail, "TDM Hard Lose");
    }
}

void GameManager::AddHeadshots() {
    ++headshots;
    Show(headshotEffect);
    // The effect stays up 1.5 s after the latest headshot.
    CancelInvoke("DisableHeadShotEffect");
    // Without the cancel, headshots at 0 s and 1 s would lose the effect at 1.5 s; with it the
    // effect lasts until 2.5 s.
    Invoke("DisableHeadShotEffect", 1.5f, [this] { DisableHeadShotEffect(); });
}

// Keeps its own counter, apart from the headshots that TDMLose adds into its reward. The effect
// and its pending hide are shared with AddHeadshots.
void GameManager::AddHeadshotsLevelBased() {
    ++headshotLvlBased;
    Show(headshotEffect);
    CancelInvoke("DisableHeadShotEffect");
    Invoke("DisableHeadShotEffect", 1.5f, [this] { DisableHeadShotEffect(); });
}

void GameManager::DisableHeadShotEffect() { Hide(headshotEffect); }

void GameManager::FinalHeadShot() {
    if (headShotAudio && headShotClip) headShotAudio->PlayOneShot(headShotClip);
}

void GameManager::AddKillToProfileStore() {
    ProfileStore& p = profile();
    p.AddInt(keys::TotalKills, 1);
    p.Save();
}

void GameManager::AddHeadshotsToProfileStore() {
    ProfileStore& p = profile();
    p.AddInt(keys::TotalHeadshots, 1);
    p.Save();
}

void GameManager::EnemyKilledReward() {
    Log("Add Coins");
    // Gathers in the match's own total; the stored coin balance is not touched here.
    reward += economy::kKillCoins;
}

void GameManager::BossKilledReward() { reward += economy::kBossKillCoins; }

void GameManager::ShowRank() {
    profile().SetInt(keys::ShowRank, 1);
    // Levels are stored counting from 1, so levelNo 0 goes under Rank(1). SetLevelData and
    // ShowPlacing must have run first, or levelNo and Ranktxt are out of date.
    profile().SetInt(keys::Rank(levelNo + 1), Ranktxt);
}

void GameManager::AddKillCoins() {
    if (isSurvival) Log("Survival Mode");
    // Kills were paid as they fell (a deathmatch's with its win); here the balance is only settled.
    profile().SetInt(keys::Coins, profile().GetInt(keys::Coins, 0));
    TotalCoins = 0;
}

}  // namespace ft
