/*
 * Builds the mission screen around one LevelSelection component, which is handed the tabs, the
 * level buttons and the panels and receives the presses. There is a single set of forty level
 * buttons, not one per map: a tab tells the component which map is meant, and a level button then
 * passes only an index. Creation comes first and placing second, with parts looked up by child
 * name, so the names tie the two halves together.
 */
#include "content/FrontEndScenes.h"
#include "content/MenuKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "progression/economy/Economy.h"
#include "progression/levels/LevelSelection.h"
#include "progression/profile/AvatarEnable.h"
#include "progression/profile/PlayerStats.h"
#include "progression/profile/ProfileImageSetter.h"
#include "progression/profile/ProfileSettings.h"
#include "progression/profile/RankHolder.h"

namespace ft::content {

namespace {
// Takes both name and fee from the economy's terms, so the caption follows them; a fee of 100 ends
// in " - 100 coins". The text is made once, when the scene is built.
std::string FeeCaption(int difficulty) {
    const economy::Deathmatch& t = economy::DeathmatchTerms(difficulty);
    return std::string(t.name) + " - " + std::to_string(t.fee) + " coins";
}
// The grid and the scrolled area at the end of the builder are sized for this count, as four rows
// of ten.
constexpr int kLevelButtons = 40;
constexpr int kRankLabels = 10;  // beside the survival map's ten levels
}  // namespace

void BuildLevelSelection(World& w) {
    GameObject& root = w.CreateObject("LevelSelection");
    auto& screen = root.AddComponent<LevelSelection>();
    Speaker(root, MakeClip("click", 0.15f));
    screen.clickSound = MakeClip("tab_click", 0.2f);
    Ref<LevelSelection> s(&screen);

    Label(w, "Title", &root, "Choose your mission");
    screen.playerCoins = &CoinsLabel(w, &root);
    PushButton(w, "Back", &root, "Back", [s] {
        if (s) s->BackToMenu();
    });

    // Tabs in map order; the last two are free mode (map 4) and team deathmatch (map 5).
    auto tabs = TabBar(w, "Tabs", &root, {"War Zone", "Arabian City", "Survival", "China Town", "Free Mode", "Team Deathmatch"},
                       [s](int tab) {
                           if (!s) return;
                           s->SelectMap(tab);
                           // Runs after SelectMap, so the map is already chosen when the
                           // deathmatch check is made; the other tabs stop at SelectMap.
                           if (tab == LevelSelection::kTdmTab) s->CheckForTDM(1);
                       });
    // Picked by position, as the tab's second child, while the layout below finds "Highlight" by
    // name; a child put ahead of it in TabBar would shift this one.
    for (GameObject* t : tabs) screen.Highlighter.emplace_back(t->children()[1]);
    // Free mode opens with map 0's tenth level.
    tabs[4]->GetComponent<Button>()->interactable = false;
    screen.mode = {tabs[4]};
    Image& tabLock = Picture(w, "Lock", tabs[4], "lock");
    tabLock.color = {0.05f, 0.05f, 0.06f, 0.85f};
    screen.modeLock = {&tabLock.gameObject()};

    GameObject& list = w.CreateObject("Levels", &root);
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.vertical = false;
    screen.levelSelectioninner = &list;
    for (int i = 0; i < kLevelButtons; ++i) {
        // The caption counts from 1 but the callback passes the index from 0: "Level1" selects 0
        // and "Level40" selects 39.
        GameObject& b = NumberedButton(w, "Level" + std::to_string(i + 1), &list, i + 1, [s, i] {
            if (s) s->SelectLevel(i);
        });
        b.AddComponent<Animator>();
        GameObject& highlight = Picture(w, "Highlight", &b, "level_highlight").gameObject();
        highlight.GetComponent<Image>()->color = {1.0f, 0.84f, 0.3f, 1};
        highlight.SetActive(false);
        screen.levelBtns.emplace_back(&b);
        screen.levelBtnsHighlighter.emplace_back(&highlight);
        // Only the first ten buttons get a rank label, so the Rank list is shorter than levelBtns
        // and must not be indexed past 9. The holder's number counts from 1 like the caption, and
        // the label starts hidden.
        if (i < kRankLabels) {
            Text& rank = Label(w, "Rank", &b, "-");
            auto& holder = rank.gameObject().AddComponent<RankHolder>();
            holder.no = i + 1;
            holder.text = &rank;
            rank.gameObject().SetActive(false);
            screen.Rank.emplace_back(&rank.gameObject());
        }
    }
    screen.colors = {Color{0.95f, 0.85f, 0.4f}, Color{0.95f, 0.6f, 0.3f}, Color{0.8f, 0.3f, 0.3f}, Color{0.4f, 0.8f, 0.95f},
                     Color{0.6f, 0.95f, 0.5f}};

    // Free mode has a single row, so its button goes the same way as the first level button, with
    // index 0.
    screen.FreeModeButton = &PushButton(w, "PlayFreeMode", &root, "Play Free Mode", [s] {
                                 if (s) s->SelectLevel(0);
                             }).gameObject();
    screen.FreeModeButton->SetActive(false);

    GameObject& tdm = Panel(w, "TeamDeathmatch", &root, false);
    Label(w, "Text", &tdm, "Team deathmatch: first team to the target wins");
    // The index given to FeeCaption and the method called must name the same difficulty, or the
    // caption would quote another match's fee.
    PushButton(w, "Easy", &tdm, FeeCaption(0), [s] {
        if (s) s->TDMEasy();
    });
    PushButton(w, "Medium", &tdm, FeeCaption(1), [s] {
        if (s) s->TDMMedium();
    });
    PushButton(w, "Hard", &tdm, FeeCaption(2), [s] {
        if (s) s->TDMHard();
    });
    screen.TDMBtns = &tdm;

    screen.COinsPanel = &Notice(w, "NotEnoughCoins", &root, "Not enough coins");

    // ProgressPanel sets this pointer to the bar it makes, so it can be passed on only after the
    // call. No scene is named for this panel, unlike the deathmatch one below.
    Image* bar = nullptr;
    screen.LoadingDailog = &ProgressPanel(w, "LoadingPanel", &root, bar);
    screen.LoadingFiller = bar;
    screen.TDMLoading = &LoadingPanel(w, "TDMLoadingPanel", &root, "TDM", 25.0f);

    // The title and coins on top, the tabs below them, the levels as a grid of ten by four.
    Place(*root.FindChild("Title"), {560, 980, 800, 80}, {0.5f, 1}, 56);
    Place(*root.FindChild("CoinBalance")->FindChild("CoinIcon"), {1580, 1004, 48, 48}, {1, 1});
    Place(screen.playerCoins->gameObject(), {1640, 1000, 240, 56}, {1, 1}, 40);
    Place(*root.FindChild("Back"), {40, 990, 180, 70}, {0, 1}, 32);
    GameObject& tabBar = *root.FindChild("Tabs");
    PlaceGrid(tabBar, {60, 860, 290, 80}, 6, 10, 0, {0.5f, 1});
    for (GameObject* t : tabBar.children()) {
        const Rect r = t->GetComponent<Button>()->rect;
        Place(*t->FindChild("Highlight"), {r.x, r.y - 8, r.width, 6}, {0.5f, 1});
        // Only the free mode tab has a lock. At 40 by 40 in a tab 80 high it sits midway up, 4 in
        // from the right edge.
        if (GameObject* lock = t->FindChild("Lock")) Place(*lock, {r.x + r.width - 44, r.y + 20, 40, 40}, {0.5f, 1});
    }
    PlaceGrid(list, {110, 700, 150, 150}, 10, 25, 25);
    // Leaves a margin of 15 on every side: the tiles span x 110 to 1835 and y 175 to 850, the area
    // 95 to 1850 and 160 to 865.
    Place(list, {95, 160, 1755, 705});  // the scrolled area: the four rows of ten under the tabs
    for (GameObject* b : list.children()) {
        const Rect r = b->GetComponent<Button>()->rect;
        // Gives every part the whole tile first; the lines below then override the named ones. In
        // the other order this would undo their placing.
        for (GameObject* part : b->children()) Place(*part, r);
        Place(*b->FindChild("Number"), r, {0.5f, 0.5f}, 56);
        Place(*b->FindChild("Lock"), {r.x + r.width - 50, r.y + 10, 40, 40});
        Place(*b->FindChild("Highlight"), {r.x, r.y - 10, r.width, 6});
        if (GameObject* rank = b->FindChild("Rank")) Place(*rank, {r.x, r.y - 40, r.width, 36}, {0.5f, 0.5f}, 26);
    }
    Place(*screen.FreeModeButton, {710, 420, 500, 120}, {0.5f, 0.5f}, 48);
    PlaceDialog(tdm, 1000, 400);
    PlaceDialog(*screen.COinsPanel);
    PlaceDialog(*screen.LoadingDailog, 1920, 1080);
    PlaceDialog(*screen.TDMLoading, 1920, 1080);
    AdvertCardObject(w);
}

}  // namespace ft::content
