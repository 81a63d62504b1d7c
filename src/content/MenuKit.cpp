/*
 * Builds the widget groups that menu scenes share: loading and progress panels, the coin balance,
 * notices, tab bars, numbered buttons, the advert card and the rewarded-video button. The builders
 * create named child objects and leave most of them unplaced. A scene adds its children first,
 * then calls PlaceGrid or PlaceDialog, which position whatever children exist at that moment.
 * Callers also find parts by name, as the main menu does with CoinIcon and AdvertCard, so renaming
 * a child here breaks those lookups.
 */
#include "content/MenuKit.h"

#include "platform/engine/World.h"
#include "progression/menu/InitialLoading.h"
#include "services/ads/AdTest.h"
#include "services/ads/AdvertCard.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft::content {

GameObject& LoadingPanel(World& w, const std::string& name, GameObject* parent, const std::string& scene, float speed,
                         bool shown) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "LoadingText", &panel, "Loading...");
    Image& bar = Picture(w, "LoadingBar", &panel, "loading_fill");
    bar.SetFillAmount(0);
    auto& loader = panel.AddComponent<InitialLoading>();
    loader.SceneNameToLoad = scene;
    loader.speed = speed;
    loader.loading_bar = &bar.gameObject();
    // Activation comes last, so a panel asked for as shown goes live with its scene, speed and bar
    // already set.
    panel.SetActive(shown);
    return panel;
}

// The same look as LoadingPanel but with no loader attached: the bar comes back through the
// reference and the caller has to fill it.
GameObject& ProgressPanel(World& w, const std::string& name, GameObject* parent, Image*& bar) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "LoadingText", &panel, "Loading...");
    bar = &Picture(w, "LoadingBar", &panel, "loading_fill");
    bar->SetFillAmount(0);
    return panel;
}

Text& CoinsLabel(World& w, GameObject* parent) {
    GameObject& box = w.CreateObject("CoinBalance", parent);
    Picture(w, "CoinIcon", &box, "coin").color = {1.0f, 0.84f, 0.3f, 1};
    return Label(w, "Coins", &box, "0");
}

GameObject& Notice(World& w, const std::string& name, GameObject* parent, const std::string& text) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "Text", &panel, text);
    PushButton(w, "OK", &panel, "OK", [p = Ref<GameObject>(&panel)] { Hide(p); });
    return panel;
}

// Tabs are returned in caption order, and each passes its own position to onPress, which must not
// be empty because it is called unchecked. No tab is marked as the chosen one here.
std::vector<GameObject*> TabBar(World& w, const std::string& name, GameObject* parent, const std::vector<std::string>& captions,
                                std::function<void(int)> onPress) {
    GameObject& bar = w.CreateObject(name, parent);
    std::vector<GameObject*> tabs;
    for (size_t i = 0; i < captions.size(); ++i) {
        Button& b = PushButton(w, "Tab" + std::to_string(i), &bar, captions[i], [onPress, i] { onPress(static_cast<int>(i)); });
        Picture(w, "Highlight", &b.gameObject(), "tab_highlight").color = {1.0f, 0.84f, 0.3f, 1};
        tabs.push_back(&b.gameObject());
    }
    return tabs;
}

GameObject& NumberedButton(World& w, const std::string& name, GameObject* parent, int number, std::function<void()> onClick) {
    GameObject& o = w.CreateObject(name, parent);
    auto& b = o.AddComponent<Button>();
    // Starts locked: the caller must both make the button interactable and hide the Lock picture.
    b.interactable = false;
    if (onClick) b.AddListener(std::move(onClick));
    Picture(w, "Frame", &o, "level_frame").color = {0.16f, 0.19f, 0.24f, 1};
    Label(w, "Number", &o, std::to_string(number));
    // Decorations the art fills in later; hidden until then.
    for (const char* deco : {"Stars", "Badge", "Glow"})
        Picture(w, deco, &o, std::string("level_") + deco).gameObject().SetActive(false);
    Picture(w, "Lock", &o, "lock").color = {0.05f, 0.05f, 0.06f, 0.85f};
    return o;
}

