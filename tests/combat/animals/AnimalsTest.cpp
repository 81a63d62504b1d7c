// The yard's animals and a dormant soldier, in the shipped mission.
#include "combat/ShippedMissionFixture.h"
#include "combat/animals/AnimalCharacterDamage.h"
#include "combat/animals/MyAnimalController.h"
#include "combat/soldiers/AIScriptsController.h"
#include "combat/soldiers/LocationDamage.h"
#include "combat/soldiers/NPCAttack.h"
#include "content/SceneKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Rigidbody.h"
#include "platform/framework/NpcBrain.h"

namespace ft::test {
namespace {

class AnimalsTest : public ShippedMissionTest {
protected:
    MyAnimalController* Animal(const std::string& name) {
        GameObject* o = world.Find(name);
        return o ? o->GetComponent<MyAnimalController>() : nullptr;
    }
    int Played(const std::string& clip) { return world.System<AudioMixer>().PlayedCount(clip); }
};

TEST_F(AnimalsTest, AWanderingGoatNeverPicksTheSameWaypointTwiceInARow) {
    OpenLevel(0);
    MyAnimalController* goat = Animal("GoatWest");
    ASSERT_TRUE(goat && goat->wanderingAI && goat->agent);
    EXPECT_FLOAT_EQ(goat->RunSpeed, 4 * goat->WalkSpeed);
    // It walks the waypoints on its own...
    const Vector3 start = goat->transform().position();
    std::vector<GameObject*> chosen;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (chosen.empty() || chosen.back() != goat->TempTransform.get()) chosen.push_back(goat->TempTransform.get());
            return chosen.size() >= 3;
        },
        120.0f));
    EXPECT_GT(Vector3::Distance(start, goat->transform().position()), 2.0f);
    // ...and every draw differs from the one before.
    for (int k = 0; k < 200; ++k) {
        GameObject* before = goat->TempTransform.get();
        goat->ChangeDestination();
        ASSERT_NE(goat->TempTransform.get(), before);
        ASSERT_TRUE(goat->TempTransform);
    }
}

// With a single waypoint there is no other place to draw: the draw ends and the goat stays.
TEST_F(AnimalsTest, AGoatWithOneWaypointOrNoneStopsDrawing) {
    OpenLevel(0);
    MyAnimalController* goat = Animal("GoatEast");
    ASSERT_TRUE(goat);
    goat->waypoints.resize(1);
    goat->TempTransform = nullptr;
    goat->ChangeDestination();
    EXPECT_EQ(goat->TempTransform.get(), goat->waypoints[0].get());
    for (int k = 0; k < 5; ++k) goat->ChangeDestination();
    goat->AiHit();  // a shot still makes it run, towards the one place it has
    Seconds(1.0f);
    EXPECT_EQ(goat->TempTransform.get(), goat->waypoints[0].get());
    goat->waypoints.clear();
    goat->TempTransform = nullptr;
    EXPECT_EQ(goat->GetRandomSpawnPoint(), nullptr);
    goat->ChangeDestination();
    Seconds(1.0f);
    EXPECT_EQ(log().Count("has no second waypoint"), 1);  // said once, not every step
}

