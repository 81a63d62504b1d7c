// Team deathmatch in the shipped "TDM" scene: the decision, the reward, the fade, the winners'
// dance and the result panels; the player's respawn; and a whole match fought by the squads.
#include <algorithm>
#include <map>

#include "TestWorld.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/Scenes.h"
#include "match/GameManager.h"
#include "match/deathmatch/TDMResult.h"
#include "platform/engine/Audio.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "progression/economy/Economy.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

// Each test goes through Enter first, which resets the profile, loads the scene and refills gm,
// body, enemies and allies, so those pointers belong to the latest load and Kill cannot be used
// before it. The tests about the result set the scores just short of the target and let real
// deaths through Kill supply the last points, so the decision is reached by the damage path and
// not by a direct call. Time is then stepped in slices that look just before and just after an
// expected moment. The outcome is read back from the coins, the recorded analytics events and
// which objects are shown.
class TdmMatchTest : public WorldTest {
protected:
    GameManager* gm = nullptr;
    PlayerBody* body = nullptr;
    SquadSpawner* enemies = nullptr;
    SquadSpawner* allies = nullptr;

    // As the level screen and the gun store leave the profile, then the scene loads.
    void Enter(int difficulty) {
        // These keys must be written before the load below, because the values are meant to be
        // found by the scene as it starts. Coins go back to 100 on every call, so a test that
        // enters several times can expect the same starting balance each time.
        ProfileStore& p = profile();
        p.SetInt(keys::DifficulltyLevel, difficulty);
        p.SetInt(keys::GameSceneNo, 7);
        p.SetInt(keys::CurrentGun, 3);
        for (int g : {1, 2, 3}) p.SetInt(keys::Gun(g), 1);
        p.SetInt(keys::haveGrenade, 3);
        p.SetInt(keys::Coins, 100);
        // A test may enter more than once in the same world, so the scenes are registered only
        // when "TDM" is not there yet.
        if (!world.scenes().Find("TDM")) content::RegisterScenes(world);
        world.LoadScene("TDM");
        // The manager is looked up only after two frames have run in the new scene; pointers kept
        // from an earlier Enter are replaced here.
        Frames(2);
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
        body = gm->playerBody();
        enemies = gm->nPCSpawnerEnemy.get();
        allies = gm->nPCSpawnerFriend.get();
        ASSERT_TRUE(body && enemies && allies);
    }

    // A soldier of the squad, shot dead: by the player, or by the other side.
    void Kill(SquadSpawner& squad, bool byPlayer) {
        // The squad makes a fresh member for each kill, so the test does not depend on who happens
        // to be on the field.
        GameObject* s = squad.SpawnMember();
        ASSERT_NE(s, nullptr);
        auto* h = s->GetComponent<NpcHealth>();
        const Vector3 from = body->transform().position();
        // The player's object is passed as the source in both cases, so byPlayer alone tells a
        // player's kill from one by the other side.
        h->ApplyDamage(10000.0f, (s->transform().position() - from).normalized(), from, &body->gameObject(), byPlayer, false);
    }

    // Counts since the log was last cleared, so a test that plays several matches has to clear it
    // between them.
    int EventCount(const std::string& name) const {
        const auto& ev = services.analytics->Events();
        return static_cast<int>(std::count_if(ev.begin(), ev.end(), [&](auto& e) { return e.name == name; }));
    }

    static int ShownCount(const std::vector<Ref<GameObject>>& group) {
        return static_cast<int>(std::count_if(group.begin(), group.end(), [](auto& o) { return IsShown(o); }));
    }
};

