// The pickups of the story missions, walked into in the shipped scene.
#include <cmath>

#include "combat/ShippedMissionFixture.h"
#include "combat/level/EdgeClimbTriggerActivate.h"
#include "combat/pickups/InGameWeaponPickupScript.h"
#include "combat/pickups/WeaponPick.h"
#include "combat/pickups/WeaponPickInGame.h"
#include "combat/pickups/heathpop.h"
#include "content/SceneKit.h"
#include "platform/engine/Collider.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"
#include "platform/framework/HealthKitPickup.h"
#include "platform/framework/Layers.h"
#include "platform/framework/WeaponPickup.h"

namespace ft::test {
namespace {

// Teleports the player onto pickups in shipped story levels and checks what the rig, the player's
// body, the saved profile and the scene look like afterwards. A test opens a level, finds the
// pickup's component, notes the values to compare and then calls WalkInto, which sets off the
// trigger. Values that the pickup changes or removes have to be read before that step. The two-gun
// pickup, the health pop-up and the climb trigger are built by the tests themselves after the
// level has opened. The first test walks nowhere: it goes through the story scenes and checks
// where the pieces stand.
class PickupsTest : public ShippedMissionTest {
protected:
    // Steps onto the pickup named `name` (its trigger is at its feet).
    void WalkInto(const std::string& name) {
        // A missing name is recorded as a failure but only ends this helper, since ASSERT returns
        // from the function it stands in; the calling test runs on with the player where it was.
        GameObject* spot = world.Find(name);
        ASSERT_TRUE(spot) << name;
        Teleport(spot->transform().position());
    }
    void WalkAway() { Teleport({0, 0, -44}); }
    GunUnit* Unit(int entry) { return rig->UnitAt(entry); }
    // The gun counts as equipped only when it is the current one and no switch is running; the
    // wait for that is limited to 5 seconds.
    bool Equips(int entry) {
        return TickUntil([&] { return rig->currentWeapon == entry && !rig->switching; }, 5.0f);
    }
};

// Every story level puts its pickups and animals in the open, on ground a player and the
// animals can walk.
TEST_F(PickupsTest, EveryStoryLevelPlacesItsPiecesClearOfTheSolidsOnTheMesh) {
    // The soldier and player bits are cleared so that a person standing at a spot does not count
    // as a solid there.
    const int solids = layers::kDefaultRayMask & ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer));
    struct MapCase {
        int map;
        const char* scene;
        int firstLevel, lastLevel;
        std::vector<const char*> animals;  // each must be there
    };
    // Map 0 is split over two scenes at level 14. The ranges include both ends, so the loops below
    // open 14 + 6 + 6 + 6 = 32 levels.
    const MapCase maps[] = {
        {0, "GamePlayLevelBased", 0, 13, {"GoatWest", "GoatEast", "Camel", "Villager"}},
        {0, "GamePlayLevelBased4", 14, 19, {"GoatWest", "GoatEast", "Camel", "Villager"}},
        {1, "GamePlayLevelBased1", 0, 5, {"GoatWest", "GoatEast", "Camel", "Villager"}},
        {3, "GamePlayLevelBased3", 0, 5, {"GoatWest", "Villager", "Townsman"}},
    };
    for (const MapCase& m : maps) {
        for (int level = m.firstLevel; level <= m.lastLevel; ++level) {
            SCOPED_TRACE(std::string(m.scene) + " level " + std::to_string(level));
            // The map and level are written to the profile before Open, so the scene comes up with
            // the level under test.
            profile().SetInt(keys::CurrentMap, m.map);
            profile().SetInt(keys::SelectedLevelID, level);
            profile().SetInt(keys::CurrentLevel, level);
            Open(m.scene);
            NavMesh& nav = world.System<NavMesh>();
            ASSERT_TRUE(nav.Ready());
            // The caller passes a point raised above the floor so that the sphere does not touch
            // the ground itself: for a piece at y = 0, a centre at 1.0 with radius 0.5 reaches
            // down to 0.5. The raised point is still within 1.5 of the mesh below it.
            auto clear = [&](const std::string& name, Vector3 at, float radius) {
                EXPECT_FALSE(Physics::CheckSphere(world, at, radius, solids, QueryTriggerInteraction::Ignore))
                    << name << " is inside a solid";
                Vector3 ground;
                // The height is read only if the sampling succeeded. Its 0.3 limit keeps a mesh
                // point on top of a raised object from passing as open ground.
                EXPECT_TRUE(nav.SamplePosition(at, 1.5f, ground) && std::fabs(ground.y) < 0.3f) << name << " is off the mesh";
            };
            for (const char* name : m.animals) EXPECT_TRUE(world.Find(name)) << name;
            // Not every scene or level has all of these names, so an absent one is skipped here;
            // the required ones are asserted separately.
            for (const char* name : {"GunPickup", "GunOffer", "GunSpot", "HealthKit", "InjectionPickup", "GoatWest", "GoatEast",
                                     "Camel", "Villager", "Townsman"})
                if (GameObject* o = world.Find(name)) clear(name, o->transform().position() + Vector3{0, 1.0f, 0}, 0.5f);
            EXPECT_TRUE(world.Find("HealthKit"));
            // Even levels have the gun that is taken by touch and odd levels the one that is
            // offered, which is why the tests below open level 0 for the first and level 1 for the
            // second.
            EXPECT_TRUE(world.Find(level % 2 == 0 ? "GunPickup" : "GunOffer"));
            GameObject* paths = world.Find("AnimalWaypoints");
            ASSERT_TRUE(paths);
            for (GameObject* w : paths->children()) clear(w->name, w->transform().position() + Vector3{0, 0.6f, 0}, 0.4f);
        }
    }
}

