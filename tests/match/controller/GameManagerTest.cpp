// The match controller's start-up of each mode and its scene services.
#include <gtest/gtest.h>

#include "CaseName.h"
#include "match/MatchFixture.h"

namespace ft::test {
namespace {

// Counts how often its object is shown; hides the object again shortly after, so that every
// show can be seen.
class ShowCounter : public Component {
    FT_COMPONENT(ShowCounter)
public:
    int shows = 0;
    void OnEnable() override {
        ++shows;
        // Hiding the object lets the next SetActive(true) reach OnEnable again. The 0.1 s must
        // stay shorter than the gap between two fades, or a show would go uncounted.
        Invoke("Hide", 0.1f, [this] { gameObject().SetActive(false); });
    }
};

// The three flags are the expected openings. At most one is true in a row, and free mode on an
// even level has none.
struct OpeningCase {
    MatchMode mode;
    int selectedLevel;
    int map;
    bool countdown, newEnvCutScene, levelCut;
};

class OpeningTest : public MatchTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningTest, ExactlyOneOpeningBySelectedLevel) {
    const OpeningCase c = GetParam();
    profile().SetInt(keys::SelectedLevelID, c.selectedLevel);
    profile().SetInt(keys::CurrentMap, c.map);
    StartMatch(c.mode);
    EXPECT_EQ(IsShown(gm->countdown), c.countdown);
    EXPECT_EQ(IsShown(gm->NewEnvCutScene), c.newEnvCutScene);
    EXPECT_EQ(IsShown(gm->cutSceneForLevels), c.levelCut);
}

// The odd levels here get the countdown in both modes. The even story levels get the level cut
// scene, except 14 on map 0, which gets the new-environment one; the same level on map 1 is back
// to the level cut.
INSTANTIATE_TEST_SUITE_P(Modes, OpeningTest,
                         ::testing::Values(OpeningCase{MatchMode::Story, 3, 0, true, false, false},
                                           OpeningCase{MatchMode::Story, 14, 0, false, true, false},
                                           OpeningCase{MatchMode::Story, 14, 1, false, false, true},
                                           OpeningCase{MatchMode::Story, 4, 0, false, false, true},
                                           OpeningCase{MatchMode::Free, 4, 0, false, false, false},
                                           OpeningCase{MatchMode::Free, 5, 0, true, false, false}),
                         [](const auto& p) {
                             // Level 14 appears twice in story mode, so the map is part of the
                             // name; the test framework needs names that are unique within a
                             // suite.
                             return CaseName(p.param.mode == MatchMode::Story ? "Story" : "Free", "Level",
                                             p.param.selectedLevel, "Map", p.param.map);
                         });

TEST_F(MatchTest, LevelCutShowsTheIntroThenItsFadeThenHidesTheIntro) {
    profile().SetInt(keys::SelectedLevelID, 2);
    StartMatch(MatchMode::Story);
    EXPECT_TRUE(IsShown(gm->cutSceneForLevels));
    EXPECT_FALSE(IsShown(gm->fadeScreen));
    // The fade comes up within the first 3.6 s while the intro is still running, and the intro is
    // gone by 5.6 s.
    Seconds(3.6f);
    EXPECT_TRUE(IsShown(gm->fadeScreen));
    Seconds(2.0f);
    EXPECT_FALSE(IsShown(gm->cutSceneForLevels));
}

struct UnlockCase {
    int level, map;
    int arrow, sword;
};

class PowerUnlockTest : public MatchTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(PowerUnlockTest, OnlyTheFirstMapsTutorialLevelsUnlock) {
    const UnlockCase c = GetParam();
    profile().SetInt(keys::SelectedLevelID, c.level);
    profile().SetInt(keys::CurrentMap, c.map);
    StartMatch(MatchMode::Story);
    EXPECT_EQ(profile().GetInt(keys::ArrowPower), c.arrow);
    EXPECT_EQ(profile().GetInt(keys::SwordPower), c.sword);
    EXPECT_EQ(IsShown(gm->arrowBtn), c.arrow == 1);
    EXPECT_EQ(IsShown(gm->swordBtn), c.sword == 1);
}

// Level 6 unlocks the arrow and level 34 the sword, on map 0 only: the next two rows repeat those
// levels on other maps, and level 7 unlocks nothing.
INSTANTIATE_TEST_SUITE_P(Levels, PowerUnlockTest,
                         ::testing::Values(UnlockCase{6, 0, 1, 0}, UnlockCase{34, 0, 0, 1}, UnlockCase{6, 1, 0, 0},
                                           UnlockCase{34, 2, 0, 0}, UnlockCase{7, 0, 0, 0}),
                         [](const auto& p) { return CaseName("Level", p.param.level, "Map", p.param.map); });

TEST_F(MatchTest, UnlockedPowersStayShownAndUsedPowersLoseTheirPointer) {
    profile().SetInt(keys::SwordPower, 1);
    // The number in the pointer's key is an index into pointingArrows: 1 hides the second arrow
    // and leaves the first one showing.
    profile().SetInt(keys::PowerPointingArrow(1), 1);
    profile().SetInt(keys::SelectedLevelID, 8);
    StartMatch(MatchMode::Story);
    EXPECT_TRUE(IsShown(gm->swordBtn));
    EXPECT_TRUE(IsShown(gm->pointingArrows[0]));
    EXPECT_FALSE(IsShown(gm->pointingArrows[1]));
}

TEST_F(MatchTest, MissingPointerArrowIsLoggedAndSkipped) {
    profile().SetInt(keys::PowerPointingArrow(1), 1);
    // Only index 0 is left while the profile asks for arrow 1 to be hidden, so start-up must check
    // the list's size, log the gap and go on.
    StartMatch(MatchMode::Story, [](GameManager& g) { g.pointingArrows.resize(1); });
    EXPECT_TRUE(log().Contains("pointingArrows"));
}

TEST_F(MatchTest, EveryStartResetsThePowerStocks) {
    // Each stored value differs from its reset value, so one left untouched would fail: the stocks
    // go from 0 and 1 to 3, the selected power from 3 to 2.
    profile().SetInt(keys::SwordNo, 0);
    profile().SetInt(keys::ArrowNo, 1);
    profile().SetInt(keys::SelectedPower, 3);
    StartMatch(MatchMode::Tdm);
    EXPECT_EQ(profile().GetInt(keys::SwordNo), 3);
    EXPECT_EQ(profile().GetInt(keys::ArrowNo), 3);
    EXPECT_EQ(profile().GetInt(keys::SelectedPower), 2);
    EXPECT_EQ(gm->swordLeftText->text, "3");
}

struct DifficultyCase {
    int level;
    int target;
    const char* label;
    float health;
    const char* event;
};

class TdmDifficultyTest : public MatchTest, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(TdmDifficultyTest, SetsTargetLabelAndBothHealthPairs) {
    const DifficultyCase c = GetParam();
    profile().SetInt(keys::DifficulltyLevel, c.level);
    StartMatch(MatchMode::Tdm);
    EXPECT_EQ(gm->TargetScore, c.target);
    EXPECT_EQ(gm->tdmTarget->text, c.label);
    // The controller and the body each keep current and maximum points. All four must agree after
    // the start, or one count would run out before the other.
    EXPECT_FLOAT_EQ(gm->playerHealth, c.health);
    EXPECT_FLOAT_EQ(gm->maxPlayerHealth, c.health);
    EXPECT_FLOAT_EQ(body->hitPoints, c.health);
    EXPECT_FLOAT_EQ(body->maximumHitPoints, c.health);
    // Checked only for rows that name an event; the unknown difficulty does not show that none is
    // sent.
    if (*c.event) {
        EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, c.event));
    }
    EXPECT_EQ(gm->Easy, c.level == 0);
    EXPECT_EQ(gm->Medium, c.level == 1);
    EXPECT_EQ(gm->Hard, c.level == 2);
}