// Fills rows left to right and steps downwards, since y grows upwards. With one column, a first y
// of 680, height 90 and gap 24, the third child lands at 680 - 2 x 114 = 452. Hidden children take
// a cell too, and columns must be above zero. Place exceptions after this call, or it overwrites
// them.
void PlaceGrid(GameObject& parent, Rect first, int columns, float gapX, float gapY, Vector2 anchor) {
    int i = 0;
    for (GameObject* c : parent.children()) {
        const int col = i % columns, row = i / columns;
        Place(*c,
              {first.x + static_cast<float>(col) * (first.width + gapX),
               first.y - static_cast<float>(row) * (first.height + gapY), first.width, first.height},
              anchor);
        ++i;
    }
}

void PlaceDialog(GameObject& panel, float width, float height) {
    if (!panel.GetComponent<Widget>()) {
        auto& backdrop = panel.AddComponent<Image>();
        backdrop.color = kBackdrop;
        backdrop.raycastTarget = false;
    }
    // Centred on a 1920 x 1080 layout; a dialog of exactly that size starts at 0, 0.
    const float x = (1920 - width) / 2, y = (1080 - height) / 2;
    Place(panel, {x, y, width, height}, {0.5f, 0.5f});
    float buttonX = x + 40;
    for (GameObject* c : panel.children()) {
        // The first matching test wins for a child with several of these components. Buttons run
        // left to right, 260 wide with 30 between, and never wrap, so three need a width of at
        // least 920 to keep the 40 margin on both sides. Texts all share one rectangle, as do
        // images.
        if (c->GetComponent<Button>()) {
            Place(*c, {buttonX, y + 30, 260, 80}, {0.5f, 0.5f}, 36);
            buttonX += 290;
        } else if (c->GetComponent<Text>()) {
            Place(*c, {x + 40, y + height - 130, width - 80, 90}, {0.5f, 0.5f}, 44);
        } else if (c->name == "LoadingBar" || c->GetComponent<Image>()) {
            Place(*c, {x + 100, y + height / 2 - 20, width - 200, 40}, {0.5f, 0.5f});
        }
    }
}

GameObject& AdvertCardObject(World& w) {
    GameObject& root = w.CreateObject("Advert");
    root.AddComponent<Canvas>().sortingOrder = 100;
    // The component sits on the root, not on the card, so hiding the card does not deactivate it.
    auto& advert = root.AddComponent<AdvertCard>();
    GameObject& card = Panel(w, "AdvertCard", &root, false);
    Backdrop(card);
    Place(card, {0, 0, 1920, 1080}, kCentre, 0, {0.03f, 0.04f, 0.06f, 1});
    advert.card = &card;
    advert.heading = &Place(Caption(w, "AdvertHeading", &card, "Advert"), {460, 700, 1000, 100}, kCentre, 72, kGold);
    Place(Picture(w, "AdvertPicture", &card, "advert_frame"), {660, 380, 600, 280}, kCentre, 0, {0.14f, 0.17f, 0.22f, 1});
    // Created after the picture, whose middle it overlaps, so that the note is drawn on top.
    Place(Caption(w, "AdvertNote", &card, "A video would play here"), {660, 500, 600, 60}, kCentre, 34);
    advert.countdown = &Place(Caption(w, "AdvertCountdown", &card, ""), {460, 280, 1000, 60}, kCentre, 40);
    advert.closeButton = &Place(PushButton(w, "CloseAdvert", &card, "Close",
                                           [a = Ref<AdvertCard>(&advert)] {
                                               if (a) a->Close();
                                           }),
                                {1640, 960, 240, 80}, kTopRight, 36)
                              .gameObject();
    return root;
}

GameObject& RewardedVideoButtonObject(World& w, const std::string& name, GameObject* parent, const std::string& caption,
                                      int index) {
    Button& b = PushButton(w, name, parent, caption, {});
    auto& reward = b.gameObject().AddComponent<RewardedVideoButton>();
    reward.Index = index;
    Ref<RewardedVideoButton> ref(&reward);
    // The listener is added afterwards because it needs the component, which can only be attached
    // once the button exists.
    b.AddListener([ref] {
        if (ref) ref->ShowRewardedVideo();
    });
    // Handed back hidden, so something else has to activate it before it can be pressed.
    b.gameObject().SetActive(false);
    return b.gameObject();
}

}  // namespace ft::content
