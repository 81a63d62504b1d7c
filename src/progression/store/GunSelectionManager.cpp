/*
 * Pages, sells and confirms guns around one shared number, counter, which names the gun on
 * display. Paging and list presses change counter and then redraw the model, stats, lock state and
 * notices from it. A purchase writes coins and ownership to the profile and redraws through the
 * same path. Confirming saves counter as the current gun and hands over to a loading panel or the
 * TDM routine. Code that moves counter has to do so before calling updategunstats, because the
 * lock state is read from counter and not from the argument.
 */
#include "progression/store/GunSelectionManager.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Bounds.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/menu/InitialLoading.h"
#include "progression/menu/ScreenHelpers.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {
// Does nothing while no ad service has registered itself as Instance.
void HideBanner() {
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}
// Scene 7 has no case because _selectGuns sends it to LoadingTDM2 before asking here. A null
// result makes the caller keep the loader's existing scene name.
const char* SceneOf(int gameSceneNo) {
    switch (gameSceneNo) {
        case 4: return "GamePlayLevelBased";
        case 5: return "GamePlayLevelBased1";
        case 6: return "GamePlayLevelBased2";
        case 8: return "GamePlayLevelBased3";
        case 9: return "GamePlayLevelBased4";
        case 10: return "GamePlayFree";
        default: return nullptr;
    }
}
constexpr Color kHighlight{0.2f, 0.85f, 0.3f, 1.0f};
}  // namespace

// A profile without a current gun gets its defaults first, so the read that follows finds a value.
// The saved number is then range-checked: with total_guns at 26, 1 to 25 pass, while 0 or 26 falls
// back to gun 1 on screen without rewriting the profile.
void GunSelectionManager::Start() {
    ProfileStore& p = profile();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (!p.HasKey(keys::CurrentGun)) {
        p.SetInt(keys::CurrentGun, 1);
        p.SetInt(keys::Gun(3), 1);
    }
    counter = p.GetInt(keys::CurrentGun);
    if (!ValidGun(counter)) {
        LogWarning("GunSelection: saved gun " + std::to_string(counter) + " is not in the store; showing gun 1");
        counter = 1;
    }
    ShowOnly(counter);
    updategunstats(counter);
    UpdateGunNotices();
    UpdatePlayerCoins();
    if (p.HasKey(keys::Gun(1))) Hide(prev);
    analytics().ProgressionEvent(ProgressionStatus::Start, "GunSelection");
}

// Starts at 1 because element 0 is not a gun. A number with no matching element hides all the
// models.
void GunSelectionManager::ShowOnly(int gun) {
    for (size_t i = 1; i < _guns.size(); ++i) SetShown(_guns[i], static_cast<int>(i) == gun);
}

// Each list is checked separately, so one that is too short for this gun leaves its own widget
// unchanged and the others still update. The lock check comes last and uses counter, so gun and
// counter must be equal here.
void GunSelectionManager::updategunstats(int gun) {
    if (auto* d = TryAt(_description, gun, log(), "GunSelection._description")) SetText(_Descriptiontxt, *d);
    if (auto* v = TryAt(damageVal, gun, log(), "GunSelection.damageVal")) SetFill(damage, *v);
    if (auto* v = TryAt(rangeVal, gun, log(), "GunSelection.rangeVal")) SetFill(range, *v);
    if (auto* v = TryAt(gripVal, gun, log(), "GunSelection.gripVal")) SetFill(grip, *v);
    if (auto* v = TryAt(powerVal, gun, log(), "GunSelection.powerVal")) SetFill(power, *v);
    _checkLockedUnLocked();
}

// An owned gun swaps the buy button for the select button. The price text is rewritten only for a
// locked gun and keeps its old value otherwise.
void GunSelectionManager::_checkLockedUnLocked() {
    if (profile().GetInt(keys::Gun(counter)) != 0) {
        gunUnlocked(false, false, false, false);
    } else {
        gunUnlocked(true, true, true, false);
        if (auto* price = TryAt(Gunprice, counter, log(), "GunSelection.Gunprice")) SetText(_price, *price);
    }
}

// selectgun works in reverse: true hides the select button and false shows it. The locked state
// therefore passes true for both buttons, which shows buy and hides select.
void GunSelectionManager::gunUnlocked(bool islock, bool buygun, bool selectgun, bool) {
    // islocked is sized outside this code, so a gun beyond its end is skipped rather than written
    // out of bounds.
    if (counter >= 0 && static_cast<size_t>(counter) < islocked.size()) islocked[static_cast<size_t>(counter)] = islock;
    SetShown(_buyGun, buygun);
    SetShown(_selectGun, !selectgun);
}

// Guns 17 to 20 have notices of their own, and 19 and 20 show two each. Every notice is set on
// each call, so leaving such a gun also clears its notices.
void GunSelectionManager::UpdateGunNotices() {
    SetShown(Watch1, counter == 17);
    SetShown(Watch2, counter == 18);
    SetShown(level15, counter == 19);
    SetShown(WatchGold, counter == 19);
    SetShown(level30, counter == 20);
    SetShown(WatchGold1, counter == 20);
}

// With total_guns at 26, moving from 24 to 25 hides the next arrow, as 25 + 1 equals 26. A call
// made at 25 steps to 26 and wraps to 1.
void GunSelectionManager::_nextGun() {
    PlayClickSound();
    Show(prev);
    ++counter;
    if (counter >= total_guns) counter = 1;  // wrap to the first gun
    ShowOnly(counter);
    updategunstats(counter);
    if (counter + 1 == total_guns) Hide(next);
    UpdateGunNotices();
}

