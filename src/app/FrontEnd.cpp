/*
 * Writes into the profile what the menu, gun store and level screens would have left there, and
 * names the scene to load next. ChooseLevel and ChooseTdm both run ChooseGun first, then store
 * their own choice and save, so the scene finds a complete profile. The profile is the only state
 * they share.
 */
#include "app/FrontEnd.h"

#include "platform/store/ProfileStore.h"
#include "progression/MissionCompleteHandlerScript.h"
#include "progression/ProfileKeys.h"

namespace ft::app {

// UnlockKeyOf fills `key` and `cap` for the map; the cap is not used here. A map without such a
// key gives 0, the first level.
int UnlockedLevelIndex(const ProfileStore& profile, int map) {
    std::string key;
    int cap = 0;
    return MissionCompleteHandlerScript::UnlockKeyOf(map, key, cap) ? profile.GetInt(key) : 0;
}

namespace {
void ChooseGun(ProfileStore& profile) {
    // Main menu, every start: the free guns. First run: three grenades.
    for (int gun : {1, 2, 3, 21, 22, 23, 24}) profile.SetInt(keys::Gun(gun), 1);
    // Tests that the key exists, not its value, so the grenades are given once and not again when
    // the count has dropped to 0.
    if (!profile.HasKey(keys::FirstTime)) {
        profile.SetInt(keys::FirstTime, 1);
        profile.SetInt(keys::haveGrenade, 3);
    }
    // Gun store, first visit.
    if (!profile.HasKey(keys::CurrentGun)) {
        // On a new profile this stores 1, which the last step then raises to 3. A profile already
        // on gun 7 is left alone.
        profile.SetInt(keys::CurrentGun, 1);
        profile.SetInt(keys::Gun(3), 1);
    }
    // The player takes the rifle unless a better gun was won or chosen since.
    if (profile.GetInt(keys::CurrentGun) <= 2 && profile.GetInt(keys::Gun(3)) == 1) profile.SetInt(keys::CurrentGun, 3);
}
}  // namespace

std::string ChooseLevel(ProfileStore& profile, int map, int levelIndex) {
    ChooseGun(profile);
    // Level screen.
    profile.SetInt(keys::CurrentMap, map);
    profile.SetInt(keys::FreeMode, 0);
    profile.SetInt(keys::SelectedLevelID, levelIndex);
    profile.SetInt(keys::CurrentLevel, levelIndex);
    profile.SetInt(keys::ApoStart, 0);
    // Map 2 alone is survival: it gets scene number 6 and its own scene name, other maps get 4.
    const bool survival = map == 2;
    profile.SetInt(keys::GameSceneNo, survival ? 6 : 4);
    profile.Save();
    return survival ? "GamePlayLevelBased2" : "GamePlayLevelBased";
}

int TdmEntryFee(int difficulty) {
    switch (difficulty) {
        case 0: return 1000;
        case 1: return 1500;
        case 2: return 2000;
        default: return 0;
    }
}

std::string ChooseTdm(ProfileStore& profile, int difficulty, std::string& why) {
    ChooseGun(profile);
    profile.SetInt(keys::GameSceneNo, 7);
    profile.SetInt(keys::DifficulltyLevel, difficulty);  // kept even when the purchase fails
    const int fee = TdmEntryFee(difficulty);
    const int coins = profile.GetInt(keys::Coins);
    // Coins equal to the fee are enough: 1500 at difficulty 1 leaves 0. A refusal still saves, so
    // the gun, scene number and difficulty stay stored while the coins are untouched.
    if (coins < fee) {
        profile.Save();
        why = "the entry fee is " + std::to_string(fee) + " coins and the profile has " + std::to_string(coins);
        return {};
    }
    profile.SetInt(keys::Coins, coins - fee);
    profile.Save();
    return "TDM";
}

}  // namespace ft::app
