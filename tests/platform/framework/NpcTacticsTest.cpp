// Soldiers against the player in the shipped yard (walls, crates, sheds): what they see and do
// not see, how they answer fire, take cover, hunt, aim and keep apart.
#include <cmath>

#include "combat/SoldierFixture.h"
#include "content/MapLayouts.h"
#include "content/kit/Battlefield.h"
#include "match/MatchFixture.h"
#include "platform/engine/Physics.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/PlayerMover.h"

namespace ft::test {
namespace {

class NpcTacticsTest : public MatchTest {
protected:
    // The yard of the story missions, with the player standing at `playerAt`. Nobody's health
    // runs out during a test.
    void StartInYard(Vector3 playerAt, bool yard = true, content::BattlefieldOptions (*layout)() = content::WarZoneYard) {
        sceneOverride = [=](content::MissionSceneOptions& o) {
            if (yard) o.field = layout();
            o.field.playerSpawns = {playerAt};
            o.player.position = playerAt;
        };
        StartMatch(MatchMode::Tdm, [](GameManager& g) { g.playerHealth = g.maxPlayerHealth = 1e6f; });
        body->transform().SetPosition(playerAt);
        body->hitPoints = body->maximumHitPoints = 1e6f;
        gm->playerHealth = gm->maxPlayerHealth = 1e6f;
        Physics::SyncTransforms(world);
    }
    Soldier Enemy(Vector3 at, float yaw, float hitPoints = 1e6f) {
        return MakeSoldier(world, {"Enemy", at, false, hitPoints, yaw});
    }
    // A round from the player's gun into a soldier's chest.
    void PlayerShoots(const Soldier& s, float damage = 1.0f) {
        Vector3 from = body->transform().position() + Vector3::up() * 1.6f;
        s.body->ApplyDamage(damage, (s.root->transform().position() - from).normalized(), from, &body->gameObject(), true,
                            false);
    }
    bool Fired(const Soldier& s) const { return s.attack->bulletsLeft < 30 || s.attack->shotsFired > 0; }
    Vector3 PlayerEyes() const { return body->transform().position() + Vector3::up() * 1.6f; }
};

TEST_F(NpcTacticsTest, AHiddenSilentPlayerIsSearchedForWhereHeWasSeenNotWhereHeIs) {
    // Seen in the open north of the west shed, the player slips behind it and keeps quiet.
    const Vector3 seenAt{-28, 0, 26}, hidden{-34, 0, 1.5f};
    StartInYard(seenAt);
    Soldier s = Enemy({-34, 0, 40}, 180.0f);
    s.attack->bulletsLeft = s.attack->bulletsPerClip = 0;  // no shot of his own gives anything away
    s.attack->ammo = 0;
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 2.0f));
    body->transform().SetPosition(hidden);
    Physics::SyncTransforms(world);
    // Every half second: where he is, and whether he could see the player since the last sample.
    struct Sample {
        Vector3 at;
        bool saw;
    };
    std::vector<Sample> samples;
    bool saw = false;
    for (int f = 1; f <= 60 * 40; ++f) {
        Frames(1);
        saw = saw || s.brain->targetVisible;
        if (f % 30 == 0) {
            const Vector3 at = s.root->transform().position();
            samples.push_back({{at.x, 0, at.z}, saw});
            saw = false;
        }
    }
    // The last known place first: he gets there before he comes anywhere near the hidden player.
    size_t there = samples.size();
    for (size_t i = 0; i < samples.size() && there == samples.size(); ++i)
        if (Vector3::Distance(samples[i].at, seenAt) < 3.0f) there = i;
    ASSERT_LT(there, samples.size()) << "never searched where he was seen";
    for (size_t i = 0; i < there; ++i) EXPECT_GT(Vector3::Distance(samples[i].at, hidden), 10.0f);
    // From there on, for 20 s: no beeline at him unseen (4 s of walking that closes the distance
    // almost as fast as he walks), and no closer than the search round that place reaches.
    const size_t until = std::min(samples.size(), there + 40);
    for (size_t i = there; i < until; ++i) {
        if (!samples[i].saw) {
            EXPECT_GT(Vector3::Distance(samples[i].at, hidden), 8.0f) << 0.5f * static_cast<float>(i - there) << " s on";
        }
        if (i < there + 8) continue;
        float walked = 0;
        bool sawHim = false;
        for (size_t j = i - 7; j <= i; ++j) {
            walked += Vector3::Distance(samples[j].at, samples[j - 1].at);
            sawHim = sawHim || samples[j].saw;
        }
        const float closed = Vector3::Distance(samples[i - 8].at, hidden) - Vector3::Distance(samples[i].at, hidden);
        EXPECT_FALSE(!sawHim && closed > 8.0f && closed > 0.8f * walked)
            << "walked " << walked << " m straight at him, " << 0.5f * static_cast<float>(i - there) << " s on";
    }
}

