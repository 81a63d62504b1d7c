// LevelSelection: the level screen. The player opens a map tab (its unlocked levels light up),
// free mode, or the team-deathmatch view with its three paid difficulties; the choice goes into
// the saved profile and the gun store loads next.
//
// Tabs, in the order Highlighter holds them: 0 War Zone, 1 Arabian City, 2 Survival, 3 China Town,
// 4 Free Mode, 5 Team Deathmatch. SelectMap(n) lights tab n; the entry highlight follows the same
// order, so the tab lit on entry is the tab the player last played from.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"

namespace ft {

class ProfileStore;

class LevelSelection : public Component {
    FT_COMPONENT(LevelSelection)
public:
    static constexpr int kTdmTab = 5;

    std::shared_ptr<AsyncOperation> asyncLevelLoad;
    static inline Ref<LevelSelection> instance;
    Ref<AudioSource> myAudio;
    Ref<Image> LoadingFiller;
    Ref<GameObject> LoadingDailog;
    Ref<GameObject> TDMLoading;
    std::vector<Ref<GameObject>> levelBtns;  // child 1: number text, child 5: lock overlay
    std::vector<Ref<GameObject>> levelBtnsHighlighter;
    int unlocklevels = 0;
    std::vector<Ref<GameObject>> mode;
    std::vector<Ref<GameObject>> modeLock;
    Ref<GameObject> FreeModeButton;
    AudioClipRef clickSound;
    int selectedTemp = 0;
    int selectedMapTemp = 0;
    bool TDM = false, Easy = false, Medium = false, Hard = false;
    std::vector<Color> colors;
    Color selectedColour;
    Ref<GameObject> levelSelection;
    bool MainMenuClicked = false;
    int _unlockLevel = 0;
    bool callOnce = true;
    Ref<GameObject> levelSelectioninner;
    std::vector<Ref<GameObject>> Rank;
    Ref<GameObject> TDMBtns;
    Ref<GameObject> COinsPanel;
    std::vector<Ref<GameObject>> Highlighter;
    Ref<Text> playerCoins;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // --- bound to the screen's buttons ---------------------------------------------------------
    void SelectMap(int mapNo);
    void SelectLevel(int levelNo);
    // What choosing level `levelNo` of map `map` writes to the profile for the scenes after it
    // (the level, the gameplay scene's number, the second environment's opening).
    static void WriteChosenLevel(ProfileStore& p, int map, int levelNo);
    void CheckForTDM(int TDM);
    void TDMEasy();
    void TDMMedium();
    void TDMHard();
    void TDMLoad();
    void BackToMenu();
    void onFreeMode(int Free);
    void setDifficultyLevel(int level);
    void ShowNotEnoughCoins();
    void PlayClickSound();

    // --- internal steps ------------------------------------------------------------------------
    void CheckMapLevels(int mapNo);
    void ResetAllLevels();
    void CheckForSurvival(int Game);
    void CheckForMode(int Survival);
    void selectMode(int modeNo);
    void SetLevelText();
    Routine Loading(std::string LevelName);
    Routine LoadingTDM();

private:
    void BuyTdm(int difficulty, int fee, bool& flag);
    void HighlightOnly(int tab);
    void ShowTdmView();
    int LastLevelButton(int index) const;  // `index` clamped to the buttons that exist
};

}  // namespace ft