INSTANTIATE_TEST_SUITE_P(Levels, TdmDifficultyTest,
                         ::testing::Values(DifficultyCase{0, 50, "50 Kills", 2500, "TDM Easy Start"},
                                           DifficultyCase{1, 60, "60 Kills", 2000, "TDM Medium Start"},
                                           DifficultyCase{2, 70, "70 Kills", 1600, "TDM Hard Start"},
                                           // unknown difficulty: the scene's own values stay (its label reads the easy target)
                                           DifficultyCase{7, 50, "50 Kills", 1000, ""}),
                         [](const auto& p) { return CaseName("Difficulty", p.param.level); });

TEST_F(MatchTest, StartEventsNameTheMapAndLevel) {
    // The level in the event is one above the stored one: 4 gives Level5.
    profile().SetInt(keys::CurrentLevel, 4);
    StartMatch(MatchMode::Story);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "War ZoneLevel5Start"));
}

TEST_F(MatchTest, TdmStartPausesSquadsUntilTheCutSceneAndCountdownEnd) {
    GameObject* fade = nullptr;
    GameObject* tmpl = nullptr;
    // Made before the match, because the set-up lambda below only assigns the pointer. The shots
    // are its children and start hidden, which leaves showing them to the cut scene.
    world.Build([&] {
        tmpl = &world.CreateTemplate("CutScene");
        for (int i = 0; i < 2; ++i) world.CreateObject("Shot" + std::to_string(i), tmpl).SetActive(false);
    });
    BuildMatch(MatchMode::Tdm, [&](GameManager& g) {
        g.cutsceneTemplate = tmpl;
        g.cutsceneTimes = {1.0f, 1.0f};
        fade = &Obj("ShotFade", nullptr, false);
        g.fadeImage = fade;
    });
    Frames(1);
    EXPECT_TRUE(gm->nPCSpawnerEnemy->pauseSpawning);
    EXPECT_FALSE(body->crosshairEnabled);
    Seconds(2.1f);  // both shots over: countdown begins, crosshair back
    EXPECT_TRUE(body->crosshairEnabled);
    EXPECT_TRUE(gm->nPCSpawnerFriend->pauseSpawning);
    // The squads wait for both parts, 2 x 1 s of shots and then a countdown of about 3 s, so they
    // are free by 5.2 s; the crosshair came back after the shots alone.
    Seconds(3.1f);
    EXPECT_FALSE(gm->nPCSpawnerEnemy->pauseSpawning);
    EXPECT_FALSE(gm->nPCSpawnerFriend->pauseSpawning);
}

