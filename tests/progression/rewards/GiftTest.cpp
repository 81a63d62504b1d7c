// The timed gift button of the menu and of a level's HUD, and the reward panels of a won
// mission, in the shipped scenes.
#include "CaseName.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/kit/Rewards.h"
#include "match/MissionFixture.h"
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/rewards/BonusReward.h"
#include "progression/rewards/RewardedScreenHandler.h"
#include "progression/rewards/RewardedWeaponHandlerScript.h"
#include "progression/rewards/rewardweapon.h"

namespace ft::test {
namespace {

// The gift tests run on the clock in services. OpenMenu must come first, because it finds the
// button that gift points to, and Later moves time on.
class GiftTest : public FrontEndTest {
protected:
    BonusReward* gift = nullptr;
    void OpenMenu() {
        Open("MainMenu");
        GameObject* o = At("MainMenu", "Rewards/GiftButton");
        ASSERT_NE(o, nullptr);
        gift = o->GetComponent<BonusReward>();
    }
    std::string Caption() { return TextAt("MainMenu", "Rewards/GiftButton/GiftCaption"); }
    // Moves the clock without playing the seconds in between, then runs one frame so that the
    // button can work out its caption from the new time.
    void Later(int64_t seconds) {
        services.clock->Advance(seconds);
        Frames(1);
    }
};

// Walks through the three values of GiftStage. Stage 0 waits an hour and gives gun 7, stage 1
// waits a day and gives gun 14, and at stage 2 nothing is left to claim.
TEST_F(GiftTest, TwoGunsAnHourAndThenADayApartThenTheButtonIsGone) {
    OpenMenu();
    EXPECT_EQ(profile().GetInt(keys::GiftStage), 0);
    // Opening the menu on a fresh profile saves the present time, and the first hour is counted
    // from there.
    EXPECT_EQ(profile().GetString(keys::LastClaimed), services.clock->Now().ToString());
    EXPECT_EQ(Caption(), "1:00:00");
    EXPECT_FALSE(Press("MainMenu", "Rewards/GiftButton"));
    // 1805 of the 3600 seconds have passed, which leaves 1795, or 29:55. The next half hour brings
    // the total to 3605, five seconds past the end.
    Later(30 * 60 + 5);
    EXPECT_EQ(Caption(), "29:55");
    Later(30 * 60);
    EXPECT_EQ(Caption(), "Claim Now!");
    EXPECT_TRUE(Press("MainMenu", "Rewards/GiftButton"));
    EXPECT_EQ(profile().GetInt(keys::Gun(7)), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 7);
    EXPECT_EQ(profile().GetInt(keys::GiftStage), 1);
    EXPECT_TRUE(log().Contains("IstTime Pref before: 0"));
    Frames(1);
    EXPECT_EQ(Caption(), "1 d 0 h");  // the second wait starts at the claim
    Later(24 * 3600);
    EXPECT_TRUE(Press("MainMenu", "Rewards/GiftButton"));
    EXPECT_EQ(profile().GetInt(keys::Gun(14)), 1);
    EXPECT_EQ(profile().GetInt(keys::GiftStage), 2);
    EXPECT_FALSE(ShownAt("MainMenu", "Rewards/GiftButton"));
    // The menu is opened again to show that the button stays away because of the stored stage, not
    // just because this visit hid it.
    OpenMenu();
    EXPECT_FALSE(ShownAt("MainMenu", "Rewards/GiftButton"));
}

TEST_F(GiftTest, ZeroWaitIsClaimableAtOnce) {
    OpenMenu();
    // One wait for each stage, the first entry being used at stage 0.
    gift->claimTime = {0, 0};
    Frames(1);
    EXPECT_EQ(Caption(), "Claim Now!");
}

TEST_F(GiftTest, ClockMovedForwardShortensTheWait) {
    // Saved before the menu opens, so the button finds a date and counts from it instead of
    // starting a new hour: 60 minutes less 45 leaves 15:00.
    profile().SetString(keys::LastClaimed, services.clock->Now().ToString());
    services.clock->Advance(45 * 60);  // the device clock set forward before the menu opens
    OpenMenu();
    EXPECT_EQ(Caption(), "15:00");
}

TEST_F(GiftTest, UnreadableLastClaimedRestartsTheWaitFromNow) {
    profile().SetInt(keys::GiftStage, 0);
    // Not in the form that the clock's ToString writes, so it cannot be read back; the wait then
    // starts over in full and the bad text is replaced.
    profile().SetString(keys::LastClaimed, "23.12.2026 12:00");
    OpenMenu();
    EXPECT_TRUE(log().Contains("is not a date"));
    EXPECT_EQ(profile().GetString(keys::LastClaimed), services.clock->Now().ToString());
    EXPECT_EQ(Caption(), "1:00:00");
}

// The saved date is parsed once and kept; a text written behind the button's back (another
// screen, a restored profile) must still be seen on the next frame, and a bad one logged once.
TEST_F(GiftTest, SavedDateChangedWhileShownIsReadOnTheNextFrame) {
    OpenMenu();
    Frames(2);
    profile().SetString(keys::LastClaimed, services.clock->Now().AddMinutes(-45).ToString());
    Frames(1);
    EXPECT_EQ(Caption(), "15:00");
    profile().SetString(keys::LastClaimed, "not a date");
    // Three frames but one log line: the bad text is replaced with the present time when it is
    // first met, so the later frames read a good date.
    Frames(3);
    EXPECT_EQ(log().Count("is not a date"), 1);
    EXPECT_EQ(profile().GetString(keys::LastClaimed), services.clock->Now().ToString());
    EXPECT_EQ(Caption(), "1:00:00");
}

// Below an hour the minutes have no leading zero, from an hour on they have one, and from a day on
// only days and hours remain, so the 59 seconds of the fifth case vanish. The sign is dropped:
// -2518 seconds reads as 41:58, the same as 2518.
TEST(GiftCountdown, ReadsAsAClock) {
    const std::pair<int64_t, const char*> cases[] = {{41 * 60 + 58, "41:58"},
                                                     {9, "0:09"},
                                                     {23 * 3600 + 5 * 60 + 9, "23:05:09"},
                                                     {3600, "1:00:00"},
                                                     {86400 + 2 * 3600 + 59, "1 d 2 h"},
                                                     {-(41 * 60 + 58), "41:58"}};
    for (auto [seconds, shown] : cases) EXPECT_EQ(BonusReward::Countdown(seconds), shown) << seconds;
}

// Runs the reward panels inside a built mission. The panels do their work when they are activated,
// so the tests switch them on by hand instead of playing to a victory.
class RewardPanelTest : public MissionTest {
protected:
    // Only chooses the level and builds its mission; nothing is won here. The level must be in the
    // profile before BuildMission.
    void Win(int level) {
        profile().SetInt(keys::SelectedLevelID, level);
        BuildMission();
        Frames(1);
    }
    // A missing label gives a text that matches no expected caption, so the test fails with a
    // readable message instead of following a null pointer.
    static std::string TextAt(GameObject& screen, const char* label) {
        GameObject* o = screen.FindChild(label);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<missing>";
    }
};

// Inside a level the claim must reach the weapons in play as well as the profile, so the test
// checks both the stored gun and currentWeapon.
TEST_F(RewardPanelTest, GiftClaimedInALevelPutsGunSevenInHandAtOnce) {
    Win(2);
    GameObject* button = scene.hud.root->FindChild("GiftButton");
    ASSERT_TRUE(button);
    BonusReward* gift = button->GetComponent<BonusReward>();
    gift->claimTime = {0, 60};  // the scene's first wait cut to nothing
    Frames(1);
    ASSERT_TRUE(gift->GetComponent<Button>()->Press());
    EXPECT_EQ(profile().GetInt(keys::Gun(7)), 1);
    Seconds(3.0f);  // the switch animation
    EXPECT_EQ(scene.weapons.weapons->currentWeapon, 7);
    Frames(1);
    EXPECT_NE(gift->t->text, "Claim Now!");  // the second gun's wait has begun
}

TEST_F(RewardPanelTest, WeaponRewardGrantsItsGunOnceAndPassesOverAGunAlreadyOwned) {
    profile().SetInt(keys::Gun(8), 0);
    Win(2);
    ui->rewardedScreenWeapon->SetActive(true);
    EXPECT_EQ(profile().GetInt(keys::Gun(8)), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 8);
    EXPECT_EQ(profile().GetInt(keys::Reward(1)), 1);
    EXPECT_EQ(TextAt(*ui->rewardedScreenWeapon, "WeaponRewardText"), "AK47 Rifle!");
    // The touch controls are hidden while the reward panel is open.
    EXPECT_FALSE(scene.controls.root->activeSelf());
    ui->rewardedScreenWeapon->SetActive(false);
    ui->rewardedScreenWeapon->SetActive(true);  // the flag: no second grant
    // With nothing left to give, the panel closes itself and brings up the win dialog, so the
    // player is not left on an empty screen.
    EXPECT_FALSE(ui->rewardedScreenWeapon->activeSelf());
    EXPECT_TRUE(scene.ends.win->activeSelf());
}

// Level 8 would give gun 10. As it is already owned, the panel passes on to the win dialog, the
// chosen gun stays 3 and the reward flag stays 0, since nothing was granted.
TEST_F(RewardPanelTest, LevelEightAfterGunTenWasOwnedShowsTheWinDialog) {
    profile().SetInt(keys::Gun(10), 1);
    profile().SetInt(keys::CurrentGun, 3);
    Win(8);
    ui->rewardedScreenWeapon->SetActive(true);
    EXPECT_FALSE(ui->rewardedScreenWeapon->activeSelf());
    EXPECT_TRUE(scene.ends.win->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 3);
    EXPECT_EQ(profile().GetInt(keys::Reward(2)), 0);
}

TEST_F(RewardPanelTest, ItemRewardAddsGrenadesEachTimeItOpens) {
    Win(4);
    profile().SetInt(keys::haveGrenade, 0);
    auto* handler = ui->rewardedScreen->GetComponent<RewardedScreenHandler>();
    int expected = 0;
    for (int i = 0; i < 2; ++i) {
        ui->rewardedScreen->SetActive(true);
        // The item is read after each opening, so the sum holds whichever one comes up: 3 grenades
        // for item 1 and 2 for any other, for example 3 and then 2 make 5.
        expected += handler->rewardItemID == 1 ? 3 : 2;
        EXPECT_EQ(TextAt(*ui->rewardedScreen, "ItemRewardText"), handler->rewardItemID == 1 ? "3x Grenade!" : "2x Grenade!");
        ui->rewardedScreen->SetActive(false);
    }
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), expected);

