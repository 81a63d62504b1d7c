// UIManager: the pause menu, loading panel, victory band and end-of-match screens of a
// gameplay scene. The match controller and the level timer start GameOverUI; the screens'
// buttons call Pause, Resume, Restart, Menu, TDMQuit and NextLevel.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"

namespace ft {

class PlayerWeapons;

class UIManager : public Component {
    FT_COMPONENT(UIManager)
public:
    static inline Ref<UIManager> instance;

    std::vector<Ref<GameObject>> Controls;
    Ref<GameObject> PauseDialouge;
    Ref<GameObject> LoadingDialouge;
    Ref<GameObject> VictoryBand;
    Ref<GameObject> WinDialouge;
    Ref<GameObject> rewardedScreen;
    Ref<GameObject> rewardedScreenWeapon;
    Ref<GameObject> PlayerDiedScene;
    Ref<GameObject> LoseDialouge;
    Ref<GameObject> Next;
    Ref<Text> killsText;
    Ref<Text> headhsotsText;
    bool gameOverOnce = true;
    AudioClipRef winAud;
    AudioClipRef loseAud;
    Ref<PlayerWeapons> playerWeapons;
    Ref<GameObject> dummyCam;
    std::vector<Ref<AudioSource>> stopAudios;
    std::shared_ptr<AsyncOperation> asyncOperation;
    bool isSurvival = false;
    bool calledOnce = true;
    std::vector<int> LevelToGetReward;
    std::vector<int> LevelToGetWeaponReward;
    Ref<GameObject> victoryDance;
    bool isReward = false;
    // The first end report decides the match; later ones (a kill after time-up, a time-up after
    // the win) only repeat the first stage.
    bool matchDecided = false;

    void Awake() override;

    void Pause();  // pause button: freeze play, open the pause menu
    void Resume();  // pause menu: close it, resume time and sound
    void Restart();  // reload the running scene through the loading panel
    void Menu();  // back to "MainMenu"
    void TDMQuit();  // pay the team-deathmatch quit coins, back to "MainMenu"
    void NextLevel();  // advance the level and load its scene
    void StopAllAudios();  // mute the scene's stoppable sounds
    void ResumeAllAudios();  // unmute them
    void DisableAllControls();  // hide the on-screen controls
    Routine GameOverUI(bool result, float delayTime);  // the caller starts it
    void UnlockLevel();  // advance the victory screen's unlock index of the map
    // Pays the level bonus and saves the unlocks of a won level, once per scene: called when the
    // win is decided, so closing the game during the victory band loses nothing.
    void SaveWin();
    Routine Loading(std::string sceneName);
    void OnVic();  // starts ShowVicBand
    Routine ShowVicBand();

private:
    bool winSaved_ = false;
    int levelBonus_ = -1;  // the bonus SaveWin paid; -1 = none
};

}  // namespace ft