TEST_F(NpcTacticsTest, WithNothingToGoOnSweepsOutOfItsEntryCornerAcrossTheField) {
    // China Town's north-west corner behind the temple wall, dense with cover: a sweep that only
    // looked at the nearest spots circled there for the whole match while the player waited.
    StartInYard({0, 0, -44}, true, content::ChinaTown);
    Soldier s = Enemy({-40, 0, 47}, 180.0f);
    Vector3 last = s.root->transform().position();
    float still = 0, longestStill = 0;
    const bool crossed = TickUntil(
        [&] {
            const Vector3 at = s.root->transform().position();
            still = Vector3::Distance(at, last) < 0.01f ? still + 1.0f / 60.0f : 0.0f;
            longestStill = std::max(longestStill, still);
            last = at;
            return s.brain->targetVisible || at.z < 0.0f;
        },
        90.0f);
    EXPECT_TRUE(crossed) << "still at " << last.x << ", " << last.z;
    EXPECT_LT(longestStill, 8.0f);
}

TEST_F(NpcTacticsTest, RunsFromAPlayersGrenadeThatLandsNearAndTheBlastMissesHim) {
    StartInYard({0, 0, -30});
    Soldier s = Enemy({0, 0, 8}, 0.0f);  // faces away from the player, towards where it lands
    std::vector<std::string> said;
    s.brain->onAction.push_back([&](NpcBrain&, const std::string& what) { said.push_back(what); });
    Seconds(0.5f);
    ASSERT_TRUE(EffectPool::instance);
    const Vector3 landed{0.5f, 0.1f, 11};
    GameObject* grenade = EffectPool::instance->Take(EffectPool::instance->IndexOf("GrenadeProjectile"), landed, {});
    ASSERT_NE(grenade, nullptr);
    const float full = s.health->hitPoints;
    Seconds(2.5f);  // the fuse and the blast
    EXPECT_TRUE(std::find(said.begin(), said.end(), "dodges a grenade") != said.end());
    EXPECT_EQ(s.health->hitPoints, full) << "caught by the blast at "
                                         << Vector3::Distance(s.root->transform().position(), landed) << " m";
}

TEST_F(NpcTacticsTest, GivesCoveringFireAtWhereThePlayerHidWhileAMateRunsFromAGrenade) {
    // Seen west of the east shed by two of a squad north of it, the player steps in behind it.
    StartInYard({20, 0, 4});
    Soldier a = Enemy({30, 0, 16}, 180.0f), b = Enemy({38, 0, 16}, 180.0f);
    ASSERT_TRUE(TickUntil([&] { return a.brain->targetVisible && b.brain->targetVisible; }, 2.0f));
    Seconds(5.0f);
    body->transform().SetPosition({34, 0, -2});
    Physics::SyncTransforms(world);
    Seconds(2.0f);  // out of sight longer than a glimpse is remembered
    ASSERT_FALSE(a.brain->targetVisible);
    std::vector<std::string> said;
    a.brain->onAction.push_back([&](NpcBrain&, const std::string& what) { said.push_back(what); });
    EffectPool::instance->Take(EffectPool::instance->IndexOf("GrenadeProjectile"),
                               b.root->transform().position() + Vector3{1.5f, 0.1f, 0}, {});
    // Rounds go out at the shed while the mate runs, with the player still out of sight.
    EXPECT_TRUE(TickUntil([&] { return a.attack->shotsFired > 0 && !a.brain->targetVisible; }, 2.0f));
    EXPECT_TRUE(std::find(said.begin(), said.end(), "gives covering fire") != said.end());
}

TEST_F(NpcTacticsTest, DoesNotSeeBehindItselfButTurnsAndFiresBackWithinASecondWhenShot) {
    StartInYard({0, 0, -12}, false);
    Soldier s = Enemy({0, 0, 0}, 0.0f);  // faces away from the player, 12 m behind him
    s.agent->speed = 0.0f;  // stands guard where he is
    Seconds(2.0f);
    EXPECT_FALSE(s.brain->targetVisible);
    EXPECT_FALSE(Fired(s));

    PlayerShoots(s);
    const float shotAt = static_cast<float>(world.time().time);
    ASSERT_TRUE(TickUntil([&] { return Fired(s); }, 1.0f));
    EXPECT_LE(static_cast<float>(world.time().time) - shotAt, 1.0f);
    EXPECT_TRUE(s.brain->targetIsPlayer());
}