TEST_F(PickupsTest, AGunWalkedIntoIsTakenWithAHandfulOfRoundsAndEquipped) {
    OpenLevel(0);
    auto* pickup = world.FindObjectOfType<WeaponPickInGame1>();
    ASSERT_TRUE(pickup);
    const int entry = pickup->WeaponId;
    // Without this the check after the walk would prove nothing, as the gun could have been owned
    // from the start.
    ASSERT_FALSE(Unit(entry)->haveWeapon);
    WalkInto("GunPickup");
    EXPECT_TRUE(Unit(entry)->haveWeapon);
    EXPECT_GE(Unit(entry)->ammo, 10);
    EXPECT_LE(Unit(entry)->ammo, 29);
    // The pickup is switched off, not destroyed, so the pointer found before the walk can still be
    // used.
    EXPECT_FALSE(pickup->gameObject().activeSelf());
    EXPECT_TRUE(Equips(entry));
}

TEST_F(PickupsTest, PickupAmmunitionIsTenToTwentyNineRounds) {
    OpenLevel(0);
    // Both start outside the possible range, so the first draw replaces them.
    int lowest = 1000, highest = -1;
    // The same unit is granted again and again, so a maximum of 29 also shows that a grant sets
    // the count and does not add to it. If the 20 values are equally likely, the chance that 400
    // draws miss a given end is about one in a billion.
    for (int k = 0; k < 400; ++k) {
        GunUnit* u = GrantPickupGun(rig, 8, *rig);
        ASSERT_TRUE(u);
        lowest = std::min(lowest, u->ammo);
        highest = std::max(highest, u->ammo);
    }
    EXPECT_EQ(lowest, 10);
    EXPECT_EQ(highest, 29);
    EXPECT_EQ(GrantPickupGun(rig, 999, *rig), nullptr);  // no such weapon: nothing given, logged
}

TEST_F(PickupsTest, AnOfferedGunIsOnlyGivenWhenTaken) {
    OpenLevel(1);
    auto* offer = world.FindObjectOfType<WeaponPickInGame>();
    ASSERT_TRUE(offer);
    const int entry = offer->WeaponId;
    GameObject* panel = &*offer->PanelAd;
    WalkInto("GunOffer");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(Unit(entry)->haveWeapon);
    // Leaving the trigger closes the panel and gives nothing, so the offer can be made afresh on
    // the next visit.
    WalkAway();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(Unit(entry)->haveWeapon);

    WalkInto("GunOffer");
    ASSERT_TRUE(Press("PickupOffer", "Take"));
    EXPECT_TRUE(Unit(entry)->haveWeapon);
    EXPECT_GE(Unit(entry)->ammo, 10);
    EXPECT_LE(Unit(entry)->ammo, 29);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(offer->gameObject().activeSelf());
    EXPECT_TRUE(Equips(entry));
}