class CutSceneFadeTest : public MatchTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CutSceneFadeTest, FadeAfterEverySecondShot) {
    const auto [shots, fades] = GetParam();
    GameObject* tmpl = nullptr;
    ShowCounter* counter = nullptr;
    world.Build([&] {
        tmpl = &world.CreateTemplate("CutScene");
        for (int i = 0; i < shots; ++i) world.CreateObject("Shot" + std::to_string(i), tmpl).SetActive(false);
    });
    BuildMatch(MatchMode::Tdm, [&](GameManager& g) {
        g.cutsceneTemplate = tmpl;
        g.cutsceneTimes.assign(static_cast<size_t>(shots), 1.0f);
        GameObject& fade = Obj("ShotFade", nullptr, false);
        // Added while the object is hidden, so that creating it does not count as a show.
        counter = &fade.AddComponent<ShowCounter>();
        g.fadeImage = &fade;
    });
    // One second for each shot, plus half a second for a fade that follows the last shot.
    Seconds(static_cast<float>(shots) + 0.5f);
    EXPECT_EQ(counter->shows, fades);
}

// The number of fades is half the shots, rounded down: 4 shots fade after the second and the
// fourth, 3 only after the second, and 1 not at all.
INSTANTIATE_TEST_SUITE_P(Shots, CutSceneFadeTest, ::testing::Values(std::pair{3, 1}, std::pair{4, 2}, std::pair{1, 0}),
                         [](const auto& p) { return CaseName(p.param.first, "Shots"); });