TEST_F(TdmMatchTest, AWinPaysTheDifficultysRewardOnce) {
    struct Case {
        int difficulty;
        int target;
        int prize;
        const char* event;
    };
    // In the easy case the score starts at 50 - 12 = 38 and twelve kills at one point each bring
    // it to exactly 50.
    for (Case c : {Case{0, 50, 3000, "TDM Easy Win"}, Case{1, 60, 5000, "TDM Medium Win"}, Case{2, 70, 8000, "TDM Hard Win"}}) {
        SCOPED_TRACE(c.event);
        services.analytics->Clear();  // each case enters the scene afresh
        Enter(c.difficulty);
        EXPECT_EQ(gm->TargetScore, c.target);
        gm->playerPoints = c.target - 12;
        for (int i = 0; i < 12; ++i) Kill(*enemies, true);
        EXPECT_TRUE(gm->tdmDecided());
        // The label is the same in all three cases although the final scores are 50, 60 and 70: it
        // follows the twelve kills, at 100 apiece, and not the points.
        EXPECT_EQ(gm->rewardTextTDMWin->text, "1200");
        EXPECT_EQ(gm->TDMReward->text, "Reward: " + std::to_string(c.prize));
        EXPECT_EQ(profile().GetInt(keys::Coins), 100 + c.prize);  // the prize; the kills are its score
        EXPECT_TRUE(enemies->pauseSpawning);
        EXPECT_FALSE(body->crosshairEnabled);
        // Later kills and deaths change nothing: the match is decided once.
        Kill(*enemies, true);
        Kill(*allies, false);
        // Damage far beyond any health total must leave the player alive, since a death now could
        // still add a point or start a respawn.
        body->ApplyDamage(1.0e6f);
        EXPECT_FALSE(body->dead);
        EXPECT_EQ(profile().GetInt(keys::Coins), 100 + c.prize);
        EXPECT_EQ(EventCount(c.event), 1);
        EXPECT_FALSE(IsShown(gm->TDM_EnemyWinTeam));
    }
}

TEST_F(TdmMatchTest, WinTimelineFadeDanceBandPanel) {
    Enter(2);
    // One short of the hard target of 70, so a single kill decides the match and starts the clock
    // for every step below.
    gm->playerPoints = 69;
    Kill(*enemies, true);
    ASSERT_TRUE(gm->tdmDecided());
    auto* dance = gm->TDM_PlayerWinTeam->GetComponent<TDMResult>();
    ASSERT_NE(dance, nullptr);
    EXPECT_TRUE(IsShown(gm->fades));
    // No frame has run since the kill, so the tagged objects must already be gone when the
    // deciding call returns.
    EXPECT_TRUE(world.FindGameObjectsWithTag("Flesh").empty());

    // The two looks, at 1.25 s and 1.35 s, pin the end of the fade to a tenth of a second.
    Seconds(1.25f);
    EXPECT_TRUE(IsShown(gm->fades));
    Seconds(0.1f);
    EXPECT_FALSE(IsShown(gm->fades));
    Seconds(1.55f);  // 2.9 s
    EXPECT_FALSE(IsShown(gm->TDM_PlayerWinTeam));
    Seconds(0.2f);  // 3.1 s: the winners dance, the battle is off screen
    ASSERT_TRUE(IsShown(gm->TDM_PlayerWinTeam));
    // Either troupe may have been picked, so only the sum is fixed: 4 + 0 or 0 + 4.
    EXPECT_EQ(ShownCount(dance->salsaDancers) + ShownCount(dance->HipHopDancers), 4);
    EXPECT_FALSE(gm->canvasMain->activeSelf());
    EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_FALSE(enemies->gameObject().activeSelf());

    // The dance began between 2.9 s and 3.1 s and the panel is due between 12.8 s and 13.2 s, so
    // the dance holds the screen for about ten seconds.
    Seconds(9.7f);  // 12.8 s
    EXPECT_FALSE(IsShown(gm->TDM_WinPanel));
    Seconds(0.4f);  // 13.2 s
    ASSERT_TRUE(IsShown(gm->TDM_WinPanel));
    EXPECT_FALSE(IsShown(gm->TDM_PlayerWinTeam));
    // The score is the 69 set by hand plus one, while the kill count is 1 because setting the
    // points does not touch it.
    EXPECT_EQ(gm->myScore->text, "70");
    EXPECT_EQ(gm->myKills->text, "1");
    EXPECT_EQ(gm->myDeathsText->text, "0");
    EXPECT_EQ(gm->opponentScore->text, "0");
    EXPECT_FALSE(IsShown(gm->TDM_LosePanel));

    // Continue: the team-deathmatch quit pays its coins and takes the player home.
    const int coins = profile().GetInt(keys::Coins);
    GameObject* next = world.Find("Continue");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->GetComponent<Button>()->Press());
    // The finish bonus comes on top of the prize already in the balance; index 2 is the difficulty
    // passed to Enter.
    EXPECT_EQ(profile().GetInt(keys::Coins), coins + economy::kDeathmatch[2].finishBonus);
    ASSERT_TRUE(TickUntil([&] { return world.activeScene().name == "MainMenu"; }, 20.0f));
}