TEST_F(PickupsTest, TheGunSpotRevealsTheFrameworkPickupOfTheGunItShows) {
    OpenLevel(2);
    auto* spot = world.FindObjectOfType<WeaponPick>();
    ASSERT_TRUE(spot);
    WeaponPickup* wp = &*spot->wp;
    EXPECT_FALSE(wp->gameObject().activeSelf());
    // weaponID is an index into the spot's own models; weaponOrgGameID turns it into the rig's
    // entry, which is what the framework pickup and Unit use.
    const int entry = spot->weaponOrgGameID.at(static_cast<size_t>(spot->weaponID));
    EXPECT_EQ(wp->weaponNumber, entry);
    for (size_t k = 0; k < spot->weaponModels.size(); ++k)
        EXPECT_EQ(spot->weaponModels[k]->activeSelf(), static_cast<int>(k) == spot->weaponID);

    // Noted before the walk because this pickup adds its rounds to what the unit already holds,
    // while GrantPickupGun sets a count of 10 to 29.
    const int before = Unit(entry)->ammo;
    WalkInto("Spot");
    EXPECT_FALSE(spot->gameObject().activeSelf());
    EXPECT_TRUE(wp->taken);
    EXPECT_TRUE(Unit(entry)->haveWeapon);
    EXPECT_EQ(Unit(entry)->ammo, before + wp->ammo);
    EXPECT_TRUE(Equips(entry));
}

TEST_F(PickupsTest, AHealthKitHealsTheBodyAndTheBarByItsShareOfTheMaximum) {
    OpenLevel(0);
    auto* body = player->GetComponent<PlayerBody>();
    // Read now because the kit is gone from the scene once it has been used.
    const float kit = world.Find("HealthKit")->GetComponent<HealthKitPickup>()->healthToAdd;
    // Wounded by what the kit heals, whatever the level's armour: both health pairs and the bar down.
    ASSERT_GT(body->maximumHitPoints, kit);
    const float wound = kit;
    // The body's hit points and the manager's bar are lowered separately, so both need the same
    // wound for the comparison to hold.
    body->hitPoints -= wound;
    gm->ReducePlayerHealth(wound);
    const float bodyBefore = body->hitPoints, barBefore = gm->HealthSlider->fillAmount();
    WalkInto("HealthKit");
    EXPECT_FLOAT_EQ(body->hitPoints, bodyBefore + kit);
    // The bar runs from 0 to 1, so the kit is divided by the maximum: a kit of 25 on a maximum of
    // 100 would raise it by 0.25, and a following hit of 10 would leave it 0.15 up.
    EXPECT_NEAR(gm->HealthSlider->fillAmount(), barBefore + kit / body->maximumHitPoints, 1e-4);
    EXPECT_FALSE(world.Find("HealthKit"));
    // The next hit starts from the healed bar, not from before the kit.
    gm->ReducePlayerHealth(10);
    EXPECT_NEAR(gm->HealthSlider->fillAmount(), barBefore + (kit - 10) / body->maximumHitPoints, 1e-4);
}

TEST_F(PickupsTest, AnInjectionIsAddedToTheSavedStock) {
    // Starting from 2 tells adding from overwriting: the result has to be 3, not 1.
    profile().SetInt(keys::InjectionPref, 2);
    OpenLevel(1);
    ASSERT_TRUE(world.Find("InjectionPickup"));
    WalkInto("InjectionPickup");
    EXPECT_EQ(profile().GetInt(keys::InjectionPref), 3);
    EXPECT_TRUE(gm->injectionSprite->activeSelf());
    EXPECT_FALSE(world.Find("InjectionPickup"));
}

