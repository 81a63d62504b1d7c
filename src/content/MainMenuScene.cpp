#include "content/DailyRewardPanels.h"
#include "content/FrontEndScenes.h"
#include "content/MenuKit.h"
#include "content/ProfilePanels.h"
#include "content/kit/Rewards.h"
#include "platform/engine/Audio.h"
#include "platform/engine/DialogQueue.h"
#include "platform/engine/World.h"
#include "progression/daily/CustomDailyReward.h"
#include "progression/daily/DailyRewardsInterface.h"
#include "progression/menu/MainMenu.h"
#include "progression/rewards/BonusReward.h"
#include "services/ads/AdTest.h"
#include "services/ads/AdsManager.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft::content {

void BuildMainMenu(World& w) {
    GameObject& root = w.CreateObject("MainMenu");
    DailyRewardsPackage(w, &root);  // before the screen that looks for it
    auto& menu = root.AddComponent<MainMenu>();
    Speaker(root, MakeClip("click", 0.15f));
    Ref<MainMenu> m(&menu);
    auto bind = [m](void (MainMenu::*op)()) {
        return [m, op] {
            if (m) ((*m).*op)();
        };
    };

    Label(w, "Title", &root, "FIRETEAM");
    menu.playerCoinsText = &CoinsLabel(w, &root);

    GameObject& buttons = w.CreateObject("Buttons", &root);
    PushButton(w, "Play", &buttons, "Play", bind(&MainMenu::PlayButton));
    PushButton(w, "TeamDeathmatch", &buttons, "Team Deathmatch", bind(&MainMenu::TDMLoad));
    PushButton(w, "Store", &buttons, "Gun Store", bind(&MainMenu::GunsStore));
    Button& freeCoins = PushButton(w, "FreeCoins", &buttons, "Free Coins", bind(&MainMenu::ShowRewardedVideo));
    auto& coinsReward = freeCoins.gameObject().AddComponent<RewardedVideoButton>();
    coinsReward.Index = 5;  // 1000 coins once watched
    coinsReward.coinsText = menu.playerCoinsText;
    Ref<RewardedVideoButton> coinsRef(&coinsReward);
    freeCoins.AddListener([coinsRef] {
        if (coinsRef) coinsRef->ShowRewardedVideo();
    });
    PushButton(w, "MoreGames", &buttons, "More Games", bind(&MainMenu::MoreGamesButton));
    PushButton(w, "RateUs", &buttons, "Rate Us", bind(&MainMenu::RateUsButton));
    PushButton(w, "Exit", &buttons, "Exit", bind(&MainMenu::ExitButton));

    // The player: the badge top left (pressing it opens the profile) and the soldier dressed as
    // the chosen avatar; the reward buttons on the left. The panels come after them, so that
    // they are drawn over the menu.
    GameObject& badge = PlayerBadge(w, &root);
    SoldierModel(w, &root);
    GameObject& rewards = w.CreateObject("Rewards", &root);
    Button& dailyButton = PushButton(w, "DailyRewards", &rewards, "Daily Rewards", {});
    Button& calendarButton = PushButton(w, "Calendar", &rewards, "Calendar", {});
    BonusReward& gift = GiftButton(w, &rewards);

    // Both daily rewards: the calendar pays by itself on its days, the screen on a claim.
    DailyRewardsInterface& daily = DailyRewardsScreen(w, &root, &*menu.playerCoinsText);
    CustomDailyReward& calendar = RewardCalendar(w, &root, &*menu.playerCoinsText);
    dailyButton.AddListener([d = Ref<GameObject>(&daily.gameObject())] { Show(d); });
    calendarButton.AddListener([c = Ref<CustomDailyReward>(&calendar)] {
        if (c) c->ShowRewardsPanel();
    });

    menu.rewardText = &Panel(w, "FreeCoinsNotice", &root, false);
    coinsReward.waitText = &Label(w, "Text", &*menu.rewardText, "");
    PushButton(w, "OK", &*menu.rewardText, "OK", bind(&MainMenu::SetFalseText));

    // The profile panel, open on the very first run.
    GameObject& profilePanel = ProfilePanel(w, &root, badge, true);
    badge.AddComponent<Button>().AddListener([p = Ref<GameObject>(&profilePanel)] { Show(p); });
    Place(badge, {30, 950, 530, 110}, {0, 1});  // the button is the avatar and the name together
    menu.profile_panel = &profilePanel;

    // Slow enough that the store shortcut (3 s) leaves before this bar would take the player to the level screen.
    menu.loading = &LoadingPanel(w, "LoadingPanel", &root, "LevelSelection", 25.0f);

    // Where it all sits: the title high in the middle, the coins top right, the main buttons in
    // a column, the small ones along the bottom, the dialogs centred.
    Place(*root.FindChild("Title"), {560, 840, 800, 140}, {0.5f, 1}, 110);
    Place(*root.FindChild("CoinBalance")->FindChild("CoinIcon"), {1580, 1004, 48, 48}, {1, 1});
    Place(menu.playerCoinsText->gameObject(), {1640, 1000, 240, 56}, {1, 1}, 40);
    PlaceGrid(buttons, {760, 680, 400, 90}, 1, 0, 24);
    PlaceGrid(rewards, {40, 680, 320, 90}, 1, 0, 24, {0, 0.5f});
    // The gift's countdown and gun ride on its button, the third of the column.
    if (gift.t) Place(gift.t->gameObject(), {40, 452, 250, 90}, {0, 0.5f}, 30);
    if (gift.gunImg) Place(gift.gunImg->gameObject(), {290, 467, 60, 60}, {0, 0.5f});
    for (auto [name, x] : {std::pair{"MoreGames", 40.0f}, {"RateUs", 340.0f}, {"Exit", 1620.0f}})
        Place(*buttons.FindChild(name), {x, 40, 260, 70}, {x < 960 ? 0.0f : 1.0f, 0}, 30);
    PlaceDialog(*menu.rewardText);
    PlaceDialog(*menu.loading, 1920, 1080);

    GameObject& advert = AdvertCardObject(w);

    // The panels a first launch opens together come up one after another: who the player is,
    // then the day's reward; the others as the player opens them. An advert goes over them all.
    auto& queue = root.AddComponent<DialogQueue>();
    queue.dialogs = {&profilePanel, calendar.DailyRewardsPanel.get(), &daily.gameObject(), menu.rewardText.get()};
    queue.interrupting = {advert.FindChild("AdvertCard")};
}

}  // namespace ft::content