TEST_F(NpcTacticsTest, SeesAPlayerInFrontAndFiresOnlyAfterItsReaction) {
    StartInYard({0, 0, -12}, false);
    Soldier s = Enemy({0, 0, 0}, 180.0f);
    s.brain->skill = 0.0f;
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 1.0f));
    const float seenAt = static_cast<float>(world.time().time);
    ASSERT_TRUE(TickUntil([&] { return Fired(s); }, 3.0f));
    EXPECT_GE(static_cast<float>(world.time().time) - seenAt, s.brain->reactionTime() - 0.3f);
}

TEST_F(NpcTacticsTest, UnderFireInTheOpenRunsToCoverThatHidesItFromThePlayer) {
    // Open ground between the player and a soldier who stands a few metres from two crates.
    StartInYard({0, 0, -18});
    Soldier s = Enemy({0, 0, 8}, 180.0f);
    std::vector<std::string> said;
    s.brain->onAction.push_back([&](NpcBrain&, const std::string& what) { said.push_back(what); });
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 2.0f));
    float next = 0;
    bool hidden = false;
    TickUntil(
        [&] {
            if (world.time().time >= next) {
                PlayerShoots(s);
                next = static_cast<float>(world.time().time) + 0.4f;
            }
            if (s.brain->mode != NpcBrain::Mode::Cover || !s.brain->claimsSpot()) return false;
            const Vector3 spot = s.brain->claimedSpot();
            if (Vector3::Distance(s.root->transform().position(), spot) > 1.0f) return false;
            // From where he crouches the crate stands between him and the player's eyes.
            const Vector3 low = spot + Vector3::up() * (1.6f - s.brain->crouchDrop);
            const int solids = layers::kDefaultRayMask & ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer));
            hidden = Physics::Linecast(world, PlayerEyes(), low, solids);
            return true;
        },
        8.0f);
    EXPECT_EQ(s.brain->mode, NpcBrain::Mode::Cover);
    EXPECT_TRUE(hidden);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "takes cover");
}

TEST_F(NpcTacticsTest, MissesMoreAtFortyMetresThanAtTen) {
    auto hitRate = [&](float range) {
        Soldier s = Enemy({0, 0, range}, 180.0f);
        s.agent->speed = 0.0f;  // stands and fires
        s.attack->bulletsPerClip = s.attack->ammoToReload = 1000;
        s.attack->bulletsLeft = 1000;
        int hits = 0;
        float last = body->hitPoints;
        for (int f = 0; f < 60 * 25; ++f) {
            Frames(1);
            if (body->hitPoints < last) ++hits;
            last = body->hitPoints;
        }
        const int shots = 1000 - s.attack->bulletsLeft;
        world.Destroy(s.root);
        Frames(1);
        EXPECT_GT(shots, 40) << "at " << range << " m";
        return shots > 0 ? static_cast<float>(hits) / static_cast<float>(shots) : 0.0f;
    };
    StartInYard({0, 0, 0}, false);
    const float near = hitRate(10.0f), far = hitRate(40.0f);
    EXPECT_GT(near, far + 0.15f) << "hit rate " << near << " at 10 m, " << far << " at 40 m";
    EXPECT_GT(far, 0.02f);  // still a threat at range
}

TEST_F(NpcTacticsTest, AimsAtACrouchingPlayersBodyNotHisFeet) {
    StartInYard({0, 0, 0}, false);
    Soldier s = Enemy({0, 0, 15}, 180.0f);
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 2.0f));
    scene.player.mover->crouched = true;
    Seconds(3.0f);  // a still target: the aim settles
    ASSERT_TRUE(s.brain->targetVisible);
    EXPECT_GT(s.brain->lastVisibleTargetPosition.y, 0.35f);
}

TEST_F(NpcTacticsTest, SquadMatesNeverStandWithinHalfAMetre) {
    StartInYard({0, 0, -40});
    std::vector<Soldier> squad = {Enemy({-2, 0, 20}, 180.0f), Enemy({0, 0, 21}, 180.0f), Enemy({2, 0, 20}, 180.0f)};
    float closest = 1e6f;
    int shooting = 0;
    for (int f = 0; f < 60 * 30; ++f) {
        Frames(1);
        for (size_t i = 0; i < squad.size(); ++i)
            for (size_t j = i + 1; j < squad.size(); ++j) {
                Vector3 a = squad[i].root->transform().position(), b = squad[j].root->transform().position();
                a.y = b.y = 0;
                closest = std::min(closest, Vector3::Distance(a, b));
            }
    }
    for (const Soldier& s : squad) shooting += Fired(s);
    EXPECT_GE(closest, 0.5f);
    EXPECT_GE(shooting, 2);  // they did fight meanwhile
}

