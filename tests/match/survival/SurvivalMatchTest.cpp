// Survival in the shipped "GamePlayLevelBased2" scene: the fighters-left displays and the rank,
// voice-overs by enemies left, the advert notices, the death screen while the game is frozen,
// and the self-hiding objects.
#include <algorithm>
#include <map>

#include "TestWorld.h"
#include "content/Scenes.h"
#include "content/ShippedSceneFixture.h"
#include "platform/engine/Audio.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "presentation/hud/UIManager.h"
#include "progression/ChosenLevel.h"
#include "progression/profile/ProfileKeys.h"
#include "services/ads/AdsManager.h"
#include "services/ads/DisableObject.h"

namespace ft::test {
namespace {

class SurvivalMatchTest : public WorldTest {
protected:
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    AdsManager* ads = nullptr;

    // As the level screen leaves the profile for a survival level; the ad service outlives scenes.
    void Enter(int levelIndex, bool withAds = true) {
        ChooseLevel(profile(), 2, levelIndex, 3);
        for (int g : {1, 2}) profile().SetInt(keys::Gun(g), 1);
        if (withAds)
            world.Build([&] {
                GameObject& o = world.CreateObject("AdService");
                ads = &o.AddComponent<AdsManager>();
                world.DontDestroyOnLoad(o);
            });
        content::RegisterScenes(world);
        world.LoadScene("GamePlayLevelBased2");
        Frames(2);
        gm = GameManager::instance.get();
        ui = UIManager::instance.get();
        ASSERT_TRUE(gm && ui);
    }

    std::vector<NpcHealth*> LiveSoldiers() const { return test::LiveSoldiers(world); }

    // The player's killing shot on one soldier.
    void Shoot(NpcHealth& h) {
        GameObject& player = *gm->activePlayer;
        const Vector3 from = player.transform().position();
        h.ApplyDamage(10000.0f, (h.transform().position() - from).normalized(), from, &player, true, false);
    }

    // Waits for the next soldiers to walk in (a moment on the field), then shoots them, one at a
    // time, until `kills` are down or none are left; returns false if nobody came.
    bool ShootUntil(int kills, const std::function<void()>& afterEachKill = {}) {
        if (!TickUntil([&] { return !LiveSoldiers().empty(); }, 30.0f)) return false;
        Seconds(1.5f);
        for (NpcHealth* h : LiveSoldiers()) {
            if (gm->totalKilledEnemies >= kills) break;
            Shoot(*h);
            if (afterEachKill) afterEachKill();
        }
        return true;
    }

