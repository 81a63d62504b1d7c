#include "content/kit/AirDrop.h"

#include "combat/weapons/PlayerWeapons.h"
#include "content/GunTable.h"
#include "content/SceneKit.h"
#include "content/kit/WeaponRig.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "progression/store/ActiveGun.h"
#include "progression/store/ShowGuns.h"
#include "progression/store/gunchange.h"

namespace ft::content {

namespace {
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
    auto bind = [c](void (ActiveGun::*op)()) {
        return [c, op] {
            if (c) ((*c).*op)();
        };
    };

    // Page 1: six guns, three of them offered at each showing (the others stay locked).
    GameObject& page1 = w.CreateObject("Page1", &panel);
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
        b.interactable = false;
        Picture(w, "Icon", &b.gameObject(), "gun_icon");
        Picture(w, "Lock", &b.gameObject(), "lock");
        choice.rewardbutton.emplace_back(&b.gameObject());
    }
    // Page 2: one more gun, always on offer.
    GameObject& page2 = w.CreateObject("Page2", &panel);
    PushButton(w, "Mini1", &page2, NameOf(16), bind(&ActiveGun::Gunmini1));
    page2.SetActive(false);
    auto& pages = panel.AddComponent<gunchange>();
    pages.gun1 = {&page1};
    pages.gun2 = {&page2};
    Ref<gunchange> p(&pages);
    PushButton(w, "More", &page1, ">", [p] {
        if (p) p->nextbutton();
    });
    PushButton(w, "Back", &page2, "<", [p] {
        if (p) p->previousbutton();
    });
    PushButton(w, "LeaveIt", &panel, "Leave it", bind(&ActiveGun::OffSet));
    d.panel = &panel;
    d.choice = &choice;
    return d;
}

}  // namespace ft::content
