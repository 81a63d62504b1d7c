// GunSelectionManager: the gun store. The player pages through the guns, reads each one's
// description and stat bars, buys locked guns with coins, chooses one and confirms; the store
// stores "CurrentGun" and loads the gameplay scene the level screen chose ("GameSceneNo").
// Prices, descriptions and stats are scene values; the code holds none.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"

namespace ft {

class AudioSource;

class GunSelectionManager : public Component {
    FT_COMPONENT(GunSelectionManager)
public:
    std::vector<Ref<GameObject>> _guns;  // index = gun number; element 0 is not a gun
    std::vector<std::string> _description;
    Ref<Image> power, damage, range, grip;
    std::vector<float> powerVal, damageVal, rangeVal, gripVal;
    std::vector<bool> islocked;
    std::vector<int> Gunprice;
    Ref<Text> _price;
    Ref<Text> _Descriptiontxt;
    Ref<Text> playerCoinsText;
    int counter = 1;
    Ref<GameObject> _buyGun;
    Ref<GameObject> _selectGun;
    Ref<AudioSource> audioSource;
    Ref<GameObject> LoadingDailog;  // carries the InitialLoading whose target the store sets
    Ref<GameObject> TDMLoadingDailog;
    std::vector<Ref<GameObject>> selection_buttons;  // child 0: text, child 1: image
    Ref<Button> n1;
    Ref<GameObject> next11;
    Ref<GameObject> nocoins;
    Ref<GameObject> level15, level30, Watch1, Watch2, WatchGold, WatchGold1;
    int total_guns = 26;
    std::shared_ptr<AsyncOperation> asyncLevelLoad;
    Ref<GameObject> next;
    Ref<GameObject> prev;

    void Start() override;
    void Update() override;

    // --- bound to the store's buttons ----------------------------------------------------------
    void _nextGun();
    void _previousGun();
    void PurchaseGun();
    void _selectGuns();
    void BackButton();
    void OnFirstGun();
    void _onGun(int a);
    void TDMLoad2();

    // --- internal --------------------------------------------------------------------------------
    void updategunstats(int gun);
    void _checkLockedUnLocked();
    void gunUnlocked(bool islock, bool buygun, bool selectgun, bool pricebg);
    void UpdatePlayerCoins();
    void off_highlighters();
    void PlayClickSound();
    void unlockGunForSpecific();
    Routine Loading(std::string LevelName);
    Routine LoadingTDM2();
    Routine coins();

private:
    void ShowOnly(int gun);
    void UpdateGunNotices();
    bool ValidGun(int gun) const { return gun >= 1 && gun < total_guns; }
    bool confirming_ = false;  // the loading panel is up for the chosen scene
};

}  // namespace ft