TEST_F(AnimalsTest, AShotGoatBoltsForFiveSecondsFromTheFirstHit) {
    OpenLevel(0);
    MyAnimalController* goat = Animal("GoatWest");
    ASSERT_TRUE(goat);
    Frames(2);
    auto* hit = goat->GetComponent<AnimalCharacterDamage>();
    GameObject* before = goat->TempTransform.get();
    hit->ApplyDamage();
    EXPECT_NE(goat->TempTransform.get(), before);
    EXPECT_FLOAT_EQ(goat->agent->speed, goat->RunSpeed);
    EXPECT_FLOAT_EQ(goat->myanim->speed, 2.0f);
    EXPECT_TRUE(goat->smoke->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(goat->smoke->activeSelf());

    Seconds(1.0f);  // 2.1 s: a second hit, another waypoint, still running
    GameObject* first = goat->TempTransform.get();
    hit->ApplyDamage();
    EXPECT_NE(goat->TempTransform.get(), first);
    EXPECT_FLOAT_EQ(goat->agent->speed, goat->RunSpeed);
    Seconds(3.0f);  // 5.1 s: the first hit's reset ends the run
    EXPECT_FLOAT_EQ(goat->agent->speed, goat->WalkSpeed);
    EXPECT_FLOAT_EQ(goat->myanim->speed, 1.0f);
}

TEST_F(AnimalsTest, TheCamelsReactionRunsItsCourseAndASecondHitDoesNotRestartIt) {
    OpenLevel(0);
    MyAnimalController* camel = Animal("Camel");
    ASSERT_TRUE(camel && camel->idleAI);
    const int groans = Played("camel_groan");
    camel->AiHit();
    EXPECT_FALSE(camel->canHitCamel);
    EXPECT_FLOAT_EQ(camel->myanim->GetFloat("State"), 0.3f);
    EXPECT_EQ(Played("camel_groan"), groans + 1);
    Seconds(2.0f);
    camel->AiHit();  // only the smoke this time
    EXPECT_TRUE(camel->smoke->activeSelf());
    EXPECT_EQ(Played("camel_groan"), groans + 1);
    Seconds(1.3f);  // 3.3 s from the first hit: the second stage, on the first hit's clock
    EXPECT_FLOAT_EQ(camel->myanim->GetFloat("State"), 0.6f);
    Seconds(5.4f);  // 8.7 s
    EXPECT_FALSE(camel->canHitCamel);
    Seconds(0.2f);  // 8.9 s: over
    EXPECT_TRUE(camel->canHitCamel);
    EXPECT_FLOAT_EQ(camel->myanim->GetFloat("State"), 0.0f);
}

TEST_F(AnimalsTest, TheVillagerCriesOutWhenTheGunHitsHim) {
    OpenLevel(0);
    MyAnimalController* villager = Animal("Villager");
    ASSERT_TRUE(villager && villager->HumanAI);
    // Face him across the open middle and fire one round from the gun in hand.
    Teleport(villager->transform().position() + Vector3{0, 0, -10});
    view->SetLookAngles(0, -2.0f);
    const int cries = Played("civilian_cry_1") + Played("civilian_cry_2");
    GunUnit* gun = rig->gunInHand();
    ASSERT_TRUE(gun);
    ASSERT_TRUE(TickUntil([&] { return gun->Fire(); }, 2.0f));
    EXPECT_EQ(villager->timesHit, 1);
    EXPECT_EQ(Played("civilian_cry_1") + Played("civilian_cry_2"), cries + 1);
    EXPECT_FALSE(villager->smoke->activeSelf());  // a person, not a puff of dust
}

// A soldier left dormant in the level: inert until its body is first bumped, then a fighter.
TEST_F(AnimalsTest, ADormantSoldierWakesAtItsFirstCollision) {
    OpenLevel(0);
    GameObject* soldier = nullptr;
    AIScriptsController* dormant = nullptr;
    world.Build([&] {
        soldier = &content::BuildSoldier(world, content::SoldierKind("Rifleman"), false, {-30, 0, -30}, 180.0f);
        auto& stand = soldier->AddComponent<BoxCollider>();
        stand.size = {0.7f, 2.0f, 0.7f};  // the whole body, head and all
        stand.center = {0, 1.0f, 0};
        dormant = &soldier->AddComponent<AIScriptsController>();
        for (GameObject* part : soldier->children())
            if (auto* loc = part->GetComponent<LocationDamage>()) dormant->LocationDamageObjects.emplace_back(loc);
        dormant->ActivateAll(false);  // the scene gives it its hit locations before it first sleeps
    });
    auto* brain = soldier->GetComponent<NpcBrain>();
    auto* health = soldier->GetComponent<NpcHealth>();
    Frames(3);
    EXPECT_FALSE(brain->enabled());
    EXPECT_FALSE(health->enabled());
    EXPECT_FALSE(soldier->GetComponent<NPCAttack>()->enabled());
    EXPECT_TRUE(dormant->boxCollider->enabled());
    // A round at a switched-off hit location goes nowhere.
    dormant->LocationDamageObjects[0]->ApplyDamage(50, {0, 0, 1}, player->transform().position(), player, true, false);
    EXPECT_FLOAT_EQ(health->hitPoints, health->maximumHitPoints);

    // A crate falls on it.
    world.Build([&] {
        GameObject& crate = content::Marker(world, "FallingCrate", {-30, 3.0f, -30});
        crate.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        crate.AddComponent<Rigidbody>().mass = 5.0f;
    });
    ASSERT_TRUE(TickUntil([&] { return brain->enabled(); }, 3.0f));
    EXPECT_TRUE(health->enabled());
    EXPECT_TRUE(soldier->GetComponent<NPCAttack>()->enabled());
    EXPECT_TRUE(dormant->LocationDamageObjects[0]->enabled());
    EXPECT_FALSE(dormant->boxCollider->enabled());
    dormant->LocationDamageObjects[0]->ApplyDamage(50, {0, 0, 1}, player->transform().position(), player, true, false);
    EXPECT_LT(health->hitPoints, health->maximumHitPoints);
}

}  // namespace
}  // namespace ft::test
