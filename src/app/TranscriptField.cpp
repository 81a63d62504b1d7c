// The transcript's account of the field's other pieces: pickups the player takes, the final
// slow-motion shot and the animals that are shot.
#include <cstdio>

#include "app/Transcript.h"
#include "combat/animals/MyAnimalController.h"
#include "combat/pickups/InjectionPick.h"
#include "combat/pickups/WeaponPick.h"
#include "combat/pickups/WeaponPickInGame.h"
#include "combat/pickups/healthpick.h"
#include "combat/weapons/PlayerWeapons.h"
#include "combat/weapons/SlowmoController.h"
#include "match/GameManager.h"
#include "platform/engine/NavMeshAgent.h"
#include "platform/engine/World.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/HealthKitPickup.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/WeaponPickup.h"

namespace ft::app {

namespace {
// Kept in FieldPiece::kind as a plain int. Numbering starts at 1, so a piece left at its default
// kind 0 falls through to the default case. The kind also decides what seen means: a reported
// flag, a stage from 0 to 2, or an animal's hit count.
enum Kind { kGun = 1, kOfferedGun, kGunSpot, kHealthKit, kInjection, kFinalShot, kAnimal };

// Falls back to "a gun" when there is no manager, no weapon list or no unit at that entry, so
// callers can always put the result straight into a sentence.
std::string GunName(int entry) {
    GameManager* gm = GameManager::instance.get();
    GunUnit* unit = gm && gm->playerWeapons ? gm->playerWeapons->UnitAt(entry) : nullptr;
    return unit ? unit->gameObject().name : "a gun";
}
// Begins with its own space and is empty when the unit can't be found, so it can be appended
// without a check. A unit holding 30 gives " (30 rounds)", read at the moment of the call.
std::string Rounds(int entry) {
    GameManager* gm = GameManager::instance.get();
    GunUnit* unit = gm && gm->playerWeapons ? gm->playerWeapons->UnitAt(entry) : nullptr;
    return unit ? " (" + std::to_string(unit->ammo) + " rounds)" : "";
}
// Cuts from the marker to the end of the name: "Guard(Clone)" becomes "Guard", and a name without
// the marker comes back unchanged.
std::string Plain(std::string name) {
    if (size_t c = name.find("(Clone)"); c != std::string::npos) name.erase(c);
    return name;
}
}  // namespace

void Transcript::TrackFieldPieces() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (fieldScene_.get() != &gm->gameObject()) {  // a new scene: take stock of its pieces
        fieldScene_ = &gm->gameObject();
        field_.clear();
        auto add = [&](Component* c, const std::string& what, int kind) {
            field_.push_back({&c->gameObject(), c, what, kind, 0, false});
        };
        for (auto* p : world_.FindObjectsOfType<WeaponPickInGame1>()) add(p, GunName(p->WeaponId), kGun);
        for (auto* p : world_.FindObjectsOfType<WeaponPickInGame>()) add(p, GunName(p->WeaponId), kOfferedGun);
        for (auto* p : world_.FindObjectsOfType<WeaponPick>()) add(p, "", kGunSpot);
        for (auto* p : world_.FindObjectsOfType<healthpick>()) add(p, "a health kit", kHealthKit);
        for (auto* p : world_.FindObjectsOfType<InjectionPick>()) add(p, "an injection", kInjection);
        for (auto* p : world_.FindObjectsOfType<SlowmoController>()) add(p, "", kFinalShot);
        for (auto* p : world_.FindObjectsOfType<MyAnimalController>()) add(p, p->gameObject().name, kAnimal);
    }
    for (FieldPiece& f : field_) {
        GameObject* o = f.object.get();
        if (!o) continue;
        switch (f.kind) {
            case kGun:
                if (f.seen == 0 && !o->activeSelf()) {
                    auto* p = static_cast<WeaponPickInGame1*>(f.piece.get());
                    Event("picked up a gun: " + f.what + (p ? Rounds(p->WeaponId) : ""));
                    f.seen = 1;
                }
                break;
            case kOfferedGun: {
                auto* p = static_cast<WeaponPickInGame*>(f.piece.get());
                const bool offered = p && p->PanelAd && p->PanelAd->activeSelf();
                if (f.seen == 0 && offered) Event("a " + f.what + " lies here: the player is offered it");
                if (f.seen < 2 && !o->activeSelf()) {
                    Event("picked up a gun: " + f.what + (p ? Rounds(p->WeaponId) : ""));
                    f.seen = 2;
                } else if (f.seen < 2) {
                    f.seen = offered ? 1 : 0;
                }
                break;
            }
            case kGunSpot: {
                auto* p = static_cast<WeaponPick*>(f.piece.get());
                WeaponPickup* wp = p ? p->wp.get() : nullptr;
                if (f.seen == 0 && wp && wp->taken) {
                    Event("picked up a gun: " + GunName(wp->weaponNumber) + Rounds(wp->weaponNumber));
                    f.seen = 1;
                }
                break;
            }
            case kHealthKit:
            case kInjection:
                if (f.seen == 0 && !o->activeSelf()) {
                    std::string more;
                    if (auto* kit = o->GetComponent<HealthKitPickup>())
                        more = " (+" + std::to_string(static_cast<int>(kit->healthToAdd)) + " health)";
                    if (f.kind == kInjection) more = " (" + std::to_string(gm->GetInjection()) + " in stock)";
                    Event("picked up " + f.what + more);
                    f.seen = 1;
                }
                break;
            case kFinalShot: {
                auto* shot = static_cast<SlowmoController*>(f.piece.get());
                if (!shot) break;
                if (f.seen == 0 && shot->enabled() && o->activeSelf()) {
                    GameObject* body = shot->Enemy ? &shot->Enemy->transform().root().gameObject() : nullptr;
                    f.what = body ? Plain(body->name) : "the last enemy";
                    for (const Tracked& t : enemies_)
                        if (body && t.root.get() == body) f.what = t.name;  // as the kills name it
                    Event("the last shot flies in slow motion at " + f.what);
                    f.seen = 1;
                } else if (f.seen == 1 && !o->activeSelf()) {
                    Event("the last bullet lands: " + f.what + " falls");
                    f.seen = 2;
                }
                break;
            }
            case kAnimal: {
                auto* a = static_cast<MyAnimalController*>(f.piece.get());
                if (!a) break;
                const bool wasBusy = f.busy;
                f.busy = !a->canHitCamel;
                if (a->timesHit == f.seen) break;
                f.seen = a->timesHit;
                if (a->wanderingAI)
                    Event(f.what + " is shot and bolts");
                else if (a->HumanAI)
                    Event(f.what + " is shot at and cries out");
                else
                    Event(f.what + " is shot and " + (f.busy && !wasBusy ? "rears up" : "kicks up dust"));
                break;
            }
            default: break;
        }
    }
}

}  // namespace ft::app
