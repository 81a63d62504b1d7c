// The air drop and the level label, in the shipped mission of a level that drops a crate.
#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "platform/framework/GunUnit.h"
#include "platform/store/ProfileStore.h"
#include "progression/ChosenLevel.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"
#include "progression/store/ActiveGun.h"

namespace ft::test {
namespace {

// The tests share one path: OpenLevel starts the mission, WalkIntoTheCrate opens the panel and
// fills drop, and Offered reads the buttons. An ASSERT inside a helper ends only that helper, so
// each test that walks into the crate checks drop itself before using it.
class AirDropTest : public FrontEndTest {
protected:
    PlayerWeapons* rig = nullptr;
    ActiveGun* drop = nullptr;

    void OpenLevel(int index) {
        ChooseLevel(profile(), 0, index, 3);
        Open("GamePlayLevelBased");
        rig = world.FindObjectOfType<PlayerWeapons>();
        ASSERT_TRUE(rig);
        ASSERT_TRUE(Press("MissionDialog", "StartMission"));
        Seconds(4.0f);  // past the opening
    }
    void WalkIntoTheCrate() {
        GameObject* crate = world.Find("AirDrop");
        ASSERT_TRUE(crate);
        // The player is put straight onto the crate instead of walking there, and the frames that
        // follow give the game time to notice the contact and open the panel.
        world.FindWithTag("Player")->transform().SetLocalPosition(crate->transform().position());
        Frames(3);
        drop = At("AirDropPanel") ? At("AirDropPanel")->GetComponent<ActiveGun>() : nullptr;
    }
    // Gives the names of the buttons on the first page that can be pressed, in child order,
    // leaving out More. A button on offer must also have its lock hidden.
    std::vector<std::string> Offered() {
        std::vector<std::string> names;
        for (GameObject* b : At("AirDropPanel", "Page1")->children())
            if (auto* button = b->GetComponent<Button>(); button && b->name != "More" && button->interactable) {
                EXPECT_FALSE(b->FindChild("Lock")->activeSelf()) << b->name;
                names.push_back(b->name);
            }
        return names;
    }
};

TEST_F(AirDropTest, TheCrateFreezesPlayAndOffersThreeGunsOfWhichOneIsTaken) {
    OpenLevel(3);
    WalkIntoTheCrate();
    ASSERT_TRUE(drop);
    EXPECT_TRUE(ShownAt("AirDropPanel"));
    EXPECT_EQ(world.time().timeScale, 0.0f);
    // One row for each rewardgunID from 0 to 3, with the names in the order the page holds its
    // buttons, because the vectors are compared element by element. The test follows whichever row
    // the drop picked.
    static const std::vector<std::vector<std::string>> kOffers = {
        {"AK", "Hmg", "Mini"}, {"Shotgun", "M4", "Hmg1"}, {"Shotgun", "AK", "Hmg"}, {"M4", "Hmg1", "Mini"}};
    const auto offered = Offered();
    EXPECT_EQ(offered, kOffers[static_cast<size_t>(drop->rewardgunID)]);

    ASSERT_TRUE(Press("AirDropPanel", "Page1/" + offered[0]));
    // Zero means that no gun was taken, as the test that leaves the crate also expects.
    const int taken = drop->weaponID;
    EXPECT_NE(taken, 0);
    EXPECT_TRUE(rig->UnitAt(taken)->haveWeapon);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(ShownAt("AirDrop"));
    // Taking the gun marks it as owned at once, but it comes into hand only after the switch has
    // played.
    Seconds(2.0f);
    EXPECT_EQ(rig->currentWeapon, taken);

    // A second gun from the same drop changes nothing.
    drop->Gunmini1();
    drop->GunAK();
    // Those two calls go to the handlers directly and not through buttons, so the drop itself has
    // to hold on to the first choice.
    EXPECT_EQ(drop->weaponID, taken);
    Seconds(1.0f);
    EXPECT_EQ(rig->currentWeapon, taken);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(AirDropTest, LeavingTheCrateResumesPlayAndTheSecondPageHoldsOneMoreGun) {
    // Index 7 is the eighth level, the next one to drop a crate after index 3.
    OpenLevel(7);
    WalkIntoTheCrate();
    ASSERT_TRUE(drop);
    ASSERT_TRUE(Press("AirDropPanel", "Page1/More"));
    EXPECT_TRUE(ShownAt("AirDropPanel", "Page2/Mini1"));
    EXPECT_FALSE(ShownAt("AirDropPanel", "Page1"));
    ASSERT_TRUE(Press("AirDropPanel", "Page2/Back"));
    EXPECT_TRUE(ShownAt("AirDropPanel", "Page1"));
    ASSERT_TRUE(Press("AirDropPanel", "LeaveIt"));
    EXPECT_EQ(world.time().timeScale, 1.0f);  // nothing else would resume play
    EXPECT_FALSE(ShownAt("AirDropPanel"));
    EXPECT_EQ(drop->weaponID, 0);
}

TEST_F(AirDropTest, OnlyEveryFourthLevelDropsACrateAndThePauseMenuNamesTheLevel) {
    // Index 2 is the third level, just before one that drops a crate.
    OpenLevel(2);
    EXPECT_FALSE(world.Find("AirDrop"));
    ASSERT_TRUE(TickUntil([&] { return ShownAt("HUD", "PauseButton"); }, 12.0f));  // held back by the intro
    ASSERT_TRUE(Press("HUD", "PauseButton"));
    Frames(1);
    // The label shows the controller's level number (which the controller sets from the profile).
    ASSERT_TRUE(GameManager::instance);
    // levelNo counts from zero and the label from one, so index 2 would read as Level : 3.
    EXPECT_EQ(TextAt("EndScreens", "PauseMenu/LevelLabel"), "Level : " + std::to_string(GameManager::instance->levelNo + 1));
}

}  // namespace
}  // namespace ft::test