TEST_F(TdmMatchTest, ALossPaysNothingAndItsPanelComesFiveRealSecondsLater) {
    Enter(0);
    gm->playerPoints = 30;
    gm->headshots = 7;
    // Points, headshots and kills get different values so that a label reading the wrong counter
    // shows up.
    gm->playerKillsCount = 9;
    gm->enemyPoints = 49;
    Kill(*allies, false);  // an ally falls: the enemy team's 50th point
    ASSERT_TRUE(gm->tdmDecided());
    // 30 points plus 7 headshots make 37; the 9 kills are not part of it.
    EXPECT_EQ(gm->rewardTextTDMLose->text, "37");
    EXPECT_EQ(profile().GetInt(keys::Coins), 100);
    EXPECT_EQ(EventCount("TDM Easy Lose"), 1);
    EXPECT_TRUE(IsShown(gm->TDM_EnemyWinTeam));

    // With game time stopped, a wait on scaled time would never finish, so the panel arriving
    // between 4.9 s and 5.1 s proves the delay runs on real time.
    world.time().timeScale = 0.0f;  // the dance counts real time
    Seconds(4.9f);
    EXPECT_FALSE(IsShown(gm->TDM_LosePanel));
    Seconds(0.2f);
    ASSERT_TRUE(IsShown(gm->TDM_LosePanel));
    EXPECT_FALSE(IsShown(gm->TDM_EnemyWinTeam));
    EXPECT_EQ(gm->myScoreLosePanel->text, "30");
    EXPECT_EQ(gm->opponentScoreLosePanel->text, "50");
    EXPECT_EQ(gm->myKillsLosePanel->text, "9");
    EXPECT_EQ(gm->myDeathsTextLosePanel->text, "0");
    EXPECT_FALSE(IsShown(gm->TDM_WinPanel));

    // Its Continue takes the player home with nothing paid: the entry fee was the stake.
    GameObject* next = gm->TDM_LosePanel->FindChild("Continue");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->GetComponent<Button>()->Press());
    EXPECT_EQ(profile().GetInt(keys::Coins), 100);
    ASSERT_TRUE(TickUntil([&] { return world.activeScene().name == "MainMenu"; }, 20.0f));
}

TEST_F(TdmMatchTest, EachShowingDancesExactlyOneTroupeEitherAboutHalfTheTime) {
    Enter(0);
    auto* dance = gm->TDM_PlayerWinTeam->GetComponent<TDMResult>();
    ASSERT_NE(dance, nullptr);
    const int showings = 200;
    int hipHop = 0;
    for (int i = 0; i < showings; ++i) {
        // Dancers left on from the previous showing would be counted again, so both troupes are
        // cleared before the parent is shown.
        for (auto* group : {&dance->salsaDancers, &dance->HipHopDancers})
            for (auto& d : *group) Hide(d);
        Show(gm->TDM_PlayerWinTeam);
        const int salsa = ShownCount(dance->salsaDancers), hip = ShownCount(dance->HipHopDancers);
        ASSERT_TRUE((salsa == 4 && hip == 0) || (salsa == 0 && hip == 4)) << salsa << " " << hip;
        // The comparison adds 1 for a hip-hop showing and 0 for a salsa one.
        hipHop += hip == 4;
        Hide(gm->TDM_PlayerWinTeam);
    }
    // A fair pick over 200 showings averages 100 with a standard deviation of about 7, so the
    // accepted range of 71 to 129 is some four deviations wide on each side and a chance failure
    // is very rare.
    EXPECT_GT(hipHop, 70);
    EXPECT_LT(hipHop, 130);
}

