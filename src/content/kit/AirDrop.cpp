/*
 * Builds a crate with a trigger box and the two-page gun dialog that belongs to it. The crate's
 * ShowGuns holds the panel and the panel's ActiveGun holds the crate, and the gun buttons all call
 * methods of that one ActiveGun. Objects are made first and laid out at the end, where children
 * are looked up by name, so a name changed in one half must be changed in the other.
 */
#include "content/kit/AirDrop.h"

#include "combat/weapons/PlayerWeapons.h"
#include "content/GunTable.h"
#include "content/MenuKit.h"
#include "content/SceneKit.h"
#include "content/kit/WeaponRig.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "progression/store/ActiveGun.h"
#include "progression/store/ShowGuns.h"
#include "progression/store/gunchange.h"

namespace ft::content {

namespace {
// An index with no entry in the gun table still gets a caption: 99, say, would read "Gun 99".
std::string NameOf(int weaponIndex) {
    const GunSpec* g = FindGun(weaponIndex);
    return g ? g->name : "Gun " + std::to_string(weaponIndex);
}
}  // namespace

AirDrop BuildAirDrop(World& w, const AirDropOptions& o, const WeaponRig& weapons) {
    AirDrop d;
    GameObject& crate = Marker(w, "AirDrop", o.position);
    auto& trigger = crate.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // With its centre 1 up, the box reaches from the crate's own height to 2 above it, and 1.75 to
    // each side.
    trigger.size = {3.5f, 2.0f, 3.5f};
    trigger.center = {0, 1.0f, 0};
    d.crate = &crate;

    GameObject& panel = Panel(w, "AirDropPanel", nullptr, false);
    Label(w, "Title", &panel, "Air drop: take one gun");
    auto& choice = panel.AddComponent<ActiveGun>();
    choice.AirDrops = &crate;
    choice.gunn = &panel;
    if (weapons.weapons) choice.playerWeapons = weapons.weapons;
    crate.AddComponent<ShowGuns>().guns = &panel;
    Ref<ActiveGun> c(&choice);
    // Turns an ActiveGun method into a button callback. Each callback keeps its own copies of the
    // Ref and the method pointer, so it does not depend on this function's locals, and it does
    // nothing once the ActiveGun is gone.
    auto bind = [c](void (ActiveGun::*op)()) {
        return [c, op] {
            if (c) ((*c).*op)();
        };
    };

    // Page 1: six guns, three of them offered at each showing (the others stay locked).
    GameObject& page1 = w.CreateObject("Page1", &panel);
    // The name is also the key for the layout lookup below. The weapon index picks just the
    // caption and the icon, while op is what a press calls, so the two must stand for the same
    // gun.
    struct Offer {
        const char* name;
        void (ActiveGun::*op)();
        int weapon;
    };
    const Offer offers[] = {{"Shotgun", &ActiveGun::Gunshot, 7}, {"AK", &ActiveGun::GunAK, 12},
                            {"M4", &ActiveGun::Gunm4, 4},        {"Hmg", &ActiveGun::Gunhmg, 13},
                            {"Hmg1", &ActiveGun::Gunhmg1, 14},   {"Mini", &ActiveGun::Gunmini, 15}};
    for (const Offer& off : offers) {
        Button& b = PushButton(w, off.name, &page1, NameOf(off.weapon), bind(off.op));
        // Each button on this page starts locked, and rewardbutton receives them in table order,
        // Shotgun at 0 to Mini at 5.
        b.interactable = false;
        Picture(w, "Icon", &b.gameObject(), "gun_" + std::to_string(off.weapon));
        Picture(w, "Lock", &b.gameObject(), "lock");
        choice.rewardbutton.emplace_back(&b.gameObject());
    }
    // Page 2: one more gun, always on offer.
    GameObject& page2 = w.CreateObject("Page2", &panel);
    Picture(w, "Icon", &PushButton(w, "Mini1", &page2, NameOf(16), bind(&ActiveGun::Gunmini1)).gameObject(), "gun_16");
    page2.SetActive(false);
    auto& pages = panel.AddComponent<gunchange>();
    pages.gun1 = {&page1};
    pages.gun2 = {&page2};
    Ref<gunchange> p(&pages);
    // Each arrow is a child of its own page, so it comes and goes with that page; "Leave it" hangs
    // on the panel and stays on both.
    PushButton(w, "More", &page1, ">", [p] {
        if (p) p->nextbutton();
    });
    PushButton(w, "Back", &page2, "<", [p] {
        if (p) p->previousbutton();
    });
    PushButton(w, "LeaveIt", &panel, "Leave it", bind(&ActiveGun::OffSet));

    // A dialog: the title on top, the guns as tiles (each one's picture over its name, a lock in
    // the corner of those not on offer), the page's arrow beside them and "Leave it" below.
    PlaceDialog(panel, 1100, 620);
    // Children are tested before they are placed because the tile on page 2 has no lock. For the
    // first tile, {470, 560, 300, 140}, the icon lands at {482, 604, 276, 88} and the caption at
    // {476, 566, 288, 36}, just below it.
    auto tile = [](GameObject& b, Rect r) {
        Place(b, r, kCentre, 26);
        if (GameObject* icon = b.FindChild("Icon")) Place(*icon, {r.x + 12, r.y + 44, r.width - 24, r.height - 52});
        if (GameObject* caption = b.FindChild("Caption")) Place(*caption, {r.x + 6, r.y + 6, r.width - 12, 36}, kCentre, 26);
        if (GameObject* lock = b.FindChild("Lock")) Place(*lock, {r.x + r.width - 48, r.y + r.height - 48, 40, 40});
    };
    // Three columns 330 apart and two rows 170 apart, filled left to right and then downwards.
    // Offer 4, Hmg1, is in column 1 and row 1, so it lands at x 800, y 390.
    const Rect first{470, 560, 300, 140};
    for (size_t i = 0; i < std::size(offers); ++i)
        tile(*page1.FindChild(offers[i].name),
             {first.x + static_cast<float>(i % 3) * 330, first.y - static_cast<float>(i / 3) * 170, first.width, first.height});
    tile(*page2.FindChild("Mini1"), first);
    // The grid's last column ends at x 1430, so an arrow at 1450 stays clear of the tiles.
    Place(*page1.FindChild("More"), {1450, 440, 80, 80}, kCentre, 44);
    Place(*page2.FindChild("Back"), {1450, 440, 80, 80}, kCentre, 44);
    d.panel = &panel;
    d.choice = &choice;
    return d;
}

}  // namespace ft::content
