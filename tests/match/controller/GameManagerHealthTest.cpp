// Player health: the heal offer, the mission death, the survival warning, the team-deathmatch
// bar, injections and the power counters.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "match/MatchFixture.h"

namespace ft::test {
namespace {

using HealthTest = MatchTest;

TEST_F(HealthTest, LowHealthFreezesAndOffersAHealOncePerMatch) {
    StartMatch(MatchMode::Story);
    body->ApplyDamage(400);
    body->ApplyDamage(350);
    EXPECT_FLOAT_EQ(gm->playerHealth, 250.0f);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(IsShown(gm->healthPopUp));

    // Raised so the body can take the whole heal; its old maximum would cap it at 1000. The
    // controller's count is set to 8000, while the body adds the heal to what it has: 250 + 8000 =
    // 8250.
    body->maximumHitPoints = 20000.0f;
    gm->ClickHealthHeal();
    EXPECT_FLOAT_EQ(gm->playerHealth, 8000.0f);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 10000.0f);
    EXPECT_FLOAT_EQ(body->hitPoints, 250.0f + 8000.0f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(IsShown(gm->healthPopUp));

    // 8000 - 7800 = 200, lower than the 250 that brought the first offer, so only the
    // once-per-match rule keeps the pop-up away. The body still has 450.
    body->ApplyDamage(7800);
    EXPECT_FLOAT_EQ(gm->playerHealth, 200.0f);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(IsShown(gm->healthPopUp));
}

// One hit from above the offer's threshold to 0: a heal cannot help, so no frozen offer stands
// in front of the lose screen.
TEST_F(HealthTest, AHitStraightToDeadGoesToTheLoseScreenWithoutTheOffer) {
    StartMatch(MatchMode::Story);
    // The body keeps 4000 points after the hit, so the mission is lost through the controller's
    // own count of 1000 reaching 0, not through the body's death.
    body->maximumHitPoints = body->hitPoints = 5000.0f;
    body->ApplyDamage(1000);
    EXPECT_FALSE(IsShown(gm->healthPopUp));
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_TRUE(gm->gameOver);
    Seconds(2.1f);
    EXPECT_TRUE(IsShown(ui->LoseDialouge));
}

TEST_F(HealthTest, BodyHealStopsAtTheMaximumAndNeverRaisesTheDead) {
    StartMatch(MatchMode::Story);
    body->hitPoints = 900.0f;
    body->HealPlayer(500.0f);
    EXPECT_FLOAT_EQ(body->hitPoints, 1000.0f);
    // Half a point is above zero yet already counts as dead for healing, so a plain comparison
    // with zero in HealPlayer would break this.
    body->hitPoints = 0.5f;
    body->HealPlayer(500.0f);
    EXPECT_FLOAT_EQ(body->hitPoints, 0.5f);
}

TEST_F(HealthTest, InvulnerableOrDeadBodiesPassNothingOn) {
    StartMatch(MatchMode::Story);
    body->invulnerable = true;
    body->ApplyDamage(100);
    EXPECT_FLOAT_EQ(gm->playerHealth, 1000.0f);
    EXPECT_FLOAT_EQ(body->hitPoints, 1000.0f);
    body->invulnerable = false;
    body->hitPoints = 0.0f;
    body->ApplyDamage(100);
    EXPECT_FLOAT_EQ(gm->playerHealth, 1000.0f);
}

TEST_F(HealthTest, MissionDeathHappensOnce) {
    StartMatch(MatchMode::Story);
    body->maximumHitPoints = body->hitPoints = 5000.0f;
    gm->onceHealth = true;  // the offer was made already
    body->ApplyDamage(1000);
    EXPECT_FLOAT_EQ(gm->playerHealth, 0.0f);
    EXPECT_TRUE(gm->gameOver);
    // deadOnce reads the opposite way to its name: true while the mission's end is still to come,
    // false once it has run.
    EXPECT_FALSE(gm->deadOnce);
    EXPECT_FALSE(control->activeSelf());
    EXPECT_EQ(profile().GetInt(keys::ShowRank), 1);  // the end screens have started

    // The mission's end hid the controls. Showing them again turns them into a probe, since a
    // second end would hide them once more.
    control->SetActive(true);
    body->ApplyDamage(100);
    EXPECT_TRUE(control->activeSelf());
}

TEST_F(HealthTest, BodyDeathEndsAMissionOnceAfterTheFade) {
    // The controller's count is far above the hit of 1500, so only the body, with its 1000 points,
    // dies; its death has to bring the mission's end after the kill camera and the fade.
    StartMatch(MatchMode::Story, [](GameManager& g) { g.playerHealth = g.maxPlayerHealth = 100000.0f; });
    GameObject& killer = Obj("Shooter");
    body->ApplyDamage(1500, &killer);
    EXPECT_TRUE(body->dead);
    EXPECT_TRUE(gm->deadOnce);
    Seconds(body->killCamTime + body->fadeOutTime + 0.1f);
    EXPECT_FALSE(gm->deadOnce);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(profile().GetInt(keys::ShowRank), 1);
}

TEST_F(HealthTest, SurvivalWarningHidesFiveSecondsAfterTheFirstLowHit) {
    StartMatch(MatchMode::Survival);
    // Keeps the body alive through all three hits, 940 in total, so that only the controller's
    // count runs low: 1000, 80, 70, 60.
    body->maximumHitPoints = body->hitPoints = 5000.0f;
    body->ApplyDamage(920);  // 80 of 1000 left: fill 0.08
    EXPECT_TRUE(IsShown(gm->deathWarning));
    Seconds(2.0f);
    body->ApplyDamage(10);
    // This is 5.1 s after the first hit and 3.1 s after the second; a timer restarted by the
    // second hit would keep the warning up until 7 s.
    Seconds(3.1f);
    EXPECT_FALSE(IsShown(gm->deathWarning));  // the first hit's hide, despite the later hit
    body->ApplyDamage(10);
    EXPECT_TRUE(IsShown(gm->deathWarning));
    EXPECT_FALSE(IsShown(gm->healthPopUp));  // survival never offers the heal
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(HealthTest, SurvivalDeathHidesTheWarning) {
    StartMatch(MatchMode::Survival);
    body->maximumHitPoints = body->hitPoints = 5000.0f;
    body->ApplyDamage(950);
    ASSERT_TRUE(IsShown(gm->deathWarning));
    // The hit takes more than the 50 points left, so death must also be noticed when the count
    // would jump past 0.
    body->ApplyDamage(100);
    EXPECT_FALSE(IsShown(gm->deathWarning));
    EXPECT_TRUE(gm->gameOver);
}

TEST_F(HealthTest, TeamBarShowsTheValueBeforeEachHit) {
    profile().SetInt(keys::DifficulltyLevel, 0);  // 2500
    StartMatch(MatchMode::Tdm);
    body->ApplyDamage(500);
    // The bar is filled before the hit is subtracted, so it lags one hit behind: 2500/2500 = 1,
    // then 2000/2500 = 0.8, when only 1500 are really left.
    EXPECT_FLOAT_EQ(gm->HealthSlider->fillAmount(), 1.0f);
    body->ApplyDamage(500);
    EXPECT_FLOAT_EQ(gm->HealthSlider->fillAmount(), 0.8f);
    // In a team match the controller's count running out ends nothing. The reduction is called
    // directly here, bypassing the body.
    gm->playerHealth = -10.0f;
    gm->ReducePlayerHealth(10);
    EXPECT_FALSE(gm->gameOver);
    EXPECT_TRUE(control->activeSelf());
}

TEST_F(HealthTest, TeamDeathScoresOnceThenRespawnsWithTheDifficultysHealth) {
    profile().SetInt(keys::DifficulltyLevel, 1);  // 2000
    StartMatch(MatchMode::Tdm, [](GameManager& g) { g.playerSpawnPointsTDM = {}; });
    body->ApplyDamage(2500);
    // The body is already dead, so this hit must not give the enemy a second point.
    body->ApplyDamage(2500);
    EXPECT_EQ(gm->enemyPoints, 1);
    EXPECT_EQ(gm->playerDeathsCount, 1);
    Seconds(body->fadeOutTime + 0.2f);
    EXPECT_FALSE(body->dead);
    EXPECT_FLOAT_EQ(body->hitPoints, 2000.0f);
    EXPECT_FLOAT_EQ(gm->playerHealth, 2000.0f);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 2000.0f);
    EXPECT_TRUE(log().Contains("Film"));
}

TEST_F(HealthTest, RefillOutsideTeamMatchesIsFixed) {
    StartMatch(MatchMode::Story);
    gm->RefillPlayerHealth();
    EXPECT_FLOAT_EQ(gm->playerHealth, 2500.0f);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, 2500.0f);
}

TEST_F(HealthTest, InjectionStockAndItsButton) {
    StartMatch(MatchMode::Story);
    gm->SetInjection(1);
    gm->SetInjection(1);
    gm->DeductInjection(1);
    EXPECT_EQ(gm->GetInjection(), 1);
    EXPECT_EQ(profile().GetInt(keys::InjectionPref), 1);
    EXPECT_TRUE(injectionButton->GetComponent<Button>()->interactable);
    gm->DeductInjection(1);
    EXPECT_EQ(gm->GetInjection(), 0);
    EXPECT_FALSE(injectionButton->GetComponent<Button>()->interactable);
}

struct RechargeCase {
    int left;
    bool offer;
};

class RechargeTest : public MatchTest, public ::testing::WithParamInterface<RechargeCase> {};

TEST_P(RechargeTest, OfferWhenNoUseIsLeft) {
    const RechargeCase c = GetParam();
    StartMatch(MatchMode::Story);
    // Written after the start, because every start puts both stocks back to 3.
    profile().SetInt(keys::SwordNo, c.left);
    profile().SetInt(keys::ArrowNo, c.left);
    gm->UpdateSwordAmmo();
    gm->UpdateArrowAmmo();
    EXPECT_EQ(IsShown(gm->RechargeSword), c.offer);
    EXPECT_EQ(IsShown(gm->Rechargearrow), c.offer);
    EXPECT_EQ(gm->swordLeftText->text, std::to_string(c.left));
}

// The -1 row shows that the offer goes by "none left or fewer", not by equality with 0, and that
// the sword's label prints the count unchanged.
INSTANTIATE_TEST_SUITE_P(Uses, RechargeTest,
                         ::testing::Values(RechargeCase{0, true}, RechargeCase{1, false}, RechargeCase{-1, true}),
                         [](const auto& p) { return CaseName("UsesLeft", p.param.left); });

}  // namespace
}  // namespace ft::test
