// ProfileKeys: every key of the saved profile, in one place (with the few the framework uses
// itself, which FrameworkKeys.h declares in the same namespace). Keys are case-sensitive and used
// exactly as written (odd spellings included: the stored data depends on them). Families are a
// fixed prefix plus a decimal number without leading zeros ("Gun" + 7 = "Gun7").
#pragma once
#include <string>

#include "platform/framework/FrameworkKeys.h"
#include "platform/framework/Powers.h"

namespace ft::keys {

// --- economy -------------------------------------------------------------------------------
inline constexpr const char* Coins = "Coins";
inline constexpr const char* AdditionalCoins = "AdditionalCoins";

// --- guns ----------------------------------------------------------------------------------
inline std::string Gun(int n) { return "Gun" + std::to_string(n); }  // 1 = gun n owned
inline constexpr const char* CurrentGun = "CurrentGun";

// --- progress per map ----------------------------------------------------------------------
inline constexpr const char* Env_1 = "Env_1";  // highest unlocked level index of map 0
inline constexpr const char* Env_2 = "Env_2";  // map 1
inline constexpr const char* Env_3 = "Env_3";  // map 2 (ten survival levels)
inline constexpr const char* China = "China";  // map 3
inline constexpr const char* Env_4 = "Env_4";  // free-mode tab: read, never written
inline std::string UnlockedLevels(int map) { return "UnlockedLevels" + std::to_string(map); }

// --- selection handed to the gameplay scene ------------------------------------------------
inline constexpr const char* CurrentMap = "CurrentMap";
inline constexpr const char* SelectedLevelID = "SelectedLevelID";
inline constexpr const char* CurrentLevel = "CurrentLevel";
inline constexpr const char* GameSceneNo = "GameSceneNo";
inline constexpr const char* ApoStart = "ApoStart";
inline constexpr const char* FreeMode = "FreeMode";
inline constexpr const char* DifficulltyLevel = "DifficulltyLevel";

// --- consumables and powers (SelectedPower, PowerPointingArrow and MeelePower: FrameworkKeys.h)
inline constexpr const char* haveGrenade = "haveGrenade";
inline constexpr const char* SwordNo = "SwordNo";
inline constexpr const char* ArrowNo = "ArrowNo";
inline constexpr const char* SwordPower = "SwordPower";
inline constexpr const char* ArrowPower = "ArrowPower";
inline constexpr const char* InjectionPref = "InjectionPref";

// --- statistics ----------------------------------------------------------------------------
inline constexpr const char* TotalKills = "TotalKills";
inline constexpr const char* TotalHeadshots = "TotalHeadshots";
inline constexpr const char* KillCount = "KillCount";
inline constexpr const char* HeadShotCount = "HeadShotCount";
inline constexpr const char* AccuracyCount = "AccuracyCount";
inline constexpr const char* killstreak = "killstreak";
inline constexpr const char* FinalHeadShot = "FinalHeadShot";
inline std::string Rank(int n) { return "Rank" + std::to_string(n); }
inline constexpr const char* ShowRank = "ShowRank";
inline constexpr const char* Mat = "Mat";  // logged by the weapon inventory, never written
inline constexpr const char* CQ16 = "CQ16";  // written by the gun crate of the mission tally, never read

// --- rewards and gifts ---------------------------------------------------------------------
inline constexpr const char* GiftStage = "1stTime";  // timed-gift stage 0, 1, 2
inline constexpr const char* LastClaimed = "LastClaimed";
inline constexpr const char* CoinVideoAt = "CoinVideoAt";  // when the last coin video paid
inline std::string Reward(int i) { return "Reward" + std::to_string(i); }  // 1 to 4
inline constexpr const char* DateInitialized = "DateInitialized";
inline constexpr const char* ReceivedDate = "ReceivedDate";
inline std::string RewardGiven(int day) { return "RewardGiven" + std::to_string(day); }
inline constexpr const char* DailyRewardGun = "DailyRewardGun";

// --- settings and first-run flags (AutoShoot: FrameworkKeys.h) ------------------------------
inline constexpr const char* Avatar = "Avatar";
inline constexpr const char* avatarnameis = "avatarnameis";
inline constexpr const char* IsFirstTime = "IsFirstTime";
inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* isOnceG = "isOnceG";
inline constexpr const char* ProfileVersion = "v1.0";  // the profile initialisation has run
inline constexpr const char* tdmPause = "tdmPause";
// 1 from the menu's team-deathmatch button until the level screen has opened its
// team-deathmatch view (the menu itself is gone by then).
inline constexpr const char* MenuTdm = "MenuTdm";

}  // namespace ft::keys