TEST_F(TdmMatchTest, RespawnOnMediumRestoresHealthGrenadesAndGuns) {
    Enter(1);
    PlayerWeapons& weapons = *gm->playerWeapons;
    // Slot 20 is used below as the first one the refill must leave alone, so the list needs at
    // least 21 entries.
    ASSERT_GE(weapons.weaponOrder.size(), 21u);
    GunUnit* chosen = weapons.UnitAt(3);
    GunUnit* backup = weapons.UnitAt(1);
    GunUnit* beyond = weapons.UnitAt(20);
    ASSERT_TRUE(chosen && backup && beyond);
    chosen->haveWeapon = backup->haveWeapon = false;  // thrown down with the body
    weapons.deadDropped = true;
    weapons.GrenadeUnitAt(0)->ammo = 0;
    // Seven lies outside the refill range of 50 to 59, so any write to this gun would be noticed.
    beyond->ammo = 7;
    // Taken as a baseline because the sound may already have played; only the difference is
    // checked.
    const int respawnSounds = world.System<AudioMixer>().PlayedCount("respawn");

    GameObject* killer = enemies->SpawnMember();
    body->ApplyDamage(5000.0f, killer);
    EXPECT_TRUE(body->dead);
    EXPECT_TRUE(IsShown(body->killCam));
    EXPECT_EQ(gm->enemyPoints, 0);  // the kill camera first, then the point and the fade
    // The extra 0.05 s steps just past the end of the kill camera, when the enemy's point and the
    // player's death are booked together.
    Seconds(body->killCamTime + 0.05f);
    EXPECT_EQ(gm->enemyPoints, 1);
    EXPECT_EQ(gm->playerDeathsCount, 1);
    EXPECT_TRUE(IsShown(body->fadeObj));

    ASSERT_TRUE(TickUntil([&] { return !body->dead; }, 10.0f));
    EXPECT_TRUE(log().Contains("Film"));
    EXPECT_FLOAT_EQ(body->hitPoints, 2000.0f);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, 2000.0f);
    EXPECT_FLOAT_EQ(gm->playerHealth, 2000.0f);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 2000.0f);
    // The ammo was emptied above, so the 3 must come from the respawn; it equals the grenade count
    // Enter saved in the profile.
    EXPECT_EQ(weapons.GrenadeUnitAt(0)->ammo, 3);
    EXPECT_TRUE(chosen->haveWeapon);
    EXPECT_TRUE(backup->haveWeapon);
    EXPECT_FALSE(weapons.deadDropped);
    // Slots 0 to 19 are refilled, each to some value from 50 to 59, and empty slots are skipped;
    // slot 20 keeps its 7.
    for (int i = 0; i < 20; ++i)
        if (GunUnit* u = weapons.UnitAt(i)) {
            EXPECT_TRUE(u->ammo >= 50 && u->ammo <= 59) << i << ": " << u->ammo;
        }
    EXPECT_EQ(beyond->ammo, 7);
    EXPECT_EQ(world.System<AudioMixer>().PlayedCount("respawn"), respawnSounds + 1);
    const Vector3 at = body->transform().position();
    // The spawn point is not fixed, so standing within a centimetre of any one of them is enough.
    EXPECT_TRUE(std::any_of(gm->playerSpawnPointsTDM.begin(), gm->playerSpawnPointsTDM.end(),
                            [&](auto& p) { return Vector3::Distance(p->transform().position(), at) < 0.01f; }));

    // The player is alive again while the fade still covers the screen; it clears within the next
    // 1.1 s.
    EXPECT_TRUE(IsShown(body->fadeObj));
    Seconds(1.1f);
    EXPECT_FALSE(IsShown(body->fadeObj));
}

