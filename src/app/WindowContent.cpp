#include "app/WindowContent.h"

#include <filesystem>

#include "content/GunTable.h"

namespace ft::app {

std::map<std::string, std::vector<std::string>> KeyedButtons() {
    return {{"pause", {"PauseButton"}},
            {"resume", {"Resume"}},
            {"injection", {"InjectionButton"}},
            // Escape on a screen without a match: the way back or out of the dialog up.
            {"close", {"CloseAdvert", "Close", "CloseCalendar", "OK", "Okay", "Back"}},
            // Enter: a tip's or an introduction's own button.
            {"confirm", {"GotIt", "FreeModeOk"}}};
}

namespace {
using window::PictureBar;
// Drawn from a few bars in a unit square, y up: the pictures a player must tell apart (guns,
// grenades, health kits, coins, soldiers, locks). Every other sprite (bars, frames, highlights,
// backdrops) stays the plain block it is meant to be.
const std::vector<PictureBar> kGun = {{0.02f, 0.46f, 0.16f, 0.66f, 1},   {0.12f, 0.52f, 0.64f, 0.70f, 1},
                                      {0.60f, 0.58f, 0.98f, 0.65f, 1},   {0.34f, 0.26f, 0.44f, 0.54f, 1},
                                      {0.50f, 0.30f, 0.58f, 0.54f, 1},   {0.40f, 0.70f, 0.46f, 0.76f, 1},
                                      {0.14f, 0.60f, 0.62f, 0.63f, 0.6f}};
const std::vector<PictureBar> kGrenade = {{0.30f, 0.08f, 0.70f, 0.66f, 1},
                                          {0.24f, 0.16f, 0.76f, 0.58f, 1},
                                          {0.30f, 0.30f, 0.70f, 0.34f, 0.6f},
                                          {0.42f, 0.66f, 0.58f, 0.78f, 1},
                                          {0.56f, 0.72f, 0.86f, 0.77f, 1}};
const std::vector<PictureBar> kHealth = {
    {0.06f, 0.10f, 0.94f, 0.90f, 1}, {0.42f, 0.22f, 0.58f, 0.78f, 0.15f}, {0.22f, 0.42f, 0.78f, 0.58f, 0.15f}};
const std::vector<PictureBar> kCoin = {{0.30f, 0.06f, 0.70f, 0.94f, 1},
                                       {0.06f, 0.30f, 0.94f, 0.70f, 1},
                                       {0.14f, 0.14f, 0.86f, 0.86f, 1},
                                       {0.44f, 0.26f, 0.56f, 0.74f, 0.7f}};
const std::vector<PictureBar> kSoldier = {{0.36f, 0.56f, 0.64f, 0.86f, 1},
                                          {0.32f, 0.62f, 0.68f, 0.80f, 1},
                                          {0.14f, 0.06f, 0.86f, 0.44f, 1},
                                          {0.22f, 0.44f, 0.78f, 0.50f, 1},
                                          {0.30f, 0.80f, 0.70f, 0.90f, 0.5f}};
const std::vector<PictureBar> kLock = {{0.18f, 0.06f, 0.82f, 0.56f, 1},
                                       {0.26f, 0.56f, 0.38f, 0.88f, 1},
                                       {0.62f, 0.56f, 0.74f, 0.88f, 1},
                                       {0.26f, 0.80f, 0.74f, 0.92f, 1}};
}  // namespace

window::PictureMap ScreenPictures(const std::string& dir) {
    window::PictureMap map;
    // A picture made for a sprite ("gun_7.png", "grenade.png"), where there is one, ahead of the
    // drawn one.
    auto made = [&](const std::string& sprite, const std::string& file, const std::vector<PictureBar>& bars) {
        if (dir.empty()) return;
        const std::filesystem::path path = std::filesystem::path(dir) / file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) map.push_back({sprite, {path.string(), bars}});
    };
    for (int gun = 1; gun <= content::kGunCount; ++gun)
        made("gun_" + std::to_string(gun), "gun_" + std::to_string(gun) + ".png", kGun);
    for (const char* grenade : {"icon_grenades", "reward_grenades"}) made(grenade, "grenade.png", kGrenade);
    for (const char* gun : {"gun_*", "icon_gun", "reward_all_guns"}) map.push_back({gun, {{}, kGun}});
    for (const char* grenade : {"icon_grenades", "reward_grenades"}) map.push_back({grenade, {{}, kGrenade}});
    map.push_back({"icon_health_kits", {{}, kHealth}});
    for (const char* coin : {"reward_coins", "coin"}) map.push_back({coin, {{}, kCoin}});
    map.push_back({"lock", {{}, kLock}});
    for (const char* soldier : {"avatar_*", "soldier_*"}) map.push_back({soldier, {{}, kSoldier}});
    return map;
}

std::vector<window::DialogSpec> ScreenDialogs() {
    std::vector<window::DialogSpec> dialogs;
    for (const char* modal : {// the front end's
                              "Dialog", "ProfilePanel", "DailyRewardsPanel", "RewardPanel", "DailyRewardsScreen", "RewardPopup",
                              "FreeCoinsNotice", "NotEnoughCoins",
                              // a match's
                              "MissionDialog", "HealthOffer", "RevivePanel", "PauseMenu", "AirDropPanel", "WinScreen",
                              "LoseScreen", "CoinRewardScreen", "WeaponRewardScreen", "TDMWinPanel", "TDMLosePanel",
                              // over everything, while an advert plays
                              "AdvertCard"})
        dialogs.push_back({modal, true});
    dialogs.push_back({"PickupOffer", false});  // the fight goes on while the gun is offered
    return dialogs;
}

}  // namespace ft::app
