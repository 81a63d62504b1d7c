/*
 * Runs the level selection screen: tabs choose a map or mode, buttons choose a level or a
 * deathmatch difficulty, and the choice goes into the profile before the next scene loads.
 * SelectMap reads how far the chosen map is unlocked and redraws the shared row of level buttons,
 * which all numbered maps use in turn. SelectLevel and BuyTdm both end in the Loading routine,
 * whose operation Update polls for the progress bar. _unlockLevel is the value just read for a
 * map, while unlocklevels is the one the buttons currently show; the redraw depends on that
 * difference.
 */
#include "progression/levels/LevelSelection.h"

#include <algorithm>

#include "platform/engine/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Device.h"
#include "platform/engine/Time.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/economy/Economy.h"
#include "progression/menu/MainMenu.h"
#include "progression/menu/ScreenHelpers.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/MissionCompleteHandlerScript.h"
#include "services/ads/AdsManager.h"

namespace ft {

namespace {
constexpr int kMapTabs = 4;  // maps 0..3 have numbered levels
constexpr int kSurvivalMap = 2;  // its ten levels carry rank labels
constexpr int kSurvivalLevels = 10;

void HideBanner() {
    if (AdsManager::Instance) AdsManager::Instance->HideBanner();
}
void ShowAll(const std::vector<Ref<GameObject>>& v, bool shown) {
    for (auto& o : v) SetShown(o, shown);
}
// The number is the text on the button's child 1. Null when the button, child or text is missing,
// so callers test it.
Text* NumberLabel(const Ref<GameObject>& button) {
    GameObject* c = screen::ChildAt(button, 1);
    return c ? c->GetComponent<Text>() : nullptr;
}
}  // namespace

void LevelSelection::Awake() {
    if (!instance) instance = this;
    if (!myAudio) myAudio = GetComponent<AudioSource>();
}

void LevelSelection::OnEnable() {
    SetLevelText();
    if (profile().GetInt(keys::Env_1) > 8) {  // the mode opens with map 0's level index 9
        if (auto* b = TryAt(mode, 0, log(), "LevelSelection.mode"); b && *b) screen::SetInteractable(*b, true);
        if (auto* l = TryAt(modeLock, 0, log(), "LevelSelection.modeLock")) Hide(*l);
    }
}

void LevelSelection::Start() {
    ProfileStore& p = profile();
    // Time scale outlives a scene change, so normal speed is set here whatever the last scene
    // left.
    time().timeScale = 1.0f;
    TDM = Easy = Medium = Hard = false;
    SetText(playerCoins, p.GetInt(keys::Coins));

    selectedMapTemp = p.GetInt(keys::CurrentMap);
    if (selectedMapTemp < 0 || selectedMapTemp >= kMapTabs) {
        LogWarning("LevelSelection: saved map " + std::to_string(selectedMapTemp) + " does not exist; opening map 0");
        // The value indexes a numbered map, so anything outside 0 to 3 falls back to the first.
        selectedMapTemp = 0;
    }
    SelectMap(selectedMapTemp);
    // Read after SelectMap, which has just stored the newest unlocked level under this key; the
    // level played last is not what comes back.
    selectedTemp = p.GetInt(keys::CurrentLevel);
    CheckMapLevels(selectedMapTemp);
    SetLevelText();
    analytics().ProgressionEvent(ProgressionStatus::Start, "LevelSelection");

    // Light the tab of the mode played last; the tabs run in map order, so this is that map's tab.
    switch (p.GetInt(keys::GameSceneNo)) {
        // Map 0 spans two scenes: WriteChosenLevel stores 4 for level indexes below 14 and 9 from
        // there on.
        case 4:
        case 9: HighlightOnly(0); break;
        case 5: HighlightOnly(1); break;
        case 6: HighlightOnly(2); break;
        case 8: HighlightOnly(3); break;
        case 7: ShowTdmView(); break;
        default: break;
    }
    device().screenNeverSleeps = true;

    // The menu's team-deathmatch button: the menu is gone by now, so its flag travels in the profile.
    const bool fromMenu = (MainMenu::instance && MainMenu::instance->Tdm) || p.GetInt(keys::MenuTdm) == 1;
    // The flag counts once; left at 1, every later opening of this screen would jump to team
    // deathmatch.
    if (p.HasKey(keys::MenuTdm)) p.SetInt(keys::MenuTdm, 0);
    // Last, because SelectMap above has shown the level buttons that this view hides.
    if (fromMenu) ShowTdmView();
}

void LevelSelection::Update() {
    if (!asyncLevelLoad) return;
    SetFill(LoadingFiller, std::clamp(asyncLevelLoad->progress, 0.0f, 1.0f));
    if (asyncLevelLoad->progress >= 0.9f) callOnce = false;
}

// --- tabs ----------------------------------------------------------------------------------------

void LevelSelection::selectMode(int modeNo) {
    ShowAll(Highlighter, false);
    if (auto* h = TryAt(Highlighter, modeNo, log(), "LevelSelection.Highlighter")) Show(*h);
    if (myAudio && clickSound) myAudio->PlayOneShot(clickSound);
}

// The same highlight as selectMode without the click sound, for a tab lit by the code rather than
// by a tap.
void LevelSelection::HighlightOnly(int tab) {
    ShowAll(Highlighter, false);
    if (auto* h = TryAt(Highlighter, tab, log(), "LevelSelection.Highlighter")) Show(*h);
}

void LevelSelection::ShowTdmView() {
    CheckForTDM(1);
    HighlightOnly(kTdmTab);
}

// Maps 0 to 3 share the level buttons, 4 is free mode, and the deathmatch tab only drops the free
// mode button here. Only a numbered map is saved as CurrentMap, so after free mode the screen
// reopens on the last numbered one.
void LevelSelection::SelectMap(int mapNo) {
    selectMode(mapNo);
    ProfileStore& p = profile();
    if (mapNo >= 0 && mapNo < kMapTabs) {
        std::string key;
        int cap = 0;
        // Fills in the profile key that holds this map's newest unlocked level index, and the
        // highest index it may hold.
        MissionCompleteHandlerScript::UnlockKeyOf(mapNo, key, cap);
        _unlockLevel = p.GetInt(key);
        if (_unlockLevel < 0 || _unlockLevel > cap) {
            LogWarning("LevelSelection: \"" + key + "\" holds " + std::to_string(_unlockLevel) + ", outside 0 to " +
                       std::to_string(cap) + "; showing the nearest");
            // Only the copy in memory is corrected; the saved value stays as it was. With a cap of
            // 9, a stored 12 shows as 9.
            _unlockLevel = std::clamp(_unlockLevel, 0, cap);
        }
        for (auto& b : levelBtns) {
            Show(b);
            if (b)
                if (auto* a = b->GetComponent<Animator>()) a->SetTrigger("play");
        }
        Hide(TDMBtns);
        if (mapNo == kSurvivalMap) {
            ShowAll(Rank, true);
            // The loop above has shown every button, so the ones past survival's ten levels, index
            // 10 and up, are hidden again.
            for (size_t i = kSurvivalLevels; i < levelBtns.size(); ++i) Hide(levelBtns[i]);
        } else {
            ShowAll(Rank, false);
        }
        p.SetInt(keys::FreeMode, 0);
        Hide(FreeModeButton);

        p.SetInt(keys::CurrentMap, mapNo);
        selectedMapTemp = mapNo;
        // Reset must come first: it closes buttons up to the old map's unlocklevels, and
        // CheckMapLevels then takes over the new value. Going from index 12 to 4, it closes 0 to
        // 12 and then 0 to 4 open; the other way round, 5 to 12 would stay open.
        ResetAllLevels();
        CheckMapLevels(mapNo);
        p.SetInt(keys::CurrentLevel, unlocklevels);  // the newest unlocked level is preselected
    } else if (mapNo == 4) {
        _unlockLevel = p.GetInt(keys::Env_4);
        // SelectLevel passes this on to WriteChosenLevel, which turns map 4 into scene 10.
        selectedMapTemp = 4;
        onFreeMode(1);
        Hide(TDMBtns);
    } else if (mapNo == kTdmTab) {
        Hide(FreeModeButton);
    }
}

// Keeps an unlock index within the buttons that exist: index 24 with 20 buttons gives 19. With no
// buttons it gives -1, and the loops that use it do not run.
int LevelSelection::LastLevelButton(int index) const { return std::min(index, static_cast<int>(levelBtns.size()) - 1); }

void LevelSelection::ResetAllLevels() {
    for (int i = 0; i <= LastLevelButton(unlocklevels); ++i) {
        const Ref<GameObject>& b = levelBtns[static_cast<size_t>(i)];
        screen::SetInteractable(b, false);
        if (Text* t = NumberLabel(b)) t->text = std::to_string(i + 1);
        screen::SetShown(screen::ChildAt(b, 5), true);
    }
}

// Opens every button up to and including the unlocked index, so index 0 still opens one level.
// Child 5 is hidden on an open button and shown on a closed one. Buttons past the index are left
// as they are.
void LevelSelection::CheckMapLevels(int mapNo) {
    unlocklevels = _unlockLevel;
    for (int i = 0; i <= LastLevelButton(unlocklevels); ++i) {
        const Ref<GameObject>& b = levelBtns[static_cast<size_t>(i)];
        screen::SetInteractable(b, true);
        screen::SetShown(screen::ChildAt(b, 5), false);
        if (Text* t = NumberLabel(b)) t->text = std::to_string(i + 1);
    }
    if (levelSelectioninner)
        if (auto* s = levelSelectioninner->GetComponent<ScrollRect>()) s->normalizedPosition = {0, 1};
    // A map without an entry in `colors` keeps the label colours already there.
    if (const Color* c = TryAt(colors, mapNo, log(), "LevelSelection.colors"))
        for (auto& b : levelBtns)
            if (Text* t = NumberLabel(b)) t->color = *c;
    for (size_t i = 0; i < levelBtnsHighlighter.size(); ++i)
        SetShown(levelBtnsHighlighter[i], static_cast<int>(i) == unlocklevels);
}

void LevelSelection::SetLevelText() {
    for (size_t i = 0; i < levelBtns.size(); ++i)
        if (Text* t = NumberLabel(levelBtns[i])) t->text = std::to_string(i + 1);
}

// The argument is not used. Storing scene 7 here is what makes Start return to this view next
// time, and BuyTdm relies on it, since it writes no scene number itself.
void LevelSelection::CheckForTDM(int) {
    ShowAll(levelBtns, false);
    Show(TDMBtns);
    profile().SetInt(keys::GameSceneNo, 7);
    if (myAudio && clickSound) myAudio->PlayOneShot(clickSound);
}

void LevelSelection::CheckForSurvival(int) {
    Hide(TDMBtns);
    ShowAll(Rank, false);
}

void LevelSelection::CheckForMode(int Survival) {
    Hide(TDMBtns);
    for (size_t i = kSurvivalLevels; i < levelBtns.size(); ++i) SetShown(levelBtns[i], Survival != 0);
}

// The free mode button and the level buttons are never shown together, and the profile's FreeMode
// flag changes with them.
void LevelSelection::onFreeMode(int Free) {
    if (Free == 0) {
        ShowAll(levelBtns, true);
        profile().SetInt(keys::FreeMode, 0);
        Hide(FreeModeButton);
    } else {
        profile().SetInt(keys::FreeMode, 1);
        Show(FreeModeButton);
        ShowAll(levelBtns, false);
    }
}

// --- choosing --------------------------------------------------------------------------------------

void LevelSelection::SelectLevel(int levelNo) {
    PlayClickSound();
    selectedTemp = levelNo;
    // Stored before loading begins, because this screen is gone once the next scene takes over.
    WriteChosenLevel(profile(), selectedMapTemp, levelNo);
    StartRoutine(Loading("GunSelection"), "Loading");
}

// Works from its arguments alone, not from the screen's state. On map 0, level 13 gives scene 4
// with ApoStart 0, level 14 gives scene 9 with ApoStart 1, and level 15 gives scene 9 with
// ApoStart 0. An unknown map stores the level but leaves the earlier scene number and ApoStart.
void LevelSelection::WriteChosenLevel(ProfileStore& p, int map, int levelNo) {
    p.SetInt(keys::SelectedLevelID, levelNo);
    p.SetInt(keys::CurrentLevel, levelNo);
    switch (map) {
        case 0: {
            const int id = p.GetInt(keys::SelectedLevelID);
            p.SetInt(keys::ApoStart, id == 14 ? 1 : 0);  // index 14 opens the second environment
            p.SetInt(keys::GameSceneNo, id < 14 ? 4 : 9);
            break;
        }
        case 1:
            p.SetInt(keys::ApoStart, 0);
            p.SetInt(keys::GameSceneNo, 5);
            break;
        case 2:
            p.SetInt(keys::ApoStart, 0);
            p.SetInt(keys::GameSceneNo, 6);
            break;
        case 3:
            p.SetInt(keys::ApoStart, 0);
            p.SetInt(keys::GameSceneNo, 8);
            break;
        case 4:
            p.SetInt(keys::ApoStart, 0);
            p.SetInt(keys::GameSceneNo, 10);
            break;
        default: break;
    }
}

// Takes the fee before loading and sets the caller's difficulty flag through the reference. For
// medium at 1500, 1600 coins leave 100 and exactly 1500 is enough; 1400 opens the coins panel,
// with nothing taken and nothing loaded.
void LevelSelection::BuyTdm(int difficulty, int fee, bool& flag) {
    ProfileStore& p = profile();
    p.SetInt(keys::DifficulltyLevel, difficulty);  // kept even when the fee cannot be paid
    const int coins = p.GetInt(keys::Coins);
    if (coins < fee) {
        Show(COinsPanel);
        return;
    }
    p.SetInt(keys::Coins, coins - fee);
    SetText(playerCoins, coins - fee);
    TDM = true;
    flag = true;
    StartRoutine(Loading("GunSelection"), "Loading");
}

// The stored difficulty and the index into kDeathmatch are the same number, which keeps each fee
// with its difficulty.
void LevelSelection::TDMEasy() { BuyTdm(0, economy::kDeathmatch[0].fee, Easy); }
void LevelSelection::TDMMedium() { BuyTdm(1, economy::kDeathmatch[1].fee, Medium); }
void LevelSelection::TDMHard() { BuyTdm(2, economy::kDeathmatch[2].fee, Hard); }

void LevelSelection::setDifficultyLevel(int level) { profile().SetInt(keys::DifficulltyLevel, level); }
void LevelSelection::ShowNotEnoughCoins() { Show(COinsPanel); }

void LevelSelection::PlayClickSound() {
    if (myAudio) myAudio->Play();
}

void LevelSelection::BackToMenu() {
    PlayClickSound();
    StartRoutine(Loading("MainMenu"), "Loading");
}

void LevelSelection::TDMLoad() { StartRoutine(LoadingTDM(), "LoadingTDM"); }

// --- leaving -------------------------------------------------------------------------------------------

Routine LevelSelection::Loading(std::string LevelName) {
    if (asyncLevelLoad && !asyncLevelLoad->isDone) co_return;  // a second tap while the first choice loads
    HideBanner();
    Show(LoadingDailog);
    // Kept in a member for two readers: Update, which draws its progress, and the test at the top
    // of the next call.
    asyncLevelLoad = LoadSceneAsync(LevelName);
    if (!asyncLevelLoad) {
        Log("Async not loaded!");
        Hide(LoadingDailog);  // the engine has said why; the screen stays usable
        co_return;
    }
    co_await WaitFor(asyncLevelLoad);
}

// Waits a fixed 30 seconds behind its own panel, then loads directly. It sets no asyncLevelLoad,
// so Update draws no progress for it.
Routine LevelSelection::LoadingTDM() {
    HideBanner();
    Show(TDMLoading);
    co_await Wait(30.0f);
    LoadScene("TDM");
}

}  // namespace ft
