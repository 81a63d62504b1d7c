/*
 * Builds the gun store in two passes: the first creates the objects and hands them to a
 * GunSelectionManager, the second gives them their places on screen. The manager holds parallel
 * per-gun lists filled from Guns(), so one gun number must mean the same gun in each of them.
 * Button presses reach the manager, the owned-gun choice or the tab switcher through callbacks
 * that test a Ref first. The placing pass finds many objects by child name, so a name changed at
 * creation must be changed there too.
 */
#include <algorithm>

#include "content/FrontEndScenes.h"
#include "content/GunTable.h"
#include "content/MenuKit.h"
#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "progression/store/GunSelectionManager.h"
#include "progression/store/OwnedGunChoice.h"
#include "progression/store/ShopManager.h"
#include "services/ads/AdTest.h"
#include "services/ads/RewardedVideoButton.h"

namespace ft::content {

void BuildGunSelection(World& w) {
    GameObject& root = w.CreateObject("GunSelection");
    auto& store = root.AddComponent<GunSelectionManager>();
    store.audioSource = &Speaker(root, MakeClip("click", 0.15f));
    Ref<GunSelectionManager> s(&store);
    // Turns a member function of the manager into a button callback. The Ref is tested at the
    // press, not here, so a press with an empty reference does nothing.
    auto bind = [s](void (GunSelectionManager::*op)()) {
        return [s, op] {
            if (s) ((*s).*op)();
        };
    };

    Label(w, "Title", &root, "Gun Store");
    store.playerCoinsText = &CoinsLabel(w, &root);

    // Per-gun tables, index = gun number; element 0 is not a gun.
    store.total_guns = kGunCount + 1;
    // These placeholders fill slot 0, so the first push in the loop below lands at index 1 and gun
    // 3 is index 3 in each list. With 25 guns every list ends up 26 long, which is what total_guns
    // says. A new per-gun list needs its own placeholder.
    store._guns.emplace_back();
    store._description.emplace_back();
    store.powerVal = store.damageVal = store.rangeVal = store.gripVal = {0.0f};
    store.Gunprice = {0};
    store.islocked = {false};
    GameObject& models = w.CreateObject("Guns", &root);
    for (const GunSpec& g : Guns()) {
        GameObject& model = w.CreateObject("Gun" + std::to_string(g.number), &models);
        Label(w, "Name", &model, g.name);
        Picture(w, "Picture", &model, "gun_" + std::to_string(g.number)).color = {0.16f, 0.18f, 0.22f, 1};
        model.SetActive(false);
        store._guns.emplace_back(&model);
        store._description.push_back(g.description);
        store.powerVal.push_back(g.power);
        store.damageVal.push_back(g.damageBar);
        store.rangeVal.push_back(g.rangeBar);
        store.gripVal.push_back(g.grip);
        store.Gunprice.push_back(g.price);
        // Each gun starts locked, even one priced 0, because this loop consults no saved
        // ownership.
        store.islocked.push_back(true);
    }

    store._Descriptiontxt = &Label(w, "Description", &root, "");
    GameObject& stats = w.CreateObject("Stats", &root);
    store.power = &Picture(w, "Power", &stats, "bar_fill");
    store.damage = &Picture(w, "Damage", &stats, "bar_fill");
    store.range = &Picture(w, "Range", &stats, "bar_fill");
    store.grip = &Picture(w, "Grip", &stats, "bar_fill");

    Button& buy = PushButton(w, "Buy", &root, "Buy", bind(&GunSelectionManager::PurchaseGun));
    // Under its own holder so that it hides with the button without being drawn as its caption.
    store._price = &Label(w, "Price", &w.CreateObject("PriceTag", &buy.gameObject()), "0");
    store._buyGun = &buy.gameObject();
    store._selectGun = &PushButton(w, "Choose", &root, "Choose", bind(&GunSelectionManager::_selectGuns)).gameObject();
    // A gun the player cannot have yet still leaves a way on: the best one they own, beside Buy.
    auto& owned = w.CreateObject("OwnedGun", &root).AddComponent<OwnedGunChoice>();
    owned.store = &store;
    // Slot 0 is blank here too, so that gunNames is indexed by gun number.
    owned.gunNames.emplace_back();
    for (const GunSpec& g : Guns()) owned.gunNames.push_back(g.name);
    // The dearest first; among the free ones a rifle, then by number.
    std::vector<const GunSpec*> byWorth;
    // Pointers are enough: the table behind Guns() is never changed, so its rows don't move.
    for (const GunSpec& g : Guns()) byWorth.push_back(&g);
    // At equal price a rifle goes ahead of another kind; two guns alike in both compare as equal,
    // and the stable sort then keeps table order, which is by number. If guns 2, 3 and 4 cost the
    // same, the submachine gun 2 falls behind rifles 3 and 4, giving 3, 4, 2.
    std::stable_sort(byWorth.begin(), byWorth.end(), [](const GunSpec* a, const GunSpec* b) {
        if (a->price != b->price) return a->price > b->price;
        return (a->kind == GunKind::Rifle) > (b->kind == GunKind::Rifle);
    });
    // Stores gun numbers, not positions in the sorted list.
    for (const GunSpec* g : byWorth) owned.preference.push_back(g->number);
    Button& chooseOwned = PushButton(w, "ChooseOwned", &owned.gameObject(), "Play with", [o = Ref<OwnedGunChoice>(&owned)] {
        if (o) o->Choose();
    });
    owned.button = &chooseOwned.gameObject();
    // Depends on PushButton giving its button a child named "Caption" that carries a Text.
    owned.caption = chooseOwned.gameObject().FindChild("Caption")->GetComponent<Text>();
    PushButton(w, "Back", &root, "Back", bind(&GunSelectionManager::BackButton));
    store.nocoins = &Notice(w, "NotEnoughCoins", &root, "Not enough coins");

    // Guns 17 to 20: the level notices and the rewarded videos that grant them.
    store.level15 = &Panel(w, "UnlocksAtLevel15", &root, false);
    Label(w, "Text", &*store.level15, "Or unlock it by reaching level 15");
    store.level30 = &Panel(w, "UnlocksAtLevel30", &root, false);
    Label(w, "Text", &*store.level30, "Or unlock it by reaching level 30");
    // The last argument runs 0 to 3 as the gun number runs 17 to 20, so keep the two in step when
    // adding or moving a button.
    store.Watch1 = &RewardedVideoButtonObject(w, "WatchForGun17", &root, "Watch a video to get it", 0);
    store.Watch2 = &RewardedVideoButtonObject(w, "WatchForGun18", &root, "Watch a video to play it once", 1);
    store.WatchGold = &RewardedVideoButtonObject(w, "WatchForGun19", &root, "Watch a video to get it", 2);
    store.WatchGold1 = &RewardedVideoButtonObject(w, "WatchForGun20", &root, "Watch a video to get it", 3);
    store.Watch2->GetComponent<RewardedVideoButton>()->gunScript = &store;  // the trial picks the gun on show

    // Two ways to browse: one gun at a time with arrows, or the whole list.
    GameObject& arrows = Panel(w, "Arrows", &root);
    store.prev = &PushButton(w, "Previous", &arrows, "<", bind(&GunSelectionManager::_previousGun)).gameObject();
    store.next = &PushButton(w, "Next", &arrows, ">", bind(&GunSelectionManager::_nextGun)).gameObject();
    GameObject& list = Panel(w, "GunList", &root, false);
    store.selection_buttons.emplace_back();
    for (const GunSpec& g : Guns()) {
        // Copied so that each callback holds its own gun number instead of a reference to the
        // loop's row.
        const int n = g.number;
        Button& b = PushButton(w, "ListGun" + std::to_string(n), &list, g.name, [s, n] {
            if (s) s->_onGun(n);
        });
        Picture(w, "Icon", &b.gameObject(), "gun_" + std::to_string(n));
        store.selection_buttons.emplace_back(&b.gameObject());
    }
    GameObject& tabsObj = w.CreateObject("StoreTabs", &root);
    auto& shop = tabsObj.AddComponent<ShopManager>();
    Ref<ShopManager> sh(&shop);
    for (GameObject* t : TabBar(w, "Tabs", &tabsObj, {"One by one", "All guns"}, [sh](int i) {
             if (sh) sh->open_panel(i);
         }))
        shop.buttons.emplace_back(t);
    // Same order as the tab captions: the arrows for "One by one", the list for "All guns".
    shop.panels = {&arrows, &list};

    store.LoadingDailog = &LoadingPanel(w, "LoadingPanel", &root, "GamePlayLevelBased", 40.0f);
    store.TDMLoadingDailog = &LoadingPanel(w, "TDMLoadingPanel", &root, "TDM", 25.0f);

    // The gun in the middle with its name, the arrows either side, its bars and description on
    // the left, buy or choose below it; the list of guns as a grid in place of the arrows.
    Place(*root.FindChild("Title"), {560, 980, 800, 80}, {0.5f, 1}, 56);
    Place(*root.FindChild("CoinBalance")->FindChild("CoinIcon"), {1580, 1004, 48, 48}, {1, 1});
    Place(store.playerCoinsText->gameObject(), {1640, 1000, 240, 56}, {1, 1}, 40);
    Place(*root.FindChild("Back"), {40, 990, 180, 70}, {0, 1}, 32);
    // The test skips the empty slot 0. The models share the same rectangles, and the picture spans
    // x 780 to 1140, 20 clear of the arrows that end at 760 and start at 1160.
    for (auto& m : store._guns)
        if (m) {
            Place(*m->FindChild("Name"), {660, 760, 600, 80}, {0.5f, 0.5f}, 52);
            Place(*m->FindChild("Picture"), {780, 390, 360, 300}, {0.5f, 0.5f});  // between the arrows
        }
    Place(*store.prev, {640, 460, 120, 120}, {0.5f, 0.5f}, 72);
    Place(*store.next, {1160, 460, 120, 120}, {0.5f, 0.5f}, 72);
    // Must run before the labels below are added to the same parent, so that the grid lays out the
    // four bars alone.
    PlaceGrid(stats, {260, 640, 300, 28}, 1, 0, 30, {0, 0.5f});
    // Follows the grid's rows: a 28 high bar plus a gap of 30 makes the step of 58, giving 640,
    // 582, 524 and 466. A label is 40 high and starts 6 lower than its bar, so both are centred on
    // the same line, 654 for the first.
    float labelY = 640;
    for (const char* bar : {"Power", "Damage", "Range", "Grip"}) {
        Place(Label(w, std::string(bar) + "Label", &stats, bar).gameObject(), {100, labelY - 6, 150, 40}, {0, 0.5f}, 28);
        labelY -= 58;
    }
    Place(store._Descriptiontxt->gameObject(), {100, 760, 460, 120}, {0, 0.5f}, 28);
    Place(*store._buyGun, {540, 220, 400, 100}, {0.5f, 0}, 44);
    Place(store._price->gameObject(), {540, 170, 400, 44}, {0.5f, 0}, 32);
    Place(chooseOwned.gameObject(), {980, 220, 400, 100}, {0.5f, 0}, 30);
    // Spans x 760 to 1160 and so overlaps both Buy (540 to 940) and the owned gun's button (980 to
    // 1380); the layout counts on Choose not being shown with either.
    Place(*store._selectGun, {760, 220, 400, 100}, {0.5f, 0}, 44);
    // Both notices take one rectangle, and the four video buttons below share another, so there is
    // room for one of each at a time.
    for (auto* notice : {&*store.level15, &*store.level30}) {
        Place(*notice, {1440, 420, 440, 60}, {1, 0.5f});
        Place(*notice->FindChild("Text"), {1440, 420, 440, 60}, {1, 0.5f}, 28);
    }
    for (auto* video : {&*store.Watch1, &*store.Watch2, &*store.WatchGold, &*store.WatchGold1})
        Place(*video, {1440, 320, 440, 80}, {1, 0.5f}, 30);
    // Five columns for 25 guns make five rows. The step down is 82 + 6 = 88, so the last row
    // starts at 324, just above the buy and choose buttons, whose top edge is 320.
    PlaceGrid(list, {600, 676, 240, 82}, 5, 16, 6);
    // Each gun's picture across the top of its tile, its name on a line of its own below.
    for (GameObject* b : list.children()) {
        // Valid only after PlaceGrid has set the tile. Children are placed in the same coordinates
        // as the tile, hence the added r.x and r.y; the caption fills y + 2 to y + 30 and the icon
        // starts where it ends.
        const Rect r = b->GetComponent<Button>()->rect;
        Place(*b->FindChild("Icon"), {r.x + 8, r.y + 30, r.width - 16, r.height - 34});
        Place(*b, r, {0.5f, 0.5f}, 22);
        Place(*b->FindChild("Caption"), {r.x + 4, r.y + 2, r.width - 8, 28}, {0.5f, 0.5f}, 22);
    }
    PlaceGrid(*tabsObj.FindChild("Tabs"), {1440, 860, 220, 64}, 2, 10, 0, {1, 1});
    for (GameObject* t : tabsObj.FindChild("Tabs")->children()) {
        const Rect r = t->GetComponent<Button>()->rect;
        // A strip 6 high starting 8 below the tab leaves a gap of 2.
        Place(*t->FindChild("Highlight"), {r.x, r.y - 8, r.width, 6}, {1, 1});
    }
    PlaceDialog(*store.nocoins);
    PlaceDialog(*store.LoadingDailog, 1920, 1080);
    PlaceDialog(*store.TDMLoadingDailog, 1920, 1080);
    AdvertCardObject(w);
}

}  // namespace ft::content
