/*
 * Saves what a won level unlocks, announces new powers, hands out level rewards and counts a
 * reward label up. The unlock step runs either early through SaveUnlock or later in OnEnable, and
 * savedAhead_ keeps one win from running it twice. Its result, newestWin_, then decides whether
 * OnEnable may announce a power. GiveReward and StartCounting are separate entry points that
 * OnEnable does not call.
 */
#include "progression/rewards/MissionCompleteHandlerScript.h"

#include "match/GameManager.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {
struct UnlockKey {
    const char* key;
    int cap;  // the map's last level index
};
// The position in this table is the envID, so the order must not change.
const std::vector<UnlockKey> kUnlockKeys = {{keys::Env_1, 39}, {keys::Env_2, 39}, {keys::Env_3, 9}, {keys::China, 39}};
}  // namespace

bool MissionCompleteHandlerScript::UnlockKeyOf(int env, std::string& key, int& cap) {
    const UnlockKey* k = TryAtQuiet(const_cast<std::vector<UnlockKey>&>(kUnlockKeys), env);
    if (!k) return false;
    key = k->key;
    cap = k->cap;
    return true;
}

void MissionCompleteHandlerScript::SaveUnlock() {
    // A second run would compare the raised index with the same level: after 5 became 6, level 5
    // no longer counts as the newest, and the power announcement would be lost.
    if (savedAhead_) return;
    ApplyUnlock();
    savedAhead_ = true;
}

void MissionCompleteHandlerScript::ApplyUnlock() {
    newestWin_ = false;
    ProfileStore& p = profile();
    const int selected = p.GetInt(keys::SelectedLevelID);
    std::string key;
    int cap = 0;
    if (!UnlockKeyOf(envID, key, cap)) {
        LogWarning("MissionCompleteHandlerScript: envID " + std::to_string(envID) + " names no map; nothing unlocked");
        return;
    }
    const int unlocked = p.GetInt(key);
    Log("EnvID " + std::to_string(unlocked));
    Log("Selected Level ID " + std::to_string(selected));
    // Only a win of the newest unlocked level opens the next one.
    newestWin_ = unlocked == selected;
    // At the cap the index stays put, but the win still counts as the newest: on map 2, winning 9
    // with 9 unlocked keeps 9.
    if (newestWin_ && unlocked != cap) p.SetInt(key, unlocked + 1);
    if (newestWin_ && envID == 0) {
        Log("Added!");
        // Env_1 is read after the step above raised it, so 14 here means level index 13 was just
        // won. A player who already owns the gun keeps the current one in hand.
        if (p.GetInt(keys::Gun(10)) == 0 && p.GetInt(keys::Env_1) == 14) {
            p.SetInt(keys::Gun(10), 1);
            p.SetInt(keys::CurrentGun, 10);
        }
    }
}

void MissionCompleteHandlerScript::OnEnable() {
    ProfileStore& p = profile();
    p.SetInt(keys::AccuracyCount, random().Range(50, 100));

    if (!savedAhead_) ApplyUnlock();  // each enabling runs the step once, ahead or now
    // The mark covers one enabling only; left set, it would make the next one skip its unlock.
    savedAhead_ = false;
    if (newestWin_ && envID == 0) {
        // The powers unlock when the next level starts; announce them now.
        const int selected = p.GetInt(keys::SelectedLevelID);
        if (selected == 5 && p.GetInt(keys::CurrentMap) == 0 && p.GetInt(keys::ArrowPower) == 0) Show(arrowPower);
        if (selected == 33 && p.GetInt(keys::CurrentMap) == 0 && p.GetInt(keys::SwordPower) == 0) Show(swordPower);
    }

    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}

void MissionCompleteHandlerScript::GiveReward() {
    ProfileStore& p = profile();
    const int selected = p.GetInt(keys::SelectedLevelID);
    // The two lists pair up by index and the first entry for the level wins. A level that is not
    // listed gets nothing, and no screen is shown.
    for (size_t i = 0; i < rewardedLevelCount.size(); ++i) {
        if (rewardedLevelCount[i] != selected) continue;
        const int* kind = TryAt(rewardType, static_cast<long long>(i), log(), "MissionCompleteHandlerScript reward kind");
        if (!kind) return;

        std::string caption;
        Vector3 scale;
        switch (*kind) {
            case 0:
                p.AddInt(keys::haveGrenade, 2);
                caption = "2 Grenades.";
                scale = {0.516f, 0.516f, 0.516f};
                break;
            case 1:
                // The kits join the injection stock the player heals with in play.
                p.AddInt(keys::InjectionPref, 2);
                p.Save();
                caption = "2 Health Kits.";
                scale = {0.516f, 0.516f, 0.516f};
                break;
            case 2:
                // The gun the caption names: owned, and carried into the next level.
                p.SetInt(keys::CQ16, 1);
                p.SetInt(keys::Gun(10), 1);
                p.SetInt(keys::CurrentGun, 10);
                caption = "CQ16 Gun";
                scale = {1.36f, 1.0f, 1.0f};
                break;
            // An unknown kind grants nothing and opens the screen with its caption and icon as
            // they were.
            default: Show(RewardedScreen); return;
        }
        SetText(rewardeditemText, caption);
        if (iconImage) {
            iconImage->transform().SetLocalScale(scale);
            if (const Sprite* icon = TryAt(icons, *kind, log(), "MissionCompleteHandlerScript reward icon"))
                iconImage->sprite = *icon;
        }
        Show(RewardedScreen);
        return;
    }
}

// Each call makes one step of 10 and starts the next as a new routine. For an amount of 25 from 0
// the label shows 10, 20 and 30, then 25 in the same frame as the 30.
Routine MissionCompleteHandlerScript::StartCounting(int amount) {
    GameManager* gm = GameManager::instance.get();
    if (counter < amount) {
        co_await Wait(0.05f);
        counter += 10;
        // Fetched again because the manager may have changed or gone during the wait.
        gm = GameManager::instance.get();
        if (gm) SetText(gm->rewardTextLevel, counter);
        // The next step runs at once; one that passed the amount settles it in this frame.
        StartRoutine(StartCounting(amount), "StartCounting");
        co_return;
    }
    counter = amount;
    if (gm) SetText(gm->rewardTextLevel, counter);
}

}  // namespace ft
