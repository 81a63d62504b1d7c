#include "content/FrontEndScenes.h"
#include "content/MenuKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "progression/LevelSelection.h"

namespace ft::content {

namespace {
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
    PushButton(w, "Back", &root, "Back", [s] { if (s) s->BackToMenu(); });

    // Tabs in map order; the last two are free mode (map 4) and team deathmatch (map 5).
    auto tabs = TabBar(w, "Tabs", &root, {"War Zone", "Arabian City", "Survival", "China Town", "Free Mode", "Team Deathmatch"},
                       [s](int tab) {
                           if (!s) return;
                           s->SelectMap(tab);
                           if (tab == LevelSelection::kTdmTab) s->CheckForTDM(1);
                       });
    for (GameObject* t : tabs) screen.Highlighter.emplace_back(t->children()[1]);
    // Free mode opens with map 0's tenth level.
    tabs[4]->GetComponent<Button>()->interactable = false;
    screen.mode = {tabs[4]};
    screen.modeLock = {&Picture(w, "Lock", tabs[4], "lock").gameObject()};

    GameObject& list = w.CreateObject("Levels", &root);
    auto& scroll = list.AddComponent<ScrollRect>();
    scroll.vertical = false;
    screen.levelSelectioninner = &list;
    for (int i = 0; i < kLevelButtons; ++i) {
        GameObject& b = NumberedButton(w, "Level" + std::to_string(i + 1), &list, i + 1, [s, i] { if (s) s->SelectLevel(i); });
        b.AddComponent<Animator>();
        GameObject& highlight = Panel(w, "Highlight", &b, false);
        screen.levelBtns.emplace_back(&b);
        screen.levelBtnsHighlighter.emplace_back(&highlight);
        if (i < kRankLabels) {
            Text& rank = Label(w, "Rank", &b, "-");
            rank.gameObject().SetActive(false);
            screen.Rank.emplace_back(&rank.gameObject());
        }
    }
    screen.colors = {Color{0.95f, 0.85f, 0.4f}, Color{0.95f, 0.6f, 0.3f}, Color{0.8f, 0.3f, 0.3f}, Color{0.4f, 0.8f, 0.95f},
                     Color{0.6f, 0.95f, 0.5f}};

    screen.FreeModeButton = &PushButton(w, "PlayFreeMode", &root, "Play Free Mode", [s] { if (s) s->SelectLevel(0); }).gameObject();
    screen.FreeModeButton->SetActive(false);

    GameObject& tdm = Panel(w, "TeamDeathmatch", &root, false);
    Label(w, "Text", &tdm, "Team deathmatch: first team to the target wins");
    PushButton(w, "Easy", &tdm, "Easy - 1000 coins", [s] { if (s) s->TDMEasy(); });
    PushButton(w, "Medium", &tdm, "Medium - 1500 coins", [s] { if (s) s->TDMMedium(); });
    PushButton(w, "Hard", &tdm, "Hard - 2000 coins", [s] { if (s) s->TDMHard(); });
    screen.TDMBtns = &tdm;

    screen.COinsPanel = &Notice(w, "NotEnoughCoins", &root, "Not enough coins");

    Image* bar = nullptr;
    screen.LoadingDailog = &ProgressPanel(w, "LoadingPanel", &root, bar);
    screen.LoadingFiller = bar;
    screen.TDMLoading = &LoadingPanel(w, "TDMLoadingPanel", &root, "TDM", 25.0f);
}

}  // namespace ft::content
