// The panels of the shipped missions as a window draws them: every widget of a dialog sits
// inside its dialog, none left at the corner a widget starts in.
#include <string>

#include "app/WindowContent.h"
#include "match/revive/PlayerReviveController.h"
#include "platform/framework/PlayerMover.h"
#include "platform/window/Controls.h"
#include "platform/window/Settings.h"

#include "ShippedSceneFixture.h"
#include "platform/engine/Ui.h"

namespace ft::test {
namespace {

using MissionPanelsTest = ShippedSceneTest;

// Every widget below `panel` lies inside the panel's own rectangle, on the same anchor.
void ExpectInside(GameObject& panel, const std::string& scene) {
    auto* frame = panel.GetComponent<Widget>();
    ASSERT_TRUE(frame) << scene << ": " << panel.name << " has no place on the screen";
    const Rect r = frame->rect;
    auto walk = [&](auto& self, GameObject& o) -> void {
        for (GameObject* k : o.children()) {
            if (auto* w = k->GetComponent<Widget>()) {
                const Rect c = w->rect;
                EXPECT_TRUE(c.x >= r.x && c.y >= r.y && c.x + c.width <= r.x + r.width && c.y + c.height <= r.y + r.height &&
                            w->anchor.x == frame->anchor.x && w->anchor.y == frame->anchor.y)
                    << scene << ": " << o.name << "/" << k->name << " at " << c.x << "," << c.y << " lies outside "
                    << panel.name;
            }
            self(self, *k);
        }
    };
    walk(walk, panel);
}

TEST_F(MissionPanelsTest, EveryDialogOfEachMissionKeepsItsWidgetsOnIt) {
    struct Case {
        const char* scene;
        int map, level;
    };
    const Case cases[] = {{"GamePlayLevelBased", 0, 0},
                          {"GamePlayLevelBased4", 0, 14},
                          {"GamePlayLevelBased1", 1, 0},
                          {"GamePlayLevelBased3", 3, 0},
                          {"GamePlayFree", 0, 0}};
    for (const Case& c : cases) {
        if (std::string(c.scene) == "GamePlayFree") profile().SetInt(keys::FreeMode, 1);
        Enter(c.level, c.scene, c.map);
        for (Ref<GameObject>* panel :
             {&gm->missionInstructionBox, &gm->healthPopUp, &gm->InGamePanel1, &gm->InGamePanel2, &gm->inGamePanelArrow,
              &gm->inGamePanelSword, &gm->inGamePanelNewEnemy, &gm->inGamePanelDeathSparrow, &gm->freeModePanel})
            if (GameObject* p = panel->get()) ExpectInside(*p, c.scene);
    }
}

// Every widget under `root` has been given its place: none is left at the rectangle a widget
// is made with, where a forgotten one would show in the bottom-left corner.
void ExpectPlaced(GameObject& root, const std::string& scene) {
    const Rect unplaced = Text{}.rect;
    auto walk = [&](auto& self, GameObject& o) -> void {
        for (auto& c : o.components()) {
            if (auto* w = dynamic_cast<Widget*>(c.get())) {
                EXPECT_FALSE(w->rect.x == unplaced.x && w->rect.y == unplaced.y && w->rect.width == unplaced.width &&
                             w->rect.height == unplaced.height)
                    << scene << ": " << (o.parent() ? o.parent()->name + "/" : "") << o.name << " has no place";
            }
        }
        for (GameObject* k : o.children()) self(self, *k);
    };
    walk(walk, root);
}

TEST_F(MissionPanelsTest, EveryWidgetOfEachMissionHasItsPlace) {
    struct Case {
        const char* scene;
        int map, level;
    };
    const Case cases[] = {{"GamePlayLevelBased", 0, 1},
                          {"GamePlayLevelBased1", 1, 0},
                          {"GamePlayLevelBased2", 2, 0},
                          {"GamePlayFree", 0, 0},
                          {"TDM", 0, 0}};
    for (const Case& c : cases) {
        if (std::string(c.scene) == "GamePlayFree") profile().SetInt(keys::FreeMode, 1);
        if (std::string(c.scene) == "TDM") {
            world.LoadScene(c.scene);
            Frames(2);
            gm = GameManager::instance.get();
            ui = UIManager::instance.get();
            ASSERT_TRUE(gm && ui);
        } else {
            Enter(c.level, c.scene, c.map);
        }
        for (Ref<GameObject>* root :
             {&gm->canvasMain, &gm->controlsCanvas, &gm->missionInstructionBox, &gm->healthPopUp, &gm->countdown, &gm->Blood,
              &gm->grenadeIndicator, &gm->InGamePanel1, &gm->TDM_WinPanel, &gm->TDM_LosePanel})
            if (GameObject* r = root->get()) ExpectPlaced(*r, c.scene);
        ExpectPlaced(ui->gameObject(), c.scene);
        if (auto* revive = world.FindObjectOfType<PlayerReviveController>()) ExpectPlaced(revive->gameObject(), c.scene);
    }
}

// The first level's tip to crouch behind cover comes up 20 s in and goes again by itself: once
// the player crouches, when Enter is pressed, or after a while of play.
TEST_F(MissionPanelsTest, ATipGoesOnceDoneByItsKeyOrAfterAWhile) {
    enum class Close { Crouch, Enter, Wait };
    for (Close how : {Close::Crouch, Close::Enter, Close::Wait}) {
        Enter(0);
        StartPlay();
        body->invulnerable = true;
        GameObject* tip = gm->InGamePanel1.get();
        ASSERT_TRUE(tip);
        ASSERT_TRUE(TickUntil([&] { return tip->activeSelf(); }, 25.0f));
        Seconds(1);
        ASSERT_TRUE(tip->activeSelf()) << "it stays while nothing is done";
        if (how == Close::Crouch) gm->activePlayer->GetComponent<PlayerMover>()->crouched = true;
        if (how == Close::Enter) {
            window::Controls keys(app::KeyedButtons());
            window::Settings settings;
            keys.Key("Return", true);
            for (const std::string& action : keys.PressedActions(settings)) keys.PressAction(world, action);
        }
        if (how == Close::Wait) Seconds(11.5f);
        Frames(2);
        EXPECT_FALSE(tip->activeSelf()) << static_cast<int>(how);
    }
}

}  // namespace
}  // namespace ft::test
