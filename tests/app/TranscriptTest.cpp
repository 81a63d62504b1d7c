// The program's transcript of a mission reports what happened in the world: a grenade thrown,
// where it went off and whom it hurt; health that stops at 0; a clock that stops at the decision.
#include "app/Transcript.h"

#include <cstdio>
#include <string>

#include "TestWorld.h"
#include "combat/explosives/EnemyGrenadeExplode.h"
#include "combat/explosives/ExplosiveObject.h"
#include "combat/weapons/PlayerWeapons.h"
#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/framework/EffectPool.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class TranscriptTest : public WorldTest {
protected:
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    std::unique_ptr<app::Transcript> transcript;
    GameManager* gm = nullptr;

    ~TranscriptTest() override {
        if (out) std::fclose(out);
        std::free(buffer);
    }
    void Enter() {
        profile().SetInt(keys::SelectedLevelID, 0);
        content::RegisterScenes(world);
        world.LoadScene("GamePlayLevelBased");
        transcript = std::make_unique<app::Transcript>(world, out, false);
        Play(2);
        gm = GameManager::instance.get();
        ASSERT_TRUE(gm);
        gm->DeactiveMissionDialog();
    }
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.Tick(kFrame);
            transcript->AfterFrame();
        }
    }
    std::string Text() {
        std::fflush(out);
        return std::string(buffer, size);
    }
};

TEST_F(TranscriptTest, AThrowAndEachBlastAreReportedWithWhomTheyHurt) {
    Enter();
    ASSERT_NO_FATAL_FAILURE();
    gm->playerBody()->invulnerable = true;
    Play(60 * 30);  // the first wave is in
    NpcHealth* soldier = nullptr;
    for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>())
        if (!h->dead) soldier = h;
    ASSERT_TRUE(soldier);
    EXPECT_EQ(Text().find("thrown"), std::string::npos);  // nothing thrown yet, nothing said

    // The player's throwable lobs a grenade from the player's view.
    GunUnit* throwable = gm->playerWeapons->GrenadeUnitAt(0);
    ASSERT_TRUE(throwable);
    gm->StartRoutine(throwable->Throw());
    Play(60 * 4);
    std::string text = Text();
    EXPECT_NE(text.find("grenade thrown from ("), std::string::npos) << text;
    EXPECT_NE(text.find("grenade goes off at ("), std::string::npos) << text;

    // A soldier stands by a barrel that a stray round sets off.
    GameObject* barrel = world.Find("ExplosiveBarrel1");
    ASSERT_TRUE(barrel);
    auto* agent = soldier->GetComponent<NavMeshAgent>();
    agent->Warp(barrel->transform().position() + Vector3{1.5f, -0.6f, 0});
    agent->isStopped = true;
    soldier->GetComponent<NpcBrain>()->SetEnabled(false);
    barrel->GetComponent<ExplosiveObject>()->ApplyDamage(100.0f);
    Play(60 * 2);
    text = Text();
    const size_t blast = text.find("ExplosiveBarrel1 goes off at (");
    ASSERT_NE(blast, std::string::npos) << text;
    EXPECT_EQ(text.find("hurts Rifleman(Clone) #", blast), text.find(": hurts", blast) + 2) << text.substr(blast);

    // A kill by the player's grenade is told as one, not as a kill with the gun in hand.
    NpcHealth* next = nullptr;
    for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>())
        if (!h->dead && h->hitPoints > 0) next = h;
    ASSERT_TRUE(next);
    next->GetComponent<NpcBrain>()->SetEnabled(false);
    next->GetComponent<NavMeshAgent>()->isStopped = true;
    next->hitPoints = 1.0f;
    ASSERT_TRUE(EffectPool::instance->Take(throwable->grenadePool, next->transform().position() + Vector3{0.8f, 0.3f, 0},
                                           Quaternion::identity()));
    Play(60 * 4);
    text = Text();
    EXPECT_NE(text.find(" with grenade"), std::string::npos) << text;
    EXPECT_EQ(text.find(" with " + gm->playerWeapons->CurrentGunUnitComponent->gameObject().name), std::string::npos) << text;

    // The enemy's grenades are told too, with whether the player was caught in the blast.
    GameObject& enemyGrenade = world.CreateObject("Grenade");
    enemyGrenade.transform().SetPosition(gm->playerBody()->transform().position() + Vector3{2, 0, 0});
    enemyGrenade.AddComponent<EnemyGrenadeExplode>();
    Play(60 * 3);
    EXPECT_NE(Text().find("enemy grenade goes off at ("), std::string::npos) << Text();
    EXPECT_NE(Text().find("the player is caught in it"), std::string::npos) << Text();
}

TEST_F(TranscriptTest, HealthStopsAtZeroAndTheClockAtTheDecision) {
    Enter();
    ASSERT_NO_FATAL_FAILURE();
    Play(60 * 5);
    gm->playerBody()->ApplyDamage(1e6f);  // far more than is left
    Play(60 * 40);
    const std::string text = Text();
    EXPECT_NE(text.find("health 0 of"), std::string::npos) << text;
    EXPECT_EQ(text.find("health -"), std::string::npos) << text;
    // The clock shown at the loss stays on the HUD lines after it.
    const size_t lost = text.find("hit taken");
    ASSERT_NE(lost, std::string::npos);
    std::string clock;
    for (size_t at = text.find("timer ", lost); at != std::string::npos; at = text.find("timer ", at + 1)) {
        const std::string shown = text.substr(at, 11);
        if (clock.empty()) clock = shown;
        EXPECT_EQ(shown, clock);
    }
}

}  // namespace
}  // namespace ft::test
