/*
 * Turns hits, shots and blasts into records and, for bullet holes and explosions, into spawned
 * objects as well. A hit is classified by tag, then material, then object name, and is recorded
 * before the checks that decide whether it leaves a hole. A blast picks its template from the
 * saved power unless it asks for the second effect. RecordPlayerShot only adds records, taking an
 * impact its caller has already filled in.
 */
#include "platform/framework/ShotEffects.h"

#include <cctype>
#include <string_view>

#include "platform/engine/Collider.h"
#include "platform/engine/Renderer.h"
#include "platform/framework/GameHooks.h"
#include "platform/store/ProfileStore.h"

namespace ft {

namespace {
// Only `text` is lowered, so `word` must already be lower case: "OilBarrel" contains "barrel" from
// index 3, while a table entry spelt "Barrel" would never match.
bool Has(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}
}  // namespace

// The levels are named boxes with named materials: the name says what they are made of.
ShotEffects::Surface ShotEffects::SurfaceOf(const GameObject& hit) {
    if (hit.CompareTag("Flesh")) return Surface::Flesh;
    std::string_view name = hit.name;
    if (const auto* mr = hit.GetComponent<MeshRenderer>(); mr && !mr->materials.empty()) name = mr->materials.front();
    static const std::pair<const char*, Surface> table[] = {
        {"metal", Surface::Metal}, {"barrel", Surface::Metal},    {"car", Surface::Metal},   {"truck", Surface::Metal},
        {"tank", Surface::Metal},  {"container", Surface::Metal}, {"shed", Surface::Metal},  {"pipe", Surface::Metal},
        {"crate", Surface::Wood},  {"wood", Surface::Wood},       {"tree", Surface::Wood},   {"plank", Surface::Wood},
        {"fence", Surface::Wood},  {"door", Surface::Wood},       {"wall", Surface::Stone},  {"concrete", Surface::Stone},
        {"rock", Surface::Stone},  {"stone", Surface::Stone},     {"house", Surface::Stone}, {"building", Surface::Stone},
        {"water", Surface::Water},
    };
    // The first matching entry wins, so table order settles names that hold two words:
    // "metal_door" gives Metal because "metal" stands before "door".
    for (const auto& [word, kind] : table)
        if (Has(name, word)) return kind;
    // The material's name matched nothing, so the object's own name gets a try; when both are
    // equal a second search could find nothing new.
    if (name != hit.name)
        for (const auto& [word, kind] : table)
            if (Has(hit.name, word)) return kind;
    return Surface::Ground;
}

void ShotEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float swimTracerDist, bool isPlayer) {
    tracers.push_back({direction, position, tracerDist, swimTracerDist, isPlayer});
}

void ShotEffects::ImpactEffects(Collider& hitCollider, Vector3 hitPoint, bool isNpc, bool isMelee, Vector3 hitNormal) {
    GameObject& hitObj = hitCollider.gameObject();
    // Recorded ahead of the decal checks, so flesh and melee hits are kept too; `head` and `kill`
    // stay false on this path.
    impacts.push_back({hitObj.tag, SurfaceOf(hitObj), hitPoint, hitNormal, isNpc, isMelee, hitObj.layer});
    // Holes only on hard surfaces: flesh bleeds instead, and a melee blow leaves no hole.
    if (!leaveDecals || !bulletHoleTemplate || isMelee || hitObj.CompareTag("Flesh")) return;
    // A normal shorter than about 0.001 gives no usable direction, so the hole faces up instead.
    Quaternion facing = Quaternion::LookRotation(hitNormal.sqrMagnitude() > 1e-6f ? hitNormal : Vector3::up());
    GameObject& hole = Instantiate(*bulletHoleTemplate, hitPoint + hitNormal * 0.01f, facing);
    hole.SetParent(&hitObj);
}

void ShotEffects::ExplosionEffect(Vector3 position, bool second) {
    const int selected = power::Selected(profile());
    Ref<GameObject> effect = propExplosion;
    if (!second) {
        switch (selected) {
            case 1: effect = swordExplosion; break;
            case 3: effect = arrowExplosion; break;
            default: effect = grenadeExplosion; break;
        }
    }
    // A missing template still leaves a record, with an empty effect name, but spawns nothing.
    std::string name = effect ? effect->name : std::string();
    explosions.push_back({position, second, selected, name});
    if (effect) Instantiate(*effect, position, Quaternion::identity());
}

void ShotEffects::RecordPlayerShot(Vector3 origin, Vector3 direction, float length, bool melee, const Impact* impact) {
    if (!melee) tracers.push_back({direction, origin, length, 0.0f, true});
    if (impact) impacts.push_back(*impact);
}

void ShotEffects::ClearRecords() {
    tracers.clear();
    impacts.clear();
    explosions.clear();
}

}  // namespace ft