TEST_F(TdmMatchTest, RespawnSoundWithFewerThanTwentyWeaponsChangesOnlyThose) {
    Enter(0);
    PlayerWeapons& weapons = *gm->playerWeapons;
    // Fetched before the list is cut, because slot 5 can no longer be reached through it
    // afterwards.
    GunUnit* dropped = weapons.UnitAt(5);
    ASSERT_NE(dropped, nullptr);
    dropped->ammo = 7;
    // Leaves slots 0 to 4, so a refill that assumed twenty entries would run past the end.
    weapons.weaponOrder.resize(5);
    gm->RespawnSound();
    for (int i = 0; i < 5; ++i)
        if (GunUnit* u = weapons.UnitAt(i)) {
            EXPECT_TRUE(u->ammo >= 50 && u->ammo <= 59) << i;
        }
    EXPECT_EQ(dropped->ammo, 7);
}

TEST_F(TdmMatchTest, BothSidesFieldSquadsOfAFewSoldiers) {
    Enter(1);
    // Squads are judged only once both sides are at full strength, since a half-filled side could
    // show too few of them.
    ASSERT_TRUE(TickUntil(
        [&] { return enemies->spawnedMembers == enemies->maxMembers && allies->spawnedMembers == allies->maxMembers; }, 60.0f));
    // For each side, maps a squad id to its number of soldiers; index 0 is the enemies and 1 the
    // allies.
    std::map<int, int> members[2];
    for (int side = 0; side < 2; ++side)
        for (auto& m : (side == 0 ? enemies : allies)->members) {
            auto* brain = m ? m->GetComponent<NpcBrain>() : nullptr;
            ASSERT_TRUE(brain);
            EXPECT_GE(brain->squadId, 0);
            ++members[side][brain->squadId];
        }
    for (int side = 0; side < 2; ++side) {
        EXPECT_GE(members[side].size(), 2u) << "one squad for the whole side";
        for (auto [id, n] : members[side]) {
            EXPECT_LE(n, 3) << id;
            // With two sides, 1 - side is the other one, so each id is looked up among the
            // opponents, where it must not occur.
            EXPECT_FALSE(members[1 - side].contains(id)) << "a squad on both sides";
        }
    }
}

// No one steers the player: the squads fight it out in the yard, the player among them.
TEST_F(TdmMatchTest, SquadsFightUntilATeamReachesTheTarget) {
    Enter(0);
    // The limit is 2400 seconds of simulated time; the loop ends as soon as either result panel is
    // up.
    bool ended = TickUntil([&] { return IsShown(gm->TDM_WinPanel) || IsShown(gm->TDM_LosePanel); }, 2400.0f);
    ASSERT_TRUE(ended) << "points " << gm->playerPoints << " - " << gm->enemyPoints;
    const bool won = IsShown(gm->TDM_WinPanel);
    // The two flags must differ, so exactly one panel is showing.
    EXPECT_NE(won, IsShown(gm->TDM_LosePanel));
    // Whichever side won must have reached the easy target of 50.
    EXPECT_GE(won ? gm->playerPoints : gm->enemyPoints, 50);
    EXPECT_GT(gm->playerPoints, 0);  // enemies fell to the allies
    EXPECT_GT(gm->enemyPoints, 0);
    EXPECT_EQ(EventCount("TDM Easy Win") + EventCount("TDM Easy Lose"), 1);
}

}  // namespace
}  // namespace ft::test