// Next is shown again first, since a step back always leaves room ahead. From gun 2 the counter
// becomes 1 and the previous arrow is hidden; at 1 it stays put.
void GunSelectionManager::_previousGun() {
    PlayClickSound();
    Show(next);
    if (counter > 1) --counter;  // the arrow is not offered on gun 1
    ShowOnly(counter);
    if (counter == 1) Hide(prev);
    updategunstats(counter);
    UpdateGunNotices();
}

// Without a price entry nothing is sold. A balance equal to the price is enough: 500 coins against
// a price of 500 leaves 0. Payment and ownership are written together, and the closing
// updategunstats then swaps the buy button for the select button.
void GunSelectionManager::PurchaseGun() {
    PlayClickSound();
    ProfileStore& p = profile();
    const int* price = TryAt(Gunprice, counter, log(), "GunSelection.Gunprice");
    if (price) {
        const int coinsNow = p.GetInt(keys::Coins);
        if (coinsNow < *price) {
            Show(nocoins);
            StartRoutine(coins(), "coins");
        } else {
            p.SetInt(keys::Coins, coinsNow - *price);
            p.SetInt(keys::Gun(counter), 1);
            Log(keys::Gun(counter) + "Is Purchased");
            UpdatePlayerCoins();
        }
    }
    updategunstats(counter);
}

// Takes the "not enough coins" notice down after two seconds of real time.
Routine GunSelectionManager::coins() {
    co_await WaitRealtime(2.0f);
    Hide(nocoins);
    Log("clear");
}

// Saves the choice before any scene load begins. Scene 7 returns early, so confirming_ stays unset
// and Update does not watch that route.
void GunSelectionManager::_selectGuns() {
    for (size_t i = 1; i < _guns.size(); ++i) Hide(_guns[i]);
    PlayClickSound();
    ProfileStore& p = profile();
    p.SetInt(keys::CurrentGun, counter);
    HideBanner();
    const int sceneNo = p.GetInt(keys::GameSceneNo);
    if (sceneNo == 7) {
        StartRoutine(LoadingTDM2(), "LoadingTDM2");
        return;
    }
    if (LoadingDailog) {
        if (auto* loader = LoadingDailog->GetComponent<InitialLoading>()) {
            // The target is set before the panel is shown, so the loader already has it when it
            // becomes active.
            if (const char* scene = SceneOf(sceneNo))
                loader->SceneNameToLoad = scene;
            else
                LogWarning("GunSelection: \"GameSceneNo\" " + std::to_string(sceneNo) + " names no scene; loading \"" +
                           loader->SceneNameToLoad + "\"");
        }
    }
    Show(LoadingDailog);
    confirming_ = true;
}

// A scene that cannot be loaded closes the loading panel: the store shows its gun again.
void GunSelectionManager::Update() {
    // The panel being hidden while confirming_ is set means that the load was given up. Clearing
    // the flag makes the model, hidden by _selectGuns, come back once and not every frame.
    if (!confirming_ || IsShown(LoadingDailog)) return;
    confirming_ = false;
    ShowOnly(counter);
}

void GunSelectionManager::TDMLoad2() { StartRoutine(LoadingTDM2(), "LoadingTDM2"); }

// Keeps the loading panel up for 30 seconds before the scene load is asked for.
Routine GunSelectionManager::LoadingTDM2() {
    HideBanner();
    Show(TDMLoadingDailog);  // its own loading screen usually gets there first
    co_await Wait(30.0f);
    LoadScene("TDM");
}

void GunSelectionManager::BackButton() {
    PlayClickSound();
    StartRoutine(Loading("LevelSelection"), "Loading");
}

// LevelName is taken by value because the routine can outlive the caller's temporary string.
Routine GunSelectionManager::Loading(std::string LevelName) {
    // A repeated press during a running load ends here, so a second load is not started.
    if (asyncLevelLoad && !asyncLevelLoad->isDone) co_return;  // already leaving
    asyncLevelLoad = LoadSceneAsync(LevelName);
    if (!asyncLevelLoad) co_return;  // the engine has said why; the store stays
    co_await WaitFor(asyncLevelLoad);
}

void GunSelectionManager::OnFirstGun() { profile().SetInt(keys::CurrentGun, 1); }

void GunSelectionManager::unlockGunForSpecific() {
    profile().SetInt(keys::CurrentGun, counter);
    Hide(_buyGun);
    Show(_selectGun);
}

void GunSelectionManager::UpdatePlayerCoins() { SetText(playerCoinsText, profile().GetInt(keys::Coins)); }

// Clears every entry, so the caller can tint one without knowing which was lit before.
void GunSelectionManager::off_highlighters() {
    for (auto& b : selection_buttons) {
        screen::Tint(screen::ChildAt(b, 0), Color::white());
        screen::Tint(screen::ChildAt(b, 1), Color::white());
    }
}

// The list shows and stores the same gun: the one pressed.
void GunSelectionManager::_onGun(int a) {
    if (!ValidGun(a)) {
        LogWarning("GunSelection: list entry " + std::to_string(a) + " is not a gun");
        return;
    }
    // Only an owned gun becomes the choice: a locked one is shown with its buy button.
    if (profile().GetInt(keys::Gun(a)) != 0) profile().SetInt(keys::CurrentGun, a);
    // Has to precede updategunstats, which reads the lock state through counter.
    counter = a;
    off_highlighters();
    if (auto* b = TryAt(selection_buttons, a, log(), "GunSelection.selection_buttons")) {
        screen::Tint(screen::ChildAt(*b, 0), kHighlight);
        screen::Tint(screen::ChildAt(*b, 1), kHighlight);
    }
    PlayClickSound();
    ShowOnly(a);
    updategunstats(a);
    UpdateGunNotices();
}

void GunSelectionManager::PlayClickSound() {
    if (audioSource) audioSource->Play();
}

}  // namespace ft
