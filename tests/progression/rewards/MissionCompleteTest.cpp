/*
 * Checks what a completed mission does to the profile and the screen: opening the next level,
 * granting guns and items, showing the power panels and counting up the coin labels. The handler
 * does its unlocking when it is enabled, so a test first writes the starting profile, then calls
 * Complete, then reads the profile back. Listed rewards and the counter are started by the test
 * itself, after Complete has made the screen. The last tests cover the gate that decides whether
 * the completion handler may run at all, and the coin total shown beside it.
 */
#include "progression/rewards/MissionCompleteHandlerScript.h"

#include "CaseName.h"
#include "match/MissionFixture.h"
#include "presentation/hud/TextCounter.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/profile/RankLevel.h"
#include "progression/rewards/GametotalCoins.h"

namespace ft::test {
namespace {

// The pointers refer to the screen that Complete built last; a second call makes a new screen with
// new panels and moves them there.
class MissionCompleteTest : public WorldTest {
protected:
    MissionCompleteHandlerScript* screen = nullptr;
    GameObject* arrowPanel = nullptr;
    GameObject* swordPanel = nullptr;

    // Enables the completion screen once, as the gate does after a win.
    void Complete(int env, int selected, int map = 0) {
        // The profile has to hold the level before the world is built, because the handler
        // compares it with the unlocked level as soon as it is enabled.
        profile().SetInt(keys::SelectedLevelID, selected);
        profile().SetInt(keys::CurrentMap, map);
        // The handler's map and panels are set inside the build step, so they are in place by the
        // time it runs.
        world.Build([&] {
            GameObject& o = world.CreateObject("MissionComplete");
            screen = &o.AddComponent<MissionCompleteHandlerScript>();
            screen->envID = env;
            arrowPanel = &world.CreateObject("ArrowPanel", &o);
            swordPanel = &world.CreateObject("SwordPanel", &o);
            arrowPanel->SetActive(false);
            swordPanel->SetActive(false);
            screen->arrowPower = arrowPanel;
            screen->swordPower = swordPanel;
        });
    }
};

// before and after are the stored value of key, and selected is the level played.
struct UnlockCase {
    int env;
    const char* key;
    int before, selected, after;
};

class UnlockTest : public MissionCompleteTest, public ::testing::WithParamInterface<UnlockCase> {};

// The map moves on only when the level played equals the stored value: 4 played at 4 gives 5,
// while 4 played at 6 leaves 6. Env_1 and Env_2 stop at 39 and Env_3 stops at 9.
TEST_P(UnlockTest, AdvancesTheMapOnlyForItsNewestLevelUpToTheCap) {
    const UnlockCase& c = GetParam();
    profile().SetInt(c.key, c.before);
    Complete(c.env, c.selected);
    EXPECT_EQ(profile().GetInt(c.key), c.after);
    // The accuracy is not fixed by the test, so only its range of 50 to 99 is checked.
    int accuracy = profile().GetInt(keys::AccuracyCount);
    EXPECT_GE(accuracy, 50);
    EXPECT_LE(accuracy, 99);
}

INSTANTIATE_TEST_SUITE_P(Maps, UnlockTest,
                         ::testing::Values(UnlockCase{0, keys::Env_1, 4, 4, 5}, UnlockCase{0, keys::Env_1, 6, 4, 6},
                                           UnlockCase{0, keys::Env_1, 39, 39, 39}, UnlockCase{1, keys::Env_2, 39, 39, 39},
                                           UnlockCase{2, keys::Env_3, 8, 8, 9}, UnlockCase{2, keys::Env_3, 9, 9, 9},
                                           UnlockCase{3, keys::China, 20, 20, 21}),
                         [](const auto& p) { return CaseName(p.param.key, "At", p.param.before, "Played", p.param.selected); });

TEST_F(MissionCompleteTest, UnknownMapAdvancesNothing) {
    profile().SetInt(keys::Env_1, 3);
    // The level matches the stored 3, so only the unknown map number keeps Env_1 from moving.
    Complete(9, 3);
    EXPECT_EQ(profile().GetInt(keys::Env_1), 3);
    EXPECT_TRUE(log().Contains("envID 9"));
}

TEST_F(MissionCompleteTest, ReachingLevelFourteenOfMapZeroGrantsTheMilestoneGun) {
    profile().SetInt(keys::Env_1, 13);
    profile().SetInt(keys::CurrentGun, 4);
    // Playing 13 at 13 raises the map to 14, and reaching 14 is what gives gun 10 and puts it in
    // place of gun 4.
    Complete(0, 13);
    EXPECT_EQ(profile().GetInt(keys::Env_1), 14);
    EXPECT_EQ(profile().GetInt(keys::Gun(10)), 1);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 10);
}

TEST_F(MissionCompleteTest, MilestoneGunAlreadyOwnedLeavesTheChoiceAlone) {
    profile().SetInt(keys::Env_1, 13);
    profile().SetInt(keys::Gun(10), 1);
    // The map still reaches 14 here, but an owned gun is not granted again, so the player's choice
    // of gun 4 is not overwritten.
    profile().SetInt(keys::CurrentGun, 4);
    Complete(0, 13);
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 4);
}