    std::string TextOf(const char* name) const {
        GameObject* o = world.Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "(hidden)";
    }
    int Played(const std::string& clip) { return world.System<AudioMixer>().PlayedCount(clip); }
};

TEST_F(SurvivalMatchTest, LevelZeroFromFortyFightersToRankOne) {
    Enter(0);
    ASSERT_TRUE(gm->EnemyLeftCounter);
    EXPECT_EQ(gm->EnemyLeftCounter->text, "40");
    // The HUD boxes 3 s into the match, the briefing at 4 s.
    Seconds(2.9f);
    EXPECT_FALSE(IsShown(gm->TimerBox));
    EXPECT_FALSE(IsShown(gm->Dialouge));
    Seconds(0.2f);
    EXPECT_TRUE(IsShown(gm->TimerBox));
    EXPECT_TRUE(IsShown(gm->CountBox));
    EXPECT_FALSE(IsShown(gm->Dialouge));
    Seconds(1.0f);
    EXPECT_TRUE(IsShown(gm->Dialouge));
    gm->sequentialVOs.push_back({MakeClip("vo_23_left", 1.0f), 23});  // not a multiple of five

    std::map<std::string, int> voiceAtKill;  // clip -> kill count of the report that played it
    auto watch = [&] {
        for (const char* clip : {"vo_30_left", "vo_20_left", "vo_10_left", "vo_5_left", "vo_23_left"})
            if (Played(clip) > 0) voiceAtKill.emplace(clip, gm->totalKilledEnemies);
        if (gm->totalKilledEnemies == 10) {
            EXPECT_TRUE(IsShown(gm->EnemyLeftBadge));  // with the voice
        }
    };
    while (gm->totalKilledEnemies < 39) ASSERT_TRUE(ShootUntil(39, watch));
    TickUntil([&] { return IsShown(ui->WinDialouge); }, 30.0f);
    ASSERT_TRUE(IsShown(ui->WinDialouge));
    EXPECT_EQ(gm->totalKilledEnemies, 39);
    EXPECT_EQ(gm->EnemyLeftCounter->text, "1");
    EXPECT_EQ(gm->Ranktxt, 1);
    EXPECT_EQ(profile().GetInt(keys::Rank(1)), 1);
    EXPECT_EQ(profile().GetInt(keys::ShowRank), 1);
    const auto& ev = services.analytics->Events();
    EXPECT_TRUE(std::any_of(ev.begin(), ev.end(), [](auto& e) {
        return e.status == ProgressionStatus::Start && e.name == "Survival ModeLevel1Start";
    }));
    EXPECT_TRUE(std::any_of(ev.begin(), ev.end(), [](auto& e) {
        return e.status == ProgressionStatus::Complete && e.name == "SurvivalLevel1Complete";
    }));

    // A voice record plays on the report after the one that left its number standing.
    EXPECT_EQ(voiceAtKill["vo_30_left"], 10);
    EXPECT_EQ(voiceAtKill["vo_20_left"], 20);
    EXPECT_EQ(voiceAtKill["vo_10_left"], 30);
    EXPECT_EQ(voiceAtKill["vo_5_left"], 35);
    EXPECT_EQ(voiceAtKill.count("vo_23_left"), 0u);
    EXPECT_EQ(Played("vo_30_left"), 1);
}

TEST_F(SurvivalMatchTest, AdvertNoticesFollowTheTenthTwentiethAndThirtiethKillsOnly) {
    Enter(1);  // 49 enemies: the 40th kill comes too
    std::vector<int> killsWhenShown;
    std::map<int, double> killedAt;
    std::vector<double> shownAt;
    bool was = false;
    auto watch = [&] {
        const bool s = gm->AdsPanel->activeSelf();
        if (s && !was) {
            shownAt.push_back(world.time().time);
            killsWhenShown.push_back(gm->totalKilledEnemies);
        }
        was = s;
    };
    while (gm->totalKilledEnemies < 41 && world.time().unscaledTime < 900.0) {
        ASSERT_TRUE(TickUntil(
            [&] {
                watch();
                return !LiveSoldiers().empty();
            },
            30.0f));
        for (int f = 0; f < 90; ++f) {  // a moment on the field
            watch();
            Frames(1);
        }
        for (NpcHealth* h : LiveSoldiers()) {
            Shoot(*h);
            killedAt.emplace(gm->totalKilledEnemies, world.time().time);
        }
    }
    TickUntil(
        [&] {
            watch();
            return false;
        },
        12.0f);
    ASSERT_EQ(shownAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(shownAt[static_cast<size_t>(i)], killedAt[10 * (i + 1)] + 3.0, 0.05) << i;
    EXPECT_EQ(ads->interstitialsRequested, 3);
}

TEST_F(SurvivalMatchTest, DeathWithEightLeftStoresRankNineAndRunsTheDeathScreenWhileFrozen) {
    Enter(0);
    while (gm->totalKilledEnemies < 31) ASSERT_TRUE(ShootUntil(31));
    ASSERT_EQ(gm->AliveEnemies, 8);
    const int coins = profile().GetInt(keys::Coins);

    PlayerBody* body = gm->playerBody();
    ASSERT_NE(body, nullptr);
    body->ApplyDamage(1.0e6f);
    EXPECT_EQ(profile().GetInt(keys::Rank(1)), 9);
    EXPECT_EQ(profile().GetInt(keys::Coins), coins + 3500);  // eight left: the survival bonus
    Seconds(2.05f);
    ASSERT_TRUE(IsShown(ui->PlayerDiedScene));
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(gm->canvasMain->activeSelf());
    EXPECT_FALSE(gm->controlsCanvas->activeSelf());
    EXPECT_EQ(world.Find("EliminatedText"), nullptr);
    Seconds(1.55f);
    EXPECT_NE(world.Find("EliminatedText"), nullptr);
    EXPECT_EQ(TextOf("RankText"), "9");
    EXPECT_FALSE(IsShown(ui->LoseDialouge));
    Seconds(5.0f);
    EXPECT_TRUE(IsShown(ui->LoseDialouge));
    EXPECT_FALSE(IsShown(ui->PlayerDiedScene));
}

// Before the first kill the whole roster and the player are the fighters: a death then places
// the player last, not 0 (the controller wakes before its spawner is shown).
class SurvivalOpeningTest : public SurvivalMatchTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SurvivalOpeningTest, DeathBeforeTheFirstKillPlacesThePlayerLast) {
    const auto [level, fighters] = GetParam();
    Enter(level, false);
    const std::string n = std::to_string(fighters);
    EXPECT_EQ(gm->EnemyLeftCounter->text, n);
    EXPECT_EQ(gm->TotalEnemies->text, n);
    EXPECT_EQ(gm->Rank->text, n);
    EXPECT_EQ(gm->Ranktxt, fighters);
    gm->playerBody()->ApplyDamage(1.0e6f);
    EXPECT_EQ(profile().GetInt(keys::Rank(level + 1)), fighters);
    EXPECT_EQ(gm->Rank->text, n);
}

INSTANTIATE_TEST_SUITE_P(Levels, SurvivalOpeningTest, ::testing::Values(std::pair{0, 40}, std::pair{3, 70}, std::pair{9, 130}));

TEST_F(SurvivalMatchTest, AComputedPlacingOfZeroIsShownAndStoredAsOne) {
    Enter(0);
    gm->totalKilledEnemies = 40;  // one more report than the roster: 39 - 40 + 1 = 0
    gm->SetEnemyCounter();
    EXPECT_EQ(gm->Rank->text, "1");
    EXPECT_EQ(gm->Ranktxt, 1);
    gm->ShowRank();
    EXPECT_EQ(profile().GetInt(keys::Rank(1)), 1);
}

TEST_F(SurvivalMatchTest, SelfHidingObjectsAndTheAdvertCountdown) {
    Enter(0);
    // Plain: the badge hides itself 3 s after its latest showing.
    GameObject& badge = *gm->EnemyLeftBadge;
    Show(gm->EnemyLeftBadge);
    Seconds(2.0f);
    Hide(gm->EnemyLeftBadge);
    Show(gm->EnemyLeftBadge);
    Seconds(2.9f);
    EXPECT_TRUE(badge.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(badge.activeSelf());

    // Countdown: 4, 3, 2, 1, 0 from 2 s to 6 s, one advert per showing, ready again at 5.
    GameObject& notice = *gm->AdsPanel;
    auto* countdown = notice.GetComponent<DisableObject>();
    ASSERT_TRUE(countdown && countdown->countDown);
    for (int showing = 1; showing <= 2; ++showing) {
        Show(gm->AdsPanel);
        Seconds(2.05f);
        EXPECT_EQ(countdown->countDown->text, "4");
        Seconds(3.0f);
        EXPECT_EQ(countdown->countDown->text, "1");
        EXPECT_EQ(ads->interstitialsRequested, showing - 1);
        Seconds(1.0f);
        EXPECT_FALSE(notice.activeSelf());
        EXPECT_EQ(countdown->countDown->text, "5");
        EXPECT_EQ(ads->interstitialsRequested, showing);
        Seconds(3.0f);
        EXPECT_EQ(ads->interstitialsRequested, showing);
    }
}

TEST_F(SurvivalMatchTest, WithoutTheAdServiceTheCountdownStillHidesItself) {
    Enter(0, false);
    Show(gm->AdsPanel);
    Seconds(6.1f);
    EXPECT_FALSE(gm->AdsPanel->activeSelf());
}

}  // namespace
}  // namespace ft::test
