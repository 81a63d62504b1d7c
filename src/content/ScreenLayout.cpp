/*
 * Walks the object trees it is given, adds missing backdrops, titles and captions, and then sets
 * each widget's anchor, rectangle, colour and font size from a table keyed by object name. For
 * each object the order is fixed: AddDressing first, so that what it creates is laid out too, then
 * the table lookup, then the children. Parents come before children because a caption without a
 * row of its own copies the rectangle its button has just received. The first matching row wins,
 * so the table's order is part of its meaning.
 */
#include "content/ScreenLayout.h"

#include <string>
#include <vector>

#include "content/SceneKit.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace ft::content {

namespace {

// One row of the table. The rectangle is x, y, width, height in canvas coordinates with y growing
// upwards, and it is not relative to the parent: moving a dialog means moving the rows of its
// children as well. PauseMenu, for example, spans x 660 to 1260, and its Resume button is written
// as 760 to 1160, not as an offset of 100. A width of 0 means "take the parent button's
// rectangle". White is a valid colour, so recolour, not the colour itself, says whether to apply
// it.
struct Place {
    const char* path;  // "Name", "Parent/Name", or "Prefix*" for every name that starts so
    Vector2 anchor;
    Rect rect;
    int fontSize = 0;  // 0: as built
    Color color = Color::white();
    bool recolour = false;
};

// Anchors are fractions of the screen, x from left to right and y from bottom to top, so {1, 0} is
// the bottom right corner.
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kCentre{0.5f, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kBottom{0.5f, 0};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1}, kBackdrop{0.02f, 0.03f, 0.05f, 0.72f};

// Built on the first call and kept. Rows are tried from the top, so a specific row must stand
// above a general one: "TutorialText" above "Tutorial*", and "PauseButton/Caption" above the bare
// "Caption" at the end. The parent part tells apart objects that share a name: "PauseMenu/Home"
// and "WinScreen/Home" are different buttons in different places. A bare name matches under
// whatever parent it is found.
const std::vector<Place>& Table() {
    static const std::vector<Place> places = {
        // --- HUD: health top left, kills and time top middle, coins and pause top right,
        // ammunition and throwables bottom right, the crosshair in the middle.
        {"HUD/HealthBar", kTopLeft, {40, 1012, 440, 30}, 0, {0.25f, 0.85f, 0.35f, 1}, true},
        {"HUD/LevelNumber", kTopLeft, {40, 958, 240, 44}, 30},
        {"HUD/KillsOfTotal", kTop, {860, 1000, 200, 56}, 44},
        {"HUD/Timer", kTop, {860, 952, 200, 44}, 34},
        {"HUD/StreakCount", kTop, {860, 890, 200, 50}, 36, kGold, true},
        {"HUD/Coins", kTopRight, {1560, 1000, 220, 56}, 40, kGold, true},
        {"HUD/LevelReward", kTopRight, {1560, 952, 220, 40}, 26, kGold, true},
        {"HUD/PauseButton", kTopRight, {1800, 972, 96, 88}},
        {"PauseButton/Caption", kTopRight, {1800, 972, 96, 88}, 44},
        {"HUD/Ammo", kBottomRight, {1540, 50, 340, 80}, 60},
        {"HUD/GrenadeCount", kBottomRight, {1540, 140, 110, 56}, 40},
        {"HUD/SwordCount", kBottomRight, {1655, 140, 110, 56}, 40},
        {"HUD/ArrowCount", kBottomRight, {1770, 140, 110, 56}, 40},
        {"HUD/GrenadeCaption", kBottomRight, {1540, 196, 110, 30}, 20},
        {"HUD/SwordCaption", kBottomRight, {1655, 196, 110, 30}, 20},
        {"HUD/ArrowCaption", kBottomRight, {1770, 196, 110, 30}, 20},
        {"Crosshair/CrosshairPart0", kCentre, {922, 538, 26, 4}},
        {"Crosshair/CrosshairPart1", kCentre, {972, 538, 26, 4}},
        {"Crosshair/CrosshairPart2", kCentre, {958, 552, 4, 26}},
        {"Crosshair/CrosshairPart3", kCentre, {958, 502, 4, 26}},
        {"HeadshotEffect/HeadshotText", kCentre, {660, 640, 600, 80}, 56, {1, 0.3f, 0.2f, 1}, true},
        {"DeathWarning/DeathWarningText", kTop, {660, 820, 600, 60}, 40, {1, 0.2f, 0.15f, 1}, true},
        {"BloodSplash/BloodTint", kCentre, {0, 0, 1920, 1080}, 0, {0.7f, 0.0f, 0.0f, 0.28f}, true},
        {"GrenadeIndicator/GrenadeWarning", kCentre, {760, 300, 400, 60}, 40, {1, 0.55f, 0.1f, 1}, true},
        // --- touch controls: the heal button bottom left.
        {"Controls/InjectionButton", kBottomLeft, {40, 40, 150, 150}},
        {"InjectionButton/Caption", kBottomLeft, {40, 40, 150, 150}, 30},
        {"InjectionIcon/InjectionCount", kBottomLeft, {40, 140, 150, 44}, 30, kGold, true},
        {"Controls/AutoShootButton", kBottomLeft, {40, 210, 150, 80}},
        {"AutoShootButton/Caption", kBottomLeft, {40, 210, 150, 80}, 28},
        // --- a gun offered on the field, low in the middle so the fight stays in view.
        {"PickupOffer", kBottom, {660, 180, 600, 200}, 0, kBackdrop, true},
        {"PickupOffer/OfferText", kBottom, {680, 300, 560, 60}, 34},
        {"PickupOffer/Take", kBottom, {810, 200, 300, 90}},
        {"Take/Caption", kBottom, {810, 200, 300, 90}, 40},
        // --- dialogs, centred.
        {"MissionDialog", kCentre, {460, 300, 1000, 480}, 0, kBackdrop, true},
        {"MissionDialog/MissionText", kCentre, {500, 500, 920, 240}, 40},
        {"MissionDialog/StartMission", kCentre, {810, 340, 300, 100}},
        {"StartMission/Caption", kCentre, {810, 340, 300, 100}, 44},
        {"HealthOffer", kCentre, {460, 340, 1000, 400}, 0, kBackdrop, true},
        {"HealthOffer/HealthOfferText", kCentre, {500, 560, 920, 120}, 40},
        {"HealthOffer/WatchToHeal", kCentre, {540, 400, 440, 100}},
        {"WatchToHeal/Caption", kCentre, {540, 400, 440, 100}, 34},
        {"HealthOffer/Decline", kCentre, {1040, 400, 300, 100}},
        {"Decline/Caption", kCentre, {1040, 400, 300, 100}, 40},
        {"StartCountdown/CountdownText", kCentre, {760, 560, 400, 240}, 160, kGold, true},
        // The tips that come up during a level: a band under the HUD's top row, clear of the
        // briefing (a tip may come while it is still up) and of the crosshair.
        {"TutorialText", kTop, {480, 868, 960, 56}, 30},
        {"GotIt", kTop, {810, 800, 300, 60}},
        {"GotIt/Caption", kTop, {810, 800, 300, 60}, 34},
        {"Tutorial*", kTop, {460, 790, 1000, 145}, 0, kBackdrop, true},
        {"PauseMenu", kCentre, {660, 260, 600, 600}, 0, kBackdrop, true},
        {"PauseMenu/Title", kCentre, {660, 760, 600, 80}, 60},
        {"PauseMenu/LevelLabel", kCentre, {660, 712, 600, 44}, 32, kGold, true},
        {"PauseMenu/Resume", kCentre, {760, 600, 400, 100}},
        {"PauseMenu/Restart", kCentre, {760, 470, 400, 100}},
        {"PauseMenu/Home", kCentre, {760, 340, 400, 100}},
        {"LoadingPanel", kCentre, {0, 0, 1920, 1080}, 0, {0.02f, 0.03f, 0.05f, 1}, true},
        {"LoadingPanel/Title", kCentre, {660, 560, 600, 90}, 56},
        {"LoadingPanel/LoadingBar", kBottom, {460, 200, 1000, 30}, 0, kGold, true},
        {"VictoryBand/VictoryText", kCentre, {0, 600, 1920, 160}, 96, kGold, true},
        {"WinScreen", kCentre, {360, 140, 1200, 800}, 0, kBackdrop, true},
        {"WinScreen/Title", kCentre, {360, 820, 1200, 90}, 64, kGold, true},
        {"WinScreen/WinKilled", kCentre, {460, 720, 1000, 60}, 40},
        {"WinScreen/Headshots", kCentre, {460, 660, 1000, 60}, 36},
        {"WinScreen/TotalCoins", kCentre, {460, 590, 1000, 60}, 44, kGold, true},
        {"Reward/RewardCaption", kCentre, {460, 530, 1000, 50}, 32},
        {"Reward/ClaimReward", kCentre, {760, 420, 400, 90}},
        {"ItemReward/RewardText", kCentre, {460, 360, 1000, 50}, 32, kGold, true},
        {"Notice/NoticeText", kCentre, {460, 360, 1000, 50}, 30},
        {"WinScreen/Next", kCentre, {980, 200, 360, 100}},
        {"WinScreen/Home", kCentre, {580, 200, 360, 100}},
        {"LoseScreen", kCentre, {460, 200, 1000, 680}, 0, kBackdrop, true},
        {"LoseScreen/Title", kCentre, {460, 760, 1000, 90}, 64, {1, 0.3f, 0.25f, 1}, true},
        {"LoseScreen/LoseReward", kCentre, {460, 560, 1000, 60}, 40, kGold, true},
        {"LoseScreen/Restart", kCentre, {980, 260, 360, 100}},
        {"LoseScreen/Home", kCentre, {580, 260, 360, 100}},
        {"PlayerDiedScreen/Title", kCentre, {460, 500, 1000, 120}, 80, {1, 0.3f, 0.25f, 1}, true},
        // --- survival: the clock and fighters-left boxes, the badge, the advert countdown, the
        // placing on the win screen and the death screen's text.
        {"TimerBox/Timer", kTop, {860, 952, 200, 44}, 34},
        {"CountBox/FightersLeftCaption", kTopLeft, {40, 900, 240, 36}, 26},
        {"CountBox/FightersLeft", kTopLeft, {40, 840, 240, 60}, 52, kGold, true},
        {"EnemyLeftBadge/EnemyLeftBadgeText", kTop, {660, 820, 600, 60}, 40, kGold, true},
        {"AdsCountdown", kCentre, {760, 700, 400, 160}, 0, kBackdrop, true},
        {"AdsCountdown/AdsCountdownCaption", kCentre, {760, 790, 400, 50}, 32},
        {"AdsCountdown/AdsCountdownText", kCentre, {760, 710, 400, 80}, 64, kGold, true},
        {"WinScreen/SurvivalPlacing", kCentre, {460, 720, 1000, 60}, 40, kGold, true},
        {"EliminatedText/EliminatedCaption", kCentre, {460, 380, 1000, 90}, 64, {1, 0.3f, 0.25f, 1}, true},
        {"EliminatedText/RankText", kCentre, {460, 300, 1000, 70}, 48, kGold, true},
        // --- free mode: the HUD boxes the spawner hides, the streak panel and its stamps on the
        // left, the advert notice and the introduction panel in the middle.
        {"KillsBox/KillsOfTotal", kTop, {860, 1000, 200, 56}, 44},
        {"LevelBox/LevelNumber", kTopLeft, {40, 958, 240, 44}, 30},
        {"StreakPanel/StreakCaption", kTopLeft, {40, 900, 200, 36}, 26},
        {"StreakPanel/PlayerStreak", kTopLeft, {250, 896, 150, 44}, 40, kGold, true},
        {"StreakPanel/TotalRewardCaption", kTopLeft, {40, 856, 200, 36}, 26},
        {"StreakPanel/TotalReward", kTopLeft, {250, 852, 150, 44}, 34, kGold, true},
        {"StreakPanel/BestStreakCaption", kTopLeft, {40, 812, 200, 36}, 26},
        {"StreakPanel/BestStreak", kTopLeft, {250, 808, 150, 44}, 34, kGold, true},
        {"Stamp0/StampText", kTopLeft, {40, 750, 380, 50}, 40},
        {"Stamp1/StampText", kTopLeft, {40, 750, 380, 50}, 40, kGold, true},
        {"Stamp2/StampText", kTopLeft, {40, 750, 380, 50}, 36, {0.8f, 0.85f, 0.9f, 1}, true},
        {"AdsNotice", kCentre, {760, 700, 400, 160}, 0, kBackdrop, true},
        {"AdsNotice/AdsNoticeCaption", kCentre, {700, 790, 520, 50}, 28},
        {"AdsNotice/AdsNoticeCountdown", kCentre, {760, 710, 400, 80}, 64, kGold, true},
        // The introduction comes up with the briefing: below it, not over it.
        {"FreeModePanel", kBottom, {460, 30, 1000, 250}, 0, kBackdrop, true},
        {"FreeModePanel/FreeModeTitle", kBottom, {510, 212, 900, 56}, 48, kGold, true},
        {"FreeModePanel/FreeModeText", kBottom, {480, 150, 960, 50}, 30},
        {"FreeModePanel/FreeModeOk", kBottom, {810, 50, 300, 80}},
        {"FreeModeOk/Caption", kBottom, {810, 50, 300, 80}, 40},
        // --- team deathmatch: both teams' points and the target top middle, the result panels.
        {"HUD/PlayerPoints", kTop, {700, 1000, 200, 56}, 48, {0.35f, 0.6f, 1, 1}, true},
        {"HUD/EnemyPoints", kTop, {1020, 1000, 200, 56}, 48, {1, 0.35f, 0.3f, 1}, true},
        {"HUD/TdmTarget", kTop, {860, 952, 200, 40}, 28},
        {"TdmVoiceOvers/TdmVoiceOverCaption", kBottom, {460, 260, 1000, 50}, 32},
        {"TdmCountdown/TdmCountdownText", kCentre, {660, 560, 600, 120}, 80, kGold, true},
        {"PauseMenu/PausePlayerPoints", kCentre, {660, 712, 290, 44}, 32, {0.35f, 0.6f, 1, 1}, true},
        {"PauseMenu/PauseEnemyPoints", kCentre, {970, 712, 290, 44}, 32, {1, 0.35f, 0.3f, 1}, true},
        {"ScreenFade", kCentre, {0, 0, 1920, 1080}},
        {"TdmFade", kCentre, {0, 0, 1920, 1080}, 0, {0, 0, 0, 0.85f}, true},
        {"TDMWinPanel", kCentre, {460, 200, 1000, 680}, 0, kBackdrop, true},
        {"TDMWinPanel/TDMWinPanelTitle", kCentre, {460, 760, 1000, 90}, 64, kGold, true},
        {"TDMLosePanel", kCentre, {460, 200, 1000, 680}, 0, kBackdrop, true},
        {"TDMLosePanel/TDMLosePanelTitle", kCentre, {460, 760, 1000, 90}, 64, {1, 0.3f, 0.25f, 1}, true},
        {"TDMWinPanel/MyScoreCaption", kCentre, {560, 660, 440, 50}, 36},
        {"TDMWinPanel/MyScore", kCentre, {1000, 660, 300, 50}, 40, kGold, true},
        {"TDMWinPanel/OpponentScoreCaption", kCentre, {560, 600, 440, 50}, 36},
        {"TDMWinPanel/OpponentScore", kCentre, {1000, 600, 300, 50}, 40, kGold, true},
        {"TDMWinPanel/KillsCaption", kCentre, {560, 540, 440, 50}, 36},
        {"TDMWinPanel/Kills", kCentre, {1000, 540, 300, 50}, 40, kGold, true},
        {"TDMWinPanel/DeathsCaption", kCentre, {560, 480, 440, 50}, 36},
        {"TDMWinPanel/Deaths", kCentre, {1000, 480, 300, 50}, 40, kGold, true},
        {"TDMWinPanel/KillRewardCaption", kCentre, {560, 420, 440, 50}, 36},
        {"TDMWinPanel/KillReward", kCentre, {1000, 420, 300, 50}, 40, kGold, true},
        {"TDMWinPanel/Reward", kCentre, {460, 350, 1000, 60}, 44, kGold, true},
        {"TDMWinPanel/Continue", kCentre, {760, 230, 400, 100}},
        {"TDMLosePanel/MyScoreCaption", kCentre, {560, 660, 440, 50}, 36},
        {"TDMLosePanel/MyScore", kCentre, {1000, 660, 300, 50}, 40, kGold, true},
        {"TDMLosePanel/OpponentScoreCaption", kCentre, {560, 600, 440, 50}, 36},
        {"TDMLosePanel/OpponentScore", kCentre, {1000, 600, 300, 50}, 40, kGold, true},
        {"TDMLosePanel/KillsCaption", kCentre, {560, 540, 440, 50}, 36},
        {"TDMLosePanel/Kills", kCentre, {1000, 540, 300, 50}, 40, kGold, true},
        {"TDMLosePanel/DeathsCaption", kCentre, {560, 480, 440, 50}, 36},
        {"TDMLosePanel/Deaths", kCentre, {1000, 480, 300, 50}, 40, kGold, true},
        {"TDMLosePanel/KillRewardCaption", kCentre, {560, 420, 440, 50}, 36},
        {"TDMLosePanel/KillReward", kCentre, {1000, 420, 300, 50}, 40, kGold, true},
        {"TDMLosePanel/Continue", kCentre, {760, 230, 400, 100}},
        {"Caption", kCentre, {0, 0, 0, 0}, 40},  // every other button's caption: the button's size
    };
    return places;
}

// Backdrops, titles and captions the panels need on a screen; added before the layout.
void AddDressing(World& w, GameObject& o) {
    // The additions below test for what is already there, so a piece the scene built itself is
    // kept, and a second pass over the same tree doesn't add a duplicate.
    auto child = [&](const char* name) { return o.FindChild(name) != nullptr; };
    // The panel's own picture: drawn before its children, so behind them.
    auto backdrop = [&] {
        // It takes the clicks meant for what lies under the dialog, as a real panel does.
        if (!o.GetComponent<Widget>()) o.AddComponent<Image>();
    };
    // The title lies over the backdrop and must not catch touches itself, hence raycastTarget =
    // false. Its place comes from the "<panel>/Title" row, so a new title here also needs a row in
    // the table.
    auto title = [&](const char* text) {
        if (!child("Title")) Label(w, "Title", &o, text).raycastTarget = false;
    };
    const std::string& n = o.name;
    // Rows act on Widget components only, so a panel made of just a canvas group would ignore its
    // backdrop row without the Image added here. The child("GotIt") test catches panels by their
    // content instead of their name, so these need not be listed one by one.
    if (n == "MissionDialog" || n == "HealthOffer" || n == "PauseMenu" || n == "LoadingPanel" || n == "WinScreen" ||
        n == "LoseScreen" || n == "AdsCountdown" || n == "TdmFade" || n == "TDMWinPanel" || n == "TDMLosePanel" ||
        n == "AdsNotice" || n == "FreeModePanel" || child("GotIt"))
        backdrop();
    if (n == "PauseMenu") title("PAUSED");
    // A panel with its own "LoadingText" already has a message, so it gets no second one.
    if (n == "LoadingPanel" && !child("LoadingText")) title("Loading...");
    if (n == "WinScreen") title("MISSION COMPLETE");
    if (n == "LoseScreen") title("MISSION FAILED");
    if (n == "PlayerDiedScreen") title("YOU ARE DOWN");
    // These words appear over the running game, so they let touches through. Parent and child
    // names together form the key of the table row, such as "HeadshotEffect/HeadshotText";
    // renaming either one loses the row.
    if (n == "HeadshotEffect" && !child("HeadshotText")) Label(w, "HeadshotText", &o, "HEADSHOT!").raycastTarget = false;
    if (n == "DeathWarning" && !child("DeathWarningText")) Label(w, "DeathWarningText", &o, "LOW HEALTH").raycastTarget = false;
    if (n == "GrenadeIndicator" && !child("GrenadeWarning")) Label(w, "GrenadeWarning", &o, "GRENADE!").raycastTarget = false;
    // The table stretches the tint over the full 1920x1080 canvas, so as a raycast target it could
    // take touches meant for the controls under it. Its red and its transparency also come from
    // the table.
    if (n == "BloodSplash" && !child("BloodTint")) {
        auto& tint = w.CreateObject("BloodTint", &o).AddComponent<Image>();
        tint.raycastTarget = false;
    }
    if (n == "HUD") {
        // The first pair is spelled out so that the compiler can deduce the element type; the
        // other braces then convert to it. Each caption is checked separately, so a HUD that has
        // only one of them gets the other two.
        for (auto [name, text] : {std::pair{"GrenadeCaption", "GRENADE"}, {"SwordCaption", "SWORD"}, {"ArrowCaption", "ARROW"}})
            if (!child(name)) Label(w, name, &o, text).raycastTarget = false;
    }
    // PushButton always makes a "Caption", so these two lines serve buttons built some other way.
    // The heal caption has its own row in the table, while the one on "Next" falls through to the
    // general "Caption" row.
    if (n == "InjectionButton" && !child("Caption")) Label(w, "Caption", &o, "HEAL");
    if (n == "Next" && !child("Caption")) Label(w, "Caption", &o, "Next level");
}

// Handles one object and then its subtree. Dressing comes first because it may add an Image to
// this same object: the component loop below then finds it, and the component list doesn't grow
// while it is being read. Whether an object is active is not tested here, so hidden panels are
// laid out in the same way.
void Walk(World& w, GameObject& o, bool dress) {
    if (dress) AddDressing(w, o);
    const std::string own = o.name;
    // An object without a parent gives an empty string, so its path becomes "/Name" and only bare
    // or prefix rows can match. For a root that has a parent, the parent's name counts even though
    // the parent itself isn't walked.
    const std::string parent = o.parent() ? o.parent()->name : std::string();
    // Each Widget on the object is looked up and placed separately, so two widgets on one object
    // end up with the same rectangle.
    for (auto& c : o.components()) {
        auto* widget = dynamic_cast<Widget*>(c.get());
        if (!widget) continue;
        for (const Place& p : Table()) {
            const std::string path = p.path;
            // For "Tutorial*" the star is cut off and the object's own name is compared with
            // "Tutorial"; the parent plays no part. Any object whose name starts that way gets the
            // panel's rectangle and backdrop colour unless an earlier row claims it, so take care
            // when naming children.
            const bool prefix = !path.empty() && path.back() == '*' && own.starts_with(path.substr(0, path.size() - 1));
            // Only the direct parent is part of the path, never a grandparent. If no row matches,
            // the loop runs out and the widget keeps the values it was built with.
            if (!prefix && path != parent + "/" + own && path != own) continue;
            widget->anchor = p.anchor;
            // Example: the "Caption" under "Resume" has no row of its own and reaches the last
            // one, whose width is 0. It therefore copies the button's rectangle, {760, 600, 400,
            // 100}, which was set when the walk visited "Resume" just before. If the parent has no
            // Button, the rectangle stays as built, though the anchor and font size still change.
            if (p.rect.width > 0)
                widget->rect = p.rect;
            else if (auto* b = o.parent() ? o.parent()->GetComponent<Button>() : nullptr)
                widget->rect = b->rect;
            if (p.recolour) widget->color = p.color;
            // Only texts have a font size, so on other widgets the row's value has no effect.
            if (auto* t = dynamic_cast<Text*>(widget); t && p.fontSize > 0) t->fontSize = p.fontSize;
            // Stops at the first match; without this, the general rows further down would
            // overwrite the specific ones.
            break;
        }
    }
    std::vector<GameObject*> kids = o.children();  // dressing may add children
    // Children follow only after this object's own rectangle is set, which the zero-width caption
    // row relies on.
    for (GameObject* k : kids) Walk(w, *k, dress);
}

}  // namespace

// Null roots are skipped, so a caller can pass panels that its scene may not have. Call it once
// the trees are complete: objects added later are neither dressed nor placed. Calling it again
// puts the table's values back over any changes made to matching widgets in between.
void LayOutScreens(World& w, std::initializer_list<GameObject*> roots) {
    for (GameObject* r : roots)
        if (r) Walk(w, *r, true);
}

}  // namespace ft::content