TEST_F(MissionCompleteTest, PowerPanelsComeOneLevelEarlyOnlyForTheNewestLevelOfMapZero) {
    profile().SetInt(keys::Env_1, 5);
    Complete(0, 5);
    EXPECT_TRUE(arrowPanel->activeSelf());
    EXPECT_FALSE(swordPanel->activeSelf());

    // Hidden by hand, so that a second showing would be seen. The first completion has already
    // raised Env_1 to 6, and level 5 no longer equals it.
    arrowPanel->SetActive(false);
    screen->gameObject().SetActive(false);
    screen->gameObject().SetActive(true);  // re-entering: level 5 is now an older level
    EXPECT_FALSE(arrowPanel->activeSelf());
}

TEST_F(MissionCompleteTest, SwordPanelAtLevelThirtyThreeAndNoPanelsOnOtherMaps) {
    profile().SetInt(keys::Env_1, 33);
    Complete(0, 33);
    EXPECT_TRUE(swordPanel->activeSelf());

    // Level 5 would show the arrow panel on map 0; the same number on another map must not.
    profile().SetInt(keys::Env_2, 5);
    Complete(1, 5);
    EXPECT_FALSE(arrowPanel->activeSelf());
}

// amount is the total expected in the profile afterwards, not the number given.
struct GiveCase {
    int kind;
    const char* caption;
    std::string key;
    int amount;
    Vector3 scale;
};

class GiveRewardTest : public MissionCompleteTest, public ::testing::WithParamInterface<GiveCase> {};

TEST_P(GiveRewardTest, GrantsTheItemAndShowsItsCaption) {
    const GiveCase& c = GetParam();
    // Stocks that are not zero show that the reward is added and does not overwrite: 1 grenade and
    // 2 more make 3, 3 kits and 2 more make 5.
    profile().SetInt(keys::haveGrenade, 1);
    profile().SetInt(keys::InjectionPref, 3);
    Complete(1, 7);
    GameObject& panel = world.CreateObject("RewardPanel");
    panel.SetActive(false);
    screen->RewardedScreen = &panel;
    screen->rewardeditemText = &world.CreateObject("Caption").AddComponent<Text>();
    screen->iconImage = &world.CreateObject("Icon").AddComponent<Image>();
    screen->icons = {Sprite{"grenades"}, Sprite{"kits"}, Sprite{"gun"}};
    // Level 7 is listed twice, at index 1 with the kind under test and at index 2 with grenades.
    // Only the first match may pay: for kind 0 the stock ends at 3, not at 5.
    screen->rewardedLevelCount = {2, 7, 7};
    screen->rewardType = {0, c.kind, 0};
    screen->GiveReward();
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ(screen->rewardeditemText->text, c.caption);
    EXPECT_EQ(profile().GetInt(c.key), c.amount);
    EXPECT_EQ(screen->iconImage->transform().localScale(), c.scale);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GiveRewardTest,
                         ::testing::Values(GiveCase{0, "2 Grenades.", keys::haveGrenade, 3, {0.516f, 0.516f, 0.516f}},
                                           GiveCase{1, "2 Health Kits.", keys::InjectionPref, 5, {0.516f, 0.516f, 0.516f}},
                                           GiveCase{2, "CQ16 Gun", keys::Gun(10), 1, {1.36f, 1, 1}}),
                         [](const auto& p) { return CaseName(p.param.caption); });

// The panel, caption and icon are left unset, and the gun must be granted all the same.
TEST_F(MissionCompleteTest, GunRewardBecomesTheCurrentGun) {
    Complete(1, 7);
    screen->rewardedLevelCount = {7};
    screen->rewardType = {2};
    screen->GiveReward();
    EXPECT_EQ(profile().GetInt(keys::CurrentGun), 10);
}