TEST_F(NpcTacticsTest, SideStepsInTheOpenSlowerThanItRuns) {
    StartInYard({0, 0, 0}, false);
    Soldier s = Enemy({0, 0, 15}, 180.0f);
    const float run = s.agent->speed;
    float fastest = 0;
    Vector3 last = s.root->transform().position();
    for (int f = 0; f < 60 * 8; ++f) {
        Frames(1);
        const Vector3 now = s.root->transform().position();
        if (s.brain->mode == NpcBrain::Mode::Fight && !s.attack->reloading)
            fastest = std::max(fastest, Vector3::Distance({now.x, 0, now.z}, {last.x, 0, last.z}) / kFrame);
        last = now;
    }
    EXPECT_GT(fastest, 0.3f);  // it did step aside
    EXPECT_LT(fastest, 0.7f * run);
}

TEST_F(NpcTacticsTest, FireComesInBurstsWithPauses) {
    StartInYard({0, 0, 0}, false);
    Soldier s = Enemy({0, 0, 15}, 180.0f);
    s.agent->speed = 0.0f;
    ASSERT_TRUE(TickUntil([&] { return Fired(s); }, 3.0f));
    // Gaps between rounds: within a burst the gun's own interval; between bursts far longer.
    int rounds = s.attack->bulletsLeft, pauses = 0;
    float quiet = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        Frames(1);
        if (s.attack->bulletsLeft != rounds) {
            if (quiet > 0.3f) ++pauses;
            quiet = 0;
            rounds = s.attack->bulletsLeft;
        } else {
            quiet += kFrame;
        }
    }
    EXPECT_GE(pauses, 3);
}

TEST_F(NpcTacticsTest, HearsGunfireAndTurnsToIt) {
    StartInYard({0, 0, -20}, false);
    Soldier s = Enemy({0, 0, 0}, 0.0f);  // back to the player, on guard
    s.agent->speed = 0.0f;
    Seconds(1.0f);
    ASSERT_FALSE(s.brain->targetVisible);
    NpcSenses::Report(world, PlayerEyes(), kGunfireHeard, side::kPlayer, &body->gameObject());
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 2.0f));
    // Too far off to hear: a soldier 80 m away keeps his back turned.
    Soldier far = Enemy({60, 0, 60}, 0.0f);
    far.agent->speed = 0.0f;
    Seconds(0.5f);
    NpcSenses::Report(world, PlayerEyes(), kGunfireHeard, side::kPlayer, &body->gameObject());
    Seconds(1.0f);
    EXPECT_FALSE(far.brain->targetVisible);
}

TEST_F(NpcTacticsTest, LobsAGrenadeAtAPlayerWhoStaysDownBehindACrate) {
    // The player stands behind the crate nearest his side of the yard, then ducks behind it.
    StartInYard({0, 0, -25.5f});
    Soldier s = Enemy({0, 0, -8}, 180.0f);
    s.agent->speed = 0.0f;  // he keeps his ground: only the grenade can reach the player
    ASSERT_TRUE(TickUntil([&] { return s.brain->targetVisible; }, 2.0f));
    std::vector<std::string> said;
    s.brain->onAction.push_back([&](NpcBrain&, const std::string& what) { said.push_back(what); });
    scene.player.mover->crouched = true;
    const float health = body->hitPoints;
    ASSERT_TRUE(TickUntil([&] { return !said.empty() && said.back() == "throws a grenade"; }, 10.0f));
    EXPECT_FALSE(s.brain->targetVisible);
    // It lands near enough to hurt him when it goes off.
    Seconds(3.0f);
    EXPECT_LT(body->hitPoints, health);
}

TEST_F(NpcTacticsTest, OneMatePinsThePlayerDownWhileAnotherGoesRoundTheSide) {
    // The player south-west of the east shed; the squad north of it, the shed hiding the way round its east side.
    StartInYard({27, 0, -6});
    std::vector<Soldier> squad = {Enemy({24, 0, 24}, 180.0f), Enemy({29, 0, 25}, 180.0f)};
    for (Soldier& m : squad) m.brain->skill = 1.0f;  // always willing
    std::vector<std::string> said;
    for (Soldier& m : squad) m.brain->onAction.push_back([&](NpcBrain&, const std::string& what) { said.push_back(what); });
    ASSERT_TRUE(TickUntil([&] { return std::find(said.begin(), said.end(), "flanks") != said.end(); }, 20.0f));
    int flanking = 0;
    for (Soldier& m : squad)
        if (m.brain->mode == NpcBrain::Mode::Flank) {
            ++flanking;
            EXPECT_GT(m.agent->destination().x, 31.0f) << "round the open west side, not behind the shed";
        }
    EXPECT_EQ(flanking, 1);
}

}  // namespace
}  // namespace ft::test