    // A full stock stays full: the add once wrapped to a negative count, read back as none.
    profile().SetInt(keys::haveGrenade, std::numeric_limits<int32_t>::max());
    ui->rewardedScreen->SetActive(true);
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), std::numeric_limits<int32_t>::max());
}

// A gun of 0 stands for a level without a bonus gun, and line is the text expected in the log when
// there is one.
struct BonusCase {
    int level;
    int gun;
    const char* line;
};
class BonusGunTest : public RewardPanelTest, public ::testing::WithParamInterface<BonusCase> {};

// Map 0's milestone levels hand out a bonus gun from the win screen: the one below level index 20,
// another from 20 on. Other levels' win screens have none.
TEST_P(BonusGunTest, TheWinScreenGrantsTheLevelsBonusGun) {
    const BonusCase c = GetParam();
    profile().SetInt(keys::CurrentLevel, c.level);
    profile().SetInt(keys::CurrentGun, 3);
    Win(c.level);
    if (c.level % 2 != 0) PassCountdown();
    ASSERT_EQ(scene.sequences.bonusGun != nullptr, c.gun != 0);
    // With these lists left filled, a reward panel could come up before the win dialog that the
    // test waits for.
    ui->LevelToGetReward.clear();  // straight to the win screen
    ui->LevelToGetWeaponReward.clear();
    ui->StartRoutine(ui->GameOverUI(true, 0.0f));
    ASSERT_TRUE(TickUntil([&] { return scene.ends.win->activeSelf(); }, 12.0f));
    Frames(1);
    // Without a bonus gun the choice made before the mission, gun 3, must survive the win.
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), c.gun ? c.gun : 3);
    if (!c.gun) return;
    EXPECT_EQ(profile().GetInt(keys::Gun(c.gun)), 1);
    EXPECT_TRUE(scene.sequences.bonusGun->activeInHierarchy());
    EXPECT_TRUE(log().Contains(c.line));
}

// 19 and 20 lie on either side of the change from gun 18 to gun 19, and 18 is a level that has no
// bonus gun.
INSTANTIATE_TEST_SUITE_P(Levels, BonusGunTest,
                         ::testing::Values(BonusCase{19, 18, "GunOn"}, BonusCase{20, 19, "GunOn1111"}, BonusCase{18, 0, ""}),
                         [](const auto& p) { return CaseName("Level", p.param.level); });

}  // namespace
}  // namespace ft::test
