/*
 * Builds the menu's player badge, soldier model and profile panel, and wires their widgets to the
 * profile components. The badge has to exist first: the panel builder looks up its picture and
 * name and hands them to the panel's settings component. One avatar number runs through all three
 * pieces, as sprite suffix, tint, badge list entry, large picture, pick button and model child, so
 * these must stay in the same order.
 */
#include "content/ProfilePanels.h"

#include <string>

#include "content/MenuKit.h"
#include "platform/engine/Animator.h"
#include "platform/engine/World.h"
#include "progression/profile/AvatarEnable.h"
#include "progression/profile/PlayerStats.h"
#include "progression/profile/ProfileImageSetter.h"
#include "progression/profile/ProfileSettings.h"
#include "progression/profile/RankHolder.h"

namespace ft::content {

namespace {
std::string AvatarSprite(int i) { return "avatar_" + std::to_string(i); }
Color AvatarColor(int i) {
    static const Color kColors[kAvatarCount] = {{0.45f, 0.6f, 0.35f, 1}, {0.7f, 0.55f, 0.3f, 1}, {0.35f, 0.45f, 0.7f, 1},
                                                {0.6f, 0.3f, 0.3f, 1},   {0.5f, 0.5f, 0.5f, 1},  {0.25f, 0.25f, 0.3f, 1}};
    // An index past the table wraps round, so 7 gives entry 1; it must not be negative, because %
    // keeps the sign.
    return kColors[i % kAvatarCount];
}
}  // namespace

GameObject& PlayerBadge(World& w, GameObject* parent) {
    GameObject& badge = w.CreateObject("PlayerBadge", parent);
    auto& setter = badge.AddComponent<ProfileImageSetter>();
    for (int i = 0; i < kAvatarCount; ++i) setter.profile_pics.push_back({AvatarSprite(i)});
    setter.profile_pic = &Picture(w, "Picture", &badge, AvatarSprite(0));
    setter.avatar_name = &Label(w, "Name", &badge, "");
    Place(setter.profile_pic->gameObject(), {40, 960, 90, 90}, {0, 1});
    Place(setter.avatar_name->gameObject(), {150, 980, 400, 50}, {0, 1}, 36);
    return badge;
}

GameObject& SoldierModel(World& w, GameObject* parent) {
    GameObject& model = w.CreateObject("SoldierModel", parent);
    for (int i = 0; i < kAvatarCount; ++i) {
        Image& look = Picture(w, "Avatar" + std::to_string(i), &model, "soldier_" + std::to_string(i));
        look.color = AvatarColor(i);
        // All looks share one rectangle, its lower edge at y 300 meeting the top of the stand (260
        // + 40).
        Place(look.gameObject(), {1460, 300, 300, 420}, {1, 0.5f});
    }
    // Created after the loop so that it is the last child, the one lastChildIsFixed refers to.
    Image& stand = Picture(w, "Stand", &model, "stand");
    stand.color = {0.3f, 0.32f, 0.36f, 1};
    Place(stand.gameObject(), {1440, 260, 340, 40}, {1, 0.5f});
    model.AddComponent<AvatarEnable>().lastChildIsFixed = true;
    return model;
}

GameObject& ProfilePanel(World& w, GameObject* parent, GameObject& badge, bool shown) {
    GameObject& panel = Panel(w, "ProfilePanel", parent, true);  // hidden at the end, after it has woken
    Label(w, "Title", &panel, "Welcome, soldier");
    auto& settings = panel.AddComponent<ProfileSettings>();
    // The handlers below run long after this call returns, so they copy this handle and test it
    // before each use.
    Ref<ProfileSettings> s(&settings);
    // Neither lookup is checked: the badge must have a "Picture" child with an Image and a "Name"
    // child with a Text, as PlayerBadge builds them.
    settings.main_menu_profile_pic = badge.FindChild("Picture")->GetComponent<Image>();
    settings.profile_name = badge.FindChild("Name")->GetComponent<Text>();  // the name the menu shows

    // The chosen avatar, large; the list of all of them to pick from.
    GameObject& shownAvatar = w.CreateObject("Avatar", &panel);
    GameObject& list = w.CreateObject("Avatars", &panel);
    settings.scrollAnim = &list.AddComponent<Animator>();
    for (int i = 0; i < kAvatarCount; ++i) {
        Image& big = Picture(w, "Avatar" + std::to_string(i), &shownAvatar, AvatarSprite(i));
        big.color = AvatarColor(i);
        big.gameObject().SetActive(false);
        Place(big.gameObject(), {520, 460, 220, 220});
        // Entry i is the picture of avatar i, the same number the pick button passes to
        // SelectAvatar; the handler copies i, so each button keeps its own.
        settings.avatars.emplace_back(&big);
        Button& pick = PushButton(w, "Avatar" + std::to_string(i), &list, "", [s, i] {
            if (s) s->SelectAvatar(i);
        });
        Image& face = Picture(w, "Picture", &pick.gameObject(), AvatarSprite(i));
        face.color = AvatarColor(i);
        // Cells are 110 wide with a gap of 14, hence the step of 124. The sixth starts at 1420 and
        // ends at 1530, inside the dialog's right edge at 1610.
        const Rect cell{800.0f + static_cast<float>(i) * 124.0f, 580, 110, 110};
        Place(pick.gameObject(), cell);
        Place(face.gameObject(), {cell.x + 10, cell.y + 10, cell.width - 20, cell.height - 20});
    }

    Label(w, "NameCaption", &panel, "Your name");
    GameObject& input = w.CreateObject("NameInput", &panel);
    settings.nameInput = &input.AddComponent<InputField>();
    settings.nameInput->characterLimit = 16;
    settings.nameInput->onEndEdit = [s](const std::string&) {  // Enter confirms, as the Confirm button does
        if (s) s->OnCreateBtnClick();
    };

    GameObject& stats = w.CreateObject("Stats", &panel);
    auto& ps = stats.AddComponent<PlayerStats>();
    ps.headshot = &Label(w, "Headshots", &stats, "0");
    ps.kills = &Label(w, "Kills", &stats, "0");
    ps.accurarcy = &Label(w, "Accuracy", &stats, "0%");
    GameObject& statCaptions = w.CreateObject("StatCaptions", &panel);
    for (const char* caption : {"Headshots", "Kills", "Accuracy"}) Label(w, caption, &statCaptions, caption);

    PushButton(w, "Create", &panel, "Confirm", [s] {
        if (s) s->OnCreateBtnClick();
    });
    PushButton(w, "Close", &panel, "Close", [p = Ref<GameObject>(&panel)] { Hide(p); });

    // Comes before the lines below for two reasons: Panel adds only a canvas group, so the Image
    // dereferenced next is the backdrop this call supplies, and the title's own rectangle must be
    // set after the dialog's general layout to win over it.
    PlaceDialog(panel, 1300, 700);
    panel.GetComponent<Image>()->raycastTarget = true;  // modal: the menu beneath takes no touches
    Place(*panel.FindChild("Title"), {310, 780, 1300, 80}, {0.5f, 0.5f}, 48);
    Place(*panel.FindChild("NameCaption"), {800, 500, 300, 50}, {0, 0.5f}, 32);
    Place(input, {1100, 500, 400, 60}, {0, 0.5f}, 32);
    // Figures and captions are matched only by child order: both grids use the same left edge,
    // cell width, columns and gap, so a new figure needs its caption at the same position in the
    // other list.
    PlaceGrid(stats, {800, 320, 220, 50}, 3, 20, 0);
    PlaceGrid(statCaptions, {800, 380, 220, 40}, 3, 20, 0);
    for (GameObject* c : statCaptions.children()) c->GetComponent<Text>()->fontSize = 26;
    panel.SetActive(shown);
    return panel;
}

}  // namespace ft::content