// The two-gun pickup grants its drawn gun as it appears: shown after the level has started (the
// rig's own start would otherwise take the grant back).
TEST_F(PickupsTest, TheTwoGunPickupOwnsItsDrawAtOnceAndASecondVisitEquipsTheFirstGun) {
    OpenLevel(0);
    InGameWeaponPickupScript* pick = nullptr;
    GameObject* holder = nullptr;
    world.Build([&] {
        GameObject& spot = content::Marker(world, "TwoGunPickup", {-20, 0, -40});
        // The object stays inactive while its parts and references are put in, so the script first
        // becomes active at SetActive(true) with everything in place.
        spot.SetActive(false);
        auto& trigger = spot.AddComponent<BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {1.6f, 2.0f, 1.6f};
        trigger.center = {0, 1.0f, 0};
        holder = &content::Marker(world, "Holder", {}, &spot);
        pick = &spot.AddComponent<InGameWeaponPickupScript>();
        pick->PlayerWeaponsRef = rig;
        pick->pickupObject = holder;
        pick->weaponModels = {&content::Marker(world, "Kriss", {}, holder), &content::Marker(world, "P90", {}, holder)};
        spot.SetActive(true);
    });
    EXPECT_EQ(InGameWeaponPickupScript::instance.get(), pick);
    // Kept aside because the first visit overwrites weaponID: until then it is the index of the
    // drawn model, afterwards the rig entry.
    const int drawn = pick->weaponID;
    const int entry = drawn == 1 ? 11 : 18;
    EXPECT_TRUE(pick->weaponModels[static_cast<size_t>(drawn)]->activeSelf());
    EXPECT_FALSE(pick->weaponModels[static_cast<size_t>(1 - drawn)]->activeSelf());
    EXPECT_TRUE(Unit(entry)->haveWeapon);  // before the player gets there
    EXPECT_GE(Unit(entry)->ammo, 10);
    EXPECT_LE(Unit(entry)->ammo, 29);

    WalkInto("TwoGunPickup");
    EXPECT_EQ(pick->weaponID, entry);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(Equips(entry));
    // weaponID is no longer 0, so walking in again always asks for the first gun.
    WalkAway();
    WalkInto("TwoGunPickup");
    EXPECT_EQ(pick->weaponID, 11);
}

TEST_F(PickupsTest, TheHealthPopUpCountsDownFasterThanPlayAndNeverShowsMoreThanFive) {
    OpenLevel(0);
    heathpop* pop = nullptr;
    world.Build([&] {
        GameObject& panel = content::Panel(world, "HealthPopUp", nullptr, true);
        pop = &panel.AddComponent<heathpop>();
        pop->popup = &panel;
        pop->FillBar = &content::Picture(world, "Fill", &panel, "bar");
        pop->countDown = &content::Label(world, "Seconds", &panel, "");
        pop->TimeLeft = 6.0f;  // a longer start still reads 5
        pop->TotalTime = 6.0f;
        pop->startTimer = true;
    });
    Frames(1);
    EXPECT_EQ(pop->countDown->text, "5");
    // The total is set along with the time left, as the fill is the ratio of the two.
    pop->TimeLeft = pop->TotalTime = 5.0f;
    world.time().timeScale = 0.0f;  // frozen play holds the count
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(pop->TimeLeft, 5.0f);
    world.time().timeScale = 0.5f;  // and it counts in game time
    Seconds(4.0f);
    // The count runs 1.2 times as fast as game time: 4 seconds at half speed take off 4 * 0.5 *
    // 1.2 = 2.4. That leaves 2.6, shown as 3, with the bar at 0.52.
    EXPECT_NEAR(pop->TimeLeft, 5.0f - 4.0f * 0.5f * 1.2f, 0.05f);
    EXPECT_NEAR(pop->FillBar->fillAmount(), pop->TimeLeft / 5.0f, 1e-4);
    EXPECT_EQ(pop->countDown->text, "3");
    // At 0.6 per second the remaining 2.6 last a little over 4 seconds, well inside the limit.
    ASSERT_TRUE(TickUntil([&] { return !pop->startTimer; }, 10.0f));
    EXPECT_FALSE(pop->popup->activeSelf());
    // The test left the scale at 0.5, so the return to 1 comes with the end of the count.
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(PickupsTest, ReachingOneTriggerSwitchesOnTheNext) {
    OpenLevel(0);
    BoxCollider* climb = nullptr;
    world.Build([&] {
        GameObject& ledge = content::Marker(world, "ClimbTrigger", {-20, 0, -30});
        climb = &ledge.AddComponent<BoxCollider>();
        climb->isTrigger = true;
        climb->SetEnabled(false);
        GameObject& foot = content::Marker(world, "EdgeTrigger", {-20, 0, -40});
        auto& t = foot.AddComponent<BoxCollider>();
        t.isTrigger = true;
        t.size = {2, 2, 2};
        // Raised by half its height, the box spans y = 0 to 2 and so takes in a player standing at
        // the marker.
        t.center = {0, 1, 0};
        foot.AddComponent<EdgeClimbTriggerActivate>().triggerToActivate = climb;
    });
    // A few frames with nobody in the trigger show that the second collider does not come on by
    // itself.
    Frames(2);
    EXPECT_FALSE(climb->enabled());
    WalkInto("EdgeTrigger");
    EXPECT_TRUE(climb->enabled());
}

}  // namespace
}  // namespace ft::test