TEST_F(MatchTest, CutSceneTimesShorterThanTheShotsDoNotStallTheOpening) {
    GameObject* tmpl = nullptr;
    world.Build([&] {
        tmpl = &world.CreateTemplate("CutScene");
        for (int i = 0; i < 3; ++i) world.CreateObject("Shot" + std::to_string(i), tmpl).SetActive(false);
    });
    BuildMatch(MatchMode::Tdm, [&](GameManager& g) {
        g.cutsceneTemplate = tmpl;
        // One time for three shots. The shots without a time must not hold up the opening: it is
        // over by 1.5 s, where waiting 1 s for each shot would take 3 s.
        g.cutsceneTimes = {1.0f};
    });
    Seconds(1.5f);
    EXPECT_TRUE(body->crosshairEnabled);
    EXPECT_TRUE(log().Contains("cutsceneTimes"));
}

TEST_F(MatchTest, OneDroppedWeaponPickupAtATime) {
    StartMatch(MatchMode::Story);
    GameObject& first = Obj("DeadA");
    first.transform().SetPosition({5, 0, 5});
    GameObject& second = Obj("DeadB");
    second.transform().SetPosition({-8, 0, 2});
    gm->EnablingWeaponPickUp(&first);
    // The pickup already lying there keeps its place: x stays 5 and does not move to -8. Both
    // calls are still logged, so the message does not depend on the pickup being placed.
    gm->EnablingWeaponPickUp(&second);
    EXPECT_TRUE(IsShown(gm->weaponPickUp));
    EXPECT_FLOAT_EQ(gm->weaponPickHolder->transform().position().x, 5.0f);
    EXPECT_EQ(log().Count("In Pickup!"), 2);
}

TEST_F(MatchTest, CrosshairColourOnlyInLevelOrTeamScenes) {
    Image* piece = nullptr;
    GameObject* extra = nullptr;
    StartMatch(MatchMode::Story, [&](GameManager& g) {
        piece = &Obj("CrossPiece").AddComponent<Image>();
        extra = &Obj("CrossExtra", nullptr, false);
        g.crossHair = {piece};
        g.extraCrossHairParts = {extra};
    });
    gm->ToSetCrosshairOnEnamy(true);
    EXPECT_EQ(piece->color, Color::red());
    EXPECT_TRUE(extra->activeSelf());
    gm->ToSetCrosshairOnEnamy(false);
    EXPECT_EQ(piece->color, Color::white());
    EXPECT_FALSE(extra->activeSelf());

    gm->isLevelBased = false;  // neither mode: nothing changes
    gm->ToSetCrosshairOnEnamy(true);
    // White is left over from the step before; red would mean that the call got through.
    EXPECT_EQ(piece->color, Color::white());
}

TEST_F(MatchTest, FreeModeShowsItsPanelAndKeepsTheInjectionButtonInStep) {
    profile().SetInt(keys::InjectionPref, 0);
    StartMatch(MatchMode::Free);
    GameObject* panel = nullptr;
    // Assigned after the start, so the panel can only be shown by a later, delayed step that reads
    // the field at that time.
    gm->freeModePanel = panel = &Obj("FreePanel", nullptr, false);
    EXPECT_TRUE(analytics().Sent(ProgressionStatus::Start, "FreeMode Start"));
    Frames(1);
    EXPECT_FALSE(injectionButton->GetComponent<Button>()->interactable);
    // Written straight to the profile and not through SetInjection, so the controller has to
    // reread the count within a frame to bring the button and its label in step.
    profile().SetInt(keys::InjectionPref, 2);
    Frames(1);
    EXPECT_TRUE(injectionButton->GetComponent<Button>()->interactable);
    EXPECT_EQ(gm->injectionCount->text, "2");
    Seconds(3.0f);
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace ft::test
