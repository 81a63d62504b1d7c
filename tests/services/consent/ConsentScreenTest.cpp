/*
 * Runs the consent scene end to end: each test opens it, presses its buttons by path, then reads
 * the profile, the analytics counters and the device's list of opened pages. Opening the scene
 * again within a test stands for another launch, since the profile and the analytics count carry
 * over between openings. Whether the dialog returns depends on the answer stored by the earlier
 * press.
 */
#include "services/consent/ConsentScript.h"

#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class ConsentScreenTest : public FrontEndTest {
protected:
    // Dereferences the lookup unchecked, so the consent scene must already be open.
    ConsentScript& Script() { return *At(content::kConsentScene)->GetComponent<ConsentScript>(); }
    bool DialogShown() const { return ShownAt(content::kConsentScene, "Dialog"); }
};

TEST_F(ConsentScreenTest, DecliningAsksAgainNextLaunchAndRewritesTheFirstRunDefaults) {
    Open(content::kConsentScene);
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(analytics().IsInitialized());  // before the player has decided anything
    EXPECT_EQ(profile().GetInt(keys::Gun(1)), 1);
    EXPECT_EQ(profile().GetInt(keys::Gun(2)), 1);
    // Checks that the key exists, not its number, because the default written is 0, as the second
    // launch below shows for map 0.
    for (int map = 0; map < 4; ++map) EXPECT_TRUE(profile().HasKey(keys::UnlockedLevels(map))) << map;

    // Both values are moved off their defaults (1 to 0, and 0 to 3), so the checks after reopening
    // can pass only if the defaults were written again.
    profile().SetInt(keys::Gun(2), 0);
    profile().SetInt(keys::UnlockedLevels(0), 3);
    ASSERT_TRUE(Press(content::kConsentScene, "Dialog/Decline"));
    EXPECT_TRUE(TickUntilScene(content::kSplashScene, 0.1f));
    EXPECT_FALSE(profile().HasKey(keys::IsFirstTime));

    Open(content::kConsentScene);  // the next launch
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(profile().GetInt(keys::Gun(2)), 1);
    EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(0)), 0);
    // One call per opening, whichever way the player answered.
    EXPECT_EQ(analytics().InitializeCalls(), 2);
}

TEST_F(ConsentScreenTest, AcceptingIsFinalAndLaterLaunchesGoStraightOn) {
    Open(content::kConsentScene);
    ASSERT_TRUE(Press(content::kConsentScene, "Dialog/Accept"));
    EXPECT_EQ(profile().GetInt(keys::IsFirstTime), 1);
    EXPECT_TRUE(TickUntilScene(content::kSplashScene, 0.1f));

    // Neither 4 here nor 0 for the gun is a first-run default, so finding both unchanged at the
    // end proves an accepted profile is not reset.
    profile().SetInt(keys::UnlockedLevels(1), 4);  // earned since
    profile().SetInt(keys::Gun(2), 0);
    Open(content::kConsentScene);
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(analytics().IsInitialized());
    EXPECT_EQ(analytics().InitializeCalls(), 2);
    // No button is pressed this time; the scene moves on by itself.
    EXPECT_TRUE(TickUntilScene(content::kSplashScene, 0.1f));
    EXPECT_EQ(profile().GetInt(keys::UnlockedLevels(1)), 4);
    EXPECT_EQ(profile().GetInt(keys::Gun(2)), 0);
}

TEST_F(ConsentScreenTest, PolicyButtonsOpenTheStudiosPagesAndNothingWithoutAStudio) {
    Open(content::kConsentScene);
    ASSERT_TRUE(Press(content::kConsentScene, "Dialog/PrivacyPolicy"));
    ASSERT_TRUE(Press(content::kConsentScene, "Dialog/TermsOfUse"));
    // Must stop the test on failure, as the next lines index both entries.
    ASSERT_EQ(world.device().openedUrls().size(), 2u);  // the shipped scene names its studio
    EXPECT_EQ(world.device().openedUrls()[0], PolicyPagesOf(Script().account)->privacyPolicy);
    EXPECT_EQ(world.device().openedUrls()[1], PolicyPagesOf(Script().account)->termsOfUse);

    struct Case {
        Publisher account;
        bool opens;
    };
    for (Case c : {Case{Publisher::None, false},
                   {Publisher::MorvishStudio, true},
                   {Publisher::OrbreyCreations, true},
                   {Publisher::Tallowen, true},
                   {Publisher::VardethGames, true},
                   {Publisher::Brennoch, false},
                   {static_cast<Publisher>(9), false}}) {
        ConsentScript& s = Script();
        s.account = c.account;
        // Emptied so that links set for one case cannot satisfy or spoil the next.
        s.PrivacyPolicyLink.clear();
        s.TermConditionsLink.clear();
        s.setPrivayandTermsLink();
        // The list keeps growing, already holding 2 entries from the presses above, so only the
        // difference is compared.
        const size_t before = world.device().openedUrls().size();
        s.openPrivacyPolicy();
        s.openTermPolicy();
        EXPECT_EQ(world.device().openedUrls().size() - before, c.opens ? 2u : 0u) << static_cast<int>(c.account);
    }
}

TEST_F(ConsentScreenTest, TheListCheckOnlySwitchesPanels) {
    Open(content::kConsentScene);
    EXPECT_TRUE(ShownAt("Backdrop"));
    EXPECT_FALSE(ShownAt("ListCheck", "ListPanels"));
    // The panels start hidden and have to be shown before their buttons are pressed.
    Show(Ref<GameObject>(At("ListCheck", "ListPanels")));
    ASSERT_TRUE(Press("ListCheck", "ListPanels/AskingPanel/Yes"));
    EXPECT_FALSE(ShownAt("ListCheck", "ListPanels/AskingPanel"));
    EXPECT_TRUE(ShownAt("ListCheck", "ListPanels/CheckForListPanel"));
    ASSERT_TRUE(Press("ListCheck", "ListPanels/CheckForListPanel/Okay"));
    EXPECT_FALSE(ShownAt("ListCheck", "ListPanels"));
    EXPECT_TRUE(ShownAt("Backdrop"));
    // Accepting would have stored 1, so Yes and Okay here do not count as consent.
    EXPECT_EQ(profile().GetInt(keys::IsFirstTime), 0);
}

}  // namespace
}  // namespace ft::test