TEST_F(MissionCompleteTest, RewardListsOfDifferentLengthsAreSkippedSafely) {
    Complete(1, 7);
    // Level 7 is found at index 1, but rewardType has an entry only at index 0. The reward is left
    // out and logged instead of reading past the end.
    screen->rewardedLevelCount = {3, 7};
    screen->rewardType = {0};
    screen->GiveReward();
    EXPECT_EQ(profile().GetInt(keys::haveGrenade), 0);
    EXPECT_TRUE(log().Contains("out of range"));
}

TEST_F(MissionCompleteTest, RewardLabelCountsUpInTensAndEndsOnTheAmount) {
    Text* label = nullptr;
    // The counter writes to the label held by the GameManager, so that object must exist before
    // the counting starts.
    world.Build([&] {
        GameObject& g = world.CreateObject("GameManager");
        g.AddComponent<GameManager>().rewardTextLevel = label = &world.CreateObject("Label").AddComponent<Text>();
    });
    Complete(1, 0);
    // 25 is not a multiple of ten, so the last step has to be shortened: 10, 20, then 25 and not
    // 30.
    screen->StartRoutine(screen->StartCounting(25));
    Seconds(0.06f);
    EXPECT_EQ(label->text, "10");
    Seconds(0.2f);
    EXPECT_EQ(label->text, "25");
    EXPECT_EQ(screen->counter, 25);
}

// --- the gate and the coin total ---------------------------------------------------------------

TEST_F(MissionCompleteTest, GatePassesAtTenUnspawnedEnemiesAndShowsTheNoticeAtEleven) {
    // Ten and eleven are the two sides of the limit: up to ten enemies still held back the gate
    // lets the player through, above that it shows the notice.
    for (int held : {10, 11}) {
        SCOPED_TRACE(held);
        // Each count gets its own world, so the second round meets a gate that has not yet
        // decided.
        World w(services.Make());
        SoloModeHandlerScript* spawner = nullptr;
        GameObject *next = nullptr, *notice = nullptr;
        MissionCompleteHandlerScript* completion = nullptr;
        w.Build([&] {
            GameObject& s = w.CreateObject("Spawner");
            // Kept inactive so that the spawner does not run and change the count; the gate only
            // needs to read it.
            s.SetActive(false);
            spawner = &s.AddComponent<SoloModeHandlerScript>();
            GameObject& o = w.CreateObject("MissionComplete");
            auto& gate = o.AddComponent<RankLevel>();
            completion = &o.AddComponent<MissionCompleteHandlerScript>();
            // Starts disabled, because letting the completion handler run is the gate's decision.
            completion->SetEnabled(false);
            next = &w.CreateObject("Next", &o);
            notice = &w.CreateObject("Notice", &o);
            next->SetActive(false);
            notice->SetActive(false);
            gate.Next = next;
            gate.Notice = notice;
            gate.Spawner = spawner;
        });
        // Set after the build and before the first tick, so the gate has to read the count when it
        // ticks.
        spawner->onHoldEnemies = held;
        w.TickFrames(1);
        EXPECT_EQ(notice->activeSelf(), held > 10);
        EXPECT_EQ(next->activeSelf(), held <= 10);
        EXPECT_EQ(completion->enabled(), held <= 10);
    }
}

// The label starts at the total less the bonus, 5400 - 1400 = 4000, and climbs back to the total.
TEST_F(MissionCompleteTest, CoinTotalCountsUpFromBeforeTheBonus) {
    profile().SetInt(keys::Coins, 5400);
    profile().SetInt(keys::AdditionalCoins, 1400);
    Text* label = nullptr;
    world.Build([&] {
        GameObject& o = world.CreateObject("Total");
        label = &o.AddComponent<Text>();
        auto& count = o.AddComponent<TextCounter>();
        count.isTotalCount = true;
        count.AdditionValue = 100;
        // The counter starts switched off, so the label stands at 4000 until the one second of
        // startcount is over; the check at 0.9 seconds falls just before that.
        count.SetEnabled(false);
        o.AddComponent<GametotalCoins>().startcount = 1.0f;
    });
    EXPECT_EQ(label->text, "4000");
    Seconds(0.9f);
    EXPECT_EQ(label->text, "4000");
    // At 2.4 seconds in all the count has ended, and it must stop on 5400 exactly.
    Seconds(1.5f);
    EXPECT_EQ(label->text, "5400");
}

}  // namespace
}  // namespace ft::test
