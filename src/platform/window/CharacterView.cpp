/*
 * Keeps drawable figures for soldiers, animals and dancers apart from the game objects they stand
 * for, so that a body can outlast its object. Update collects new flesh impacts, sets a figure up
 * when its object is first met, steps its pose or gait, and then drops figures whose object has
 * gone. Draw turns what is left into skinned models, or into plain shapes where a model is absent.
 * Draw relies on the time, eye position and object pointers that Update stored, so Update has to
 * run first, and the animals' objects must still exist when Draw follows.
 */
#include "platform/window/CharacterView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Animator.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ShotEffects.h"
#include "platform/window/GunView.h"
#include "platform/window/Shapes.h"
#include "platform/window/Skinning.h"
#include "platform/window/SoldierPose.h"

namespace ft::window {

namespace {

// Only the text is lowered, so the word must be given in lower case: "swat" is found in
// "NPC_SWAT_2", but "SWAT" would match nothing. An empty word matches any text. The cast to
// unsigned char is needed because tolower is undefined for negative values.
bool Has(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

// How a kind dresses: told apart at a glance by colour, headgear and build.
enum class Headgear { Cap, Helmet, FullHelmet, Mask, Beret, None };
// The height scales both the skinned model and the figure built from parts, relative to 1.8; bulk
// widens only the one from parts. A gun of 0 means empty hands, and also no armbands.
struct Outfit {
    Color jacket, trousers, vest, boots, gloves, skin, headgear;
    Headgear hat = Headgear::Helmet;
    bool vested = false, coat = false;
    float height = 1.8f, bulk = 1.0f;
    int gun = 3;  // the gun table's number of the gun in hand
    std::string model;  // the skinned figure under assets/models
};

const Color kSkin{0.80f, 0.62f, 0.48f}, kBoot{0.16f, 0.13f, 0.1f}, kGloveDark{0.14f, 0.13f, 0.12f};

// The tests run in order and the first match wins, so a name holding both "swat" and "commander"
// dresses as swat. The ally colours and the model suffix go on last, over whichever kind was
// chosen: an allied rifleman ends with "soldier_rifleman_ally.glb".
Outfit OutfitOf(std::string_view name, bool ally) {
    Outfit o;
    o.skin = kSkin, o.boots = kBoot, o.gloves = kGloveDark;
    if (Has(name, "swat")) {
        o.jacket = {0.12f, 0.15f, 0.22f}, o.trousers = {0.14f, 0.17f, 0.24f}, o.vest = {0.08f, 0.09f, 0.12f};
        o.headgear = {0.1f, 0.11f, 0.14f}, o.hat = Headgear::FullHelmet, o.vested = true, o.bulk = 1.12f, o.gun = 14;
        o.model = "soldier_swat";
    } else if (Has(name, "deathsparrow")) {
        o.jacket = {0.1f, 0.1f, 0.1f}, o.trousers = {0.12f, 0.11f, 0.1f}, o.vest = {0.55f, 0.25f, 0.12f};
        o.headgear = {0.08f, 0.08f, 0.08f}, o.hat = Headgear::Mask, o.vested = true, o.bulk = 0.92f, o.gun = 5;
        o.model = "soldier_deathsparrow";
    } else if (Has(name, "commander")) {
        o.jacket = {0.28f, 0.26f, 0.2f}, o.trousers = {0.22f, 0.2f, 0.16f}, o.vest = {0.5f, 0.42f, 0.2f};
        o.headgear = {0.55f, 0.1f, 0.1f}, o.hat = Headgear::Beret, o.coat = true, o.height = 1.9f, o.bulk = 1.2f, o.gun = 15;
        o.model = "soldier_commander";
    } else if (Has(name, "villager")) {
        o.jacket = {0.85f, 0.8f, 0.7f}, o.trousers = {0.55f, 0.48f, 0.38f}, o.vest = o.jacket;
        o.headgear = {0.9f, 0.88f, 0.82f}, o.hat = Headgear::Cap, o.gun = 0, o.skin = {0.7f, 0.52f, 0.38f};
        // Bare hands: this copies the villager's own skin tone, so it must come after the line
        // that replaces the default one.
        o.gloves = o.skin;
        o.model = "villager";
    } else {  // the rifleman, and any kind not known by name
        o.jacket = {0.36f, 0.4f, 0.24f}, o.trousers = {0.33f, 0.36f, 0.22f}, o.vest = {0.28f, 0.3f, 0.18f};
        o.headgear = {0.3f, 0.34f, 0.2f}, o.hat = Headgear::Helmet, o.gun = 3;
        o.model = "soldier_rifleman";
    }
    if (ally) {
        // The player's side wears blue.
        o.jacket = {0.2f, 0.3f, 0.52f}, o.trousers = {0.18f, 0.24f, 0.4f};
        // Other headgear keeps its kind's colour, so an allied commander still has the red beret
        // above a blue jacket.
        if (o.hat == Headgear::Helmet) o.headgear = {0.18f, 0.26f, 0.45f};
        o.model += "_ally";
    }
    o.model += ".glb";
    return o;
}

// What is remembered about one body between frames. A negative lastHp marks a figure that is not
// set up yet; each loop in Update tests it to choose the outfit once, so a later change of name or
// side does not change the clothes.
struct Figure {
    SoldierPose pose;
    Outfit outfit;
    bool ally = false;
    bool seen = false;
    float lastHp = -1;
    size_t throws = 0;
    double flashUntil = -1;
    float groundY = 0;
    bool animal = false, camel = false;
    float gait = 0;  // an animal's leg cycle
    float stride = 0;  // how far its legs swing, by its speed
    Vector3 lastPos;
    bool dancer = false;
    double goneAt = -1;  // the soldier's object was removed: what is left is a corpse
};

constexpr double kCorpseSeconds = 15;
constexpr size_t kMostCorpses = 12;

// Having no NpcHealth is what separates these from soldiers on the same layer. A villager can pass
// this test too; Update then sorts it out by name and gives it a soldier's pose.
bool IsAnimal(const GameObject& o) {
    return o.layer == layers::kSoldier && !o.GetComponent<NpcHealth>() && o.GetComponent<Animator>() &&
           o.GetComponent<BoxCollider>();
}

// Degrees about the vertical, with 0 along +z and 90 along +x: a forward of (1, 0, 0) gives
// atan2(1, 0), which is 90.
float YawOf(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Which part of the figure a round struck at `point`: the bone nearest to it.
HitZone ZoneOf(const SoldierPose& pose, Vector3 point, float& distance) {
    distance = 1e9f;
    int nearest = kChest;
    // Stopping before kWeapon keeps the gun from being the nearest bone, which holds as long as
    // the body's bones are numbered below it.
    for (int b = 0; b < kWeapon; ++b) {
        const Vector3 a = pose.joints()[static_cast<size_t>(b)], d = pose.BoneEnd(b) - a;
        const float len2 = d.sqrMagnitude();
        // Projects the point on the bone and clamps it to the bone's ends. For a bone from (0,0,0)
        // to (0,2,0) and a point at (1,3,0), t is 6/4, clamped to 1, so the distance is taken from
        // (0,2,0). A bone with almost no length is treated as a point, which avoids dividing by
        // zero.
        const float t = len2 > 1e-8f ? std::clamp(Vector3::Dot(point - a, d) / len2, 0.0f, 1.0f) : 0.0f;
        const float dist = (a + d * t - point).magnitude();
        if (dist < distance) distance = dist, nearest = b;
    }
    switch (nearest) {
        case kHead:
        case kNeck: return HitZone::Head;
        case kShoulderL:
        case kArmL:
        case kForearmL:
        case kHandL: return HitZone::ShoulderL;
        case kShoulderR:
        case kArmR:
        case kForearmR:
        case kHandR: return HitZone::ShoulderR;
        case kThighL:
        case kShinL:
        case kFootL: return HitZone::LegL;
        case kThighR:
        case kShinR:
        case kFootR: return HitZone::LegR;
        // The trunk, such as hips, spine and chest, ends up here.
        default: return HitZone::Body;
    }
}

}  // namespace

struct CharacterView::Impl {
    std::unordered_map<uint64_t, Figure> figures;
    // Rounds that struck flesh since the last frame (where, and whether the game called it the
    // head), for the hit reactions; and how far each record list was read.
    struct FleshHit {
        Vector3 point;
        bool head;
    };
    std::vector<FleshHit> hits;
    // Keyed by the address of the ShotEffects, with the position up to which its impacts were
    // read, so an impact is not taken again in the next frame.
    std::unordered_map<const ShotEffects*, size_t> impactsRead;
    // Rebuilt by every Update, since the pointers are good only while the objects live. Draw needs
    // them for animals, which are placed from their object and not from a stored pose.
    std::unordered_map<uint64_t, const GameObject*> roots;
    double last = -1;
    int drawn = 0;
    Vector3 eye;
    double now = 0;
    // Each figure overwrites this buffer, so its content belongs to the figure being drawn.
    std::vector<Mat4> matrices;  // a figure's, reused
    void DrawSoldier(Shapes& s, SkinnedFigures& skins, Figure& f);
    void DrawAnimal(Shapes& s, SkinnedFigures& skins, Figure& f, const GameObject& o);
    void DrawGun(Shapes& s, const Figure& f, bool far);
    // Finds or creates the figure and marks it as present in this frame; one that is not touched
    // during an Update is treated as gone at its end. The returned reference survives later
    // insertions, because an unordered_map does not move its elements.
    Figure& Touch(const GameObject& o) {
        Figure& f = figures[o.instanceId()];
        f.seen = true;
        roots[o.instanceId()] = &o;
        return f;
    }
};

CharacterView::CharacterView() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
CharacterView::~CharacterView() = default;
int CharacterView::count() const { return impl_->drawn; }

// Walks up the parents, so a mesh hanging anywhere below a soldier or an animal is recognised as
// part of that body.
bool CharacterView::DrawsBody(const GameObject& object) {
    for (const GameObject* p = &object; p; p = p->parent()) {
        if (p->GetComponent<NpcHealth>()) return true;
        if (IsAnimal(*p)) return true;
    }
    return false;
}

// Animals give null because their pose is never stepped. The pointer leads into the figure itself
// and dies with it, so it should not be kept past the next Update, which may erase the figure. A
// corpse still has a pose under its old object's id.
const SoldierPose* CharacterView::PoseOf(uint64_t instanceId) const {
    auto it = impl_->figures.find(instanceId);
    return it == impl_->figures.end() || it->second.animal ? nullptr : &it->second.pose;
}

void CharacterView::Update(World& world, const CameraPose& cam) {
    Impl& s = *impl_;
    s.now = world.time().time;
    s.eye = cam.position;
    // Time running backwards is the sign of a new scene: old figures and read positions would
    // otherwise be matched with new objects. The small margin keeps equal times, as in a pause,
    // from counting.
    if (s.now + 1e-6 < s.last) s.figures.clear(), s.impactsRead.clear();  // a new scene
    // The first frame has no predecessor and is taken as 1/60 second. Later steps are held to 0.1,
    // so a long stall does not throw the poses forward in one jump.
    const float dt = s.last < 0 ? 1.0f / 60.0f : static_cast<float>(std::clamp(s.now - s.last, 0.0, 0.1));
    s.last = s.now;
    for (auto& [id, f] : s.figures) f.seen = false;
    s.roots.clear();
    s.hits.clear();
    for (ShotEffects* fx : world.FindObjectsOfType<ShotEffects>()) {
        size_t& read = s.impactsRead[fx];
        for (read = fx->impacts.ResumeFrom(read); read < fx->impacts.total(); ++read) {
            const ShotEffects::Impact& im = fx->impacts.at(read);
            if (im.kind == ShotEffects::Surface::Flesh) s.hits.push_back({im.point, im.head});
        }
    }
    for (NpcHealth* h : world.FindObjectsOfType<NpcHealth>()) {
        GameObject& root = h->gameObject();
        Figure& f = s.Touch(root);
        // Taking the current health as the starting value keeps a soldier who is already wounded
        // when first seen from flinching at once.
        if (f.lastHp < 0) {
            f.outfit = OutfitOf(root.name, h->Friend);
            f.ally = h->Friend;
            f.lastHp = h->hitPoints;
        }
        Animator* anim = root.GetComponent<Animator>();
        PoseInput in;
        in.position = root.transform().position();
        in.yaw = YawOf(root.transform());
        in.dt = dt;
        in.height = f.outfit.height;
        if (anim) {
            in.crouch = anim->GetBool("Crouch");
            in.fire = anim->GetBool("Fire");
            in.reload = anim->GetBool("Reload");
            // Compares the running total with the one seen last, so a trigger fired between two
            // frames is not missed. One "Throw" among several new triggers is enough.
            const size_t thrown = anim->firedTriggers().total();
            if (thrown != f.throws) {
                for (size_t k = anim->firedTriggers().ResumeFrom(f.throws); k < thrown; ++k)
                    in.throwing |= anim->firedTriggers().at(k) == "Throw";
                f.throws = thrown;
            }
        }
        // The margin of 0.01 ignores rounding in the health value. Healing makes no hit, but it
        // does move the level that the next frame compares with.
        if (h->hitPoints < f.lastHp - 0.01f) {
            in.hit = true;
            in.hitFrom = h->lastAttackDir;
            // Where the round struck, when one did (a blast has no place): the nearest impact.
            float best = 0.6f;
            // The list holds every soldier's impacts, so the 0.6 limit separates this one's from a
            // neighbour's. With impacts at 0.9, 0.5 and 0.2 from the bones, the first is rejected,
            // the second accepted and the third replaces it. If none is near enough, the hit keeps
            // its default zone.
            for (const Impl::FleshHit& hit : s.hits) {
                float d = 0;
                // The pose is still last frame's, as Step runs further down. It has been stepped
                // at least once, because a figure's first frame cannot register a hit.
                const HitZone zone = ZoneOf(f.pose, hit.point, d);
                // The game's own verdict of a head hit overrides the zone found from the bones.
                if (d < best) best = d, in.hitZone = hit.head ? HitZone::Head : zone;
            }
            f.flashUntil = s.now + 0.08;
        }
        f.lastHp = h->hitPoints;
        in.dead = h->dead || h->hitPoints <= 0;
        // Frozen at death, so the body keeps the ground level of its last living position, even
        // after its object has gone.
        if (!in.dead) f.groundY = in.position.y;
        in.groundY = f.groundY;
        f.pose.Step(in);
    }
    // The villager walks like a soldier; goats and the camel on their own legs.
    for (Animator* anim : world.FindObjectsOfType<Animator>()) {
        GameObject& o = anim->gameObject();
        if (!IsAnimal(o)) continue;
        Figure& f = s.Touch(o);
        if (f.lastHp < 0) {
            f.lastHp = 1;
            f.animal = !Has(o.name, "villager");
            f.camel = Has(o.name, "camel");
            f.outfit = OutfitOf(o.name, false);
            // Starting from the present position makes the first movement zero, not a leap from
            // the origin that would spin the legs.
            f.lastPos = o.transform().position();
        }
        if (f.animal) {
            Vector3 p = o.transform().position();
            const float moved = std::hypot(p.x - f.lastPos.x, p.z - f.lastPos.z);
            f.lastPos = p;
            // The cycle advances by distance, not time: one full turn takes 2.2 units for a camel
            // and 1 for the others. A goat at 0.9 that moves 0.3 reaches 1.2, which wraps to 0.2.
            f.gait = std::fmod(f.gait + moved / (f.camel ? 2.2f : 1.0f), 1.0f);
            const float speed = dt > 0 ? moved / dt : 0.0f;
            // Eases towards the target by a share that depends on dt, so the result hardly varies
            // with the frame rate: about 12% of the gap closes in a step of 1/60. With dt at 0 the
            // stride stays as it is.
            f.stride += (std::clamp(speed / (f.camel ? 1.5f : 1.0f), 0.0f, 1.0f) - f.stride) * (1.0f - std::exp(-8.0f * dt));
        } else {
            PoseInput in;
            in.position = o.transform().position();
            in.yaw = YawOf(o.transform());
            in.dt = dt;
            in.groundY = in.position.y;
            f.pose.Step(in);
        }
    }
    // The squad's dancer after a win, in front of the player.
    for (CapsuleCollider* c : world.FindObjectsOfType<CapsuleCollider>()) {
        GameObject& o = c->gameObject();
        // rfind with a start of 0 can only match at the beginning, so this tests for a prefix.
        if (o.name.rfind("Dancer", 0) != 0) continue;
        Figure& f = s.Touch(o);
        if (f.lastHp < 0) {
            f.lastHp = 1;
            f.dancer = true;
            const auto* mr = o.GetComponent<MeshRenderer>();
            const std::string colour = mr && !mr->materials.empty() ? mr->materials.front() : "";
            // The squad's own, in its colours.
            f.outfit = OutfitOf(colour == "blue" ? "swat" : colour == "sand" ? "commander" : "rifleman", true);
            f.outfit.gun = 0;
        }
        PoseInput in;
        in.position = o.transform().position();
        Vector3 toEye = cam.position - in.position;
        // Turns the dancer towards the camera, using only the horizontal direction, so a camera
        // above does not tilt it.
        in.yaw = std::atan2(toEye.x, toEye.z) * 180.0f / 3.14159265f;
        in.dt = dt;
        in.dancing = true;
        in.groundY = in.position.y;
        f.pose.Step(in);
    }
    // The game takes a dead soldier's object away at once; its figure stays a while where it
    // fell, limp from its last pose. Animals and dancers simply go.
    size_t corpses = 0;
    // The time of disappearance is stamped once, on the first frame without the object, and the
    // corpse's age is counted from it.
    for (auto& [id, f] : s.figures)
        if (!f.seen && !f.animal && !f.dancer && f.lastHp >= 0) {
            if (f.goneAt < 0) f.goneAt = s.now;
            PoseInput in;
            in.dead = true;
            in.dt = dt;
            in.groundY = f.groundY;
            f.pose.Step(in);
            ++corpses;
        }
    for (auto it = s.figures.begin(); it != s.figures.end();) {
        Figure& f = it->second;
        // Animals and dancers fail this as soon as they are unseen, so they vanish in the same
        // Update that misses their object.
        const bool keep = f.seen || (f.goneAt >= 0 && s.now - f.goneAt < kCorpseSeconds && !f.animal && !f.dancer);
        // The oldest corpses go first when there are too many.
        const bool tooMany = !f.seen && corpses > kMostCorpses && f.goneAt >= 0 && s.now - f.goneAt > 1.0;
        if (!keep || tooMany) {
            if (!f.seen) --corpses;
            it = s.figures.erase(it);
        } else {
            ++it;
        }
    }
}

void CharacterView::Impl::DrawSoldier(Shapes& s, SkinnedFigures& skins, Figure& f) {
    const SoldierPose& p = f.pose;
    // Compares squared distances, which saves a square root; the limit is 30 units from the eye to
    // the chest. For a skinned figure this affects only the gun.
    const bool far = (p.joints()[kChest] - eye).sqrMagnitude() > 30.0f * 30.0f;
    if (const SkinData* model = skins.Get(f.outfit.model)) {
        // The scale is relative to a figure of 1.8, so the commander's 1.9 gives about 1.06.
        HumanoidSkinMatrices(*model, p, f.outfit.height / 1.8f, matrices);
        skins.Add(*model, matrices, now < f.flashUntil ? 1.0f : 0.0f, p.joints()[kHips], 1.4f);
        DrawGun(s, f, far);
        return;
    }
    // No model file: the figure from parts, so a soldier still shows.
    const auto& j = p.joints();
    const auto& r = p.rotations();
    const Outfit& o = f.outfit;
    // Lengths use k and widths mostly use b, which includes k: for the commander k is about 1.06
    // and b about 1.27.
    const float k = o.height / 1.8f, b = o.bulk * k;
    const bool flash = now < f.flashUntil;
    // A flash replaces the colour entirely. The visor, the eye slit and the armbands skip this
    // helper and keep their own colours while the rest lights up.
    auto tint = [&](Color c) { return flash ? Color{1.0f, 0.92f, 0.88f, 1} : c; };
    auto axes = [&](int bone, Vector3& x, Vector3& y, Vector3& z) {
        x = r[bone] * Vector3::right(), y = r[bone] * Vector3::up(), z = r[bone] * Vector3::forward();
    };
    auto limb = [&](int bone, float radius, Color c) {
        if (far)
            s.Tube(j[bone], p.BoneEnd(bone), radius, tint(c));
        else
            s.Rod(j[bone], p.BoneEnd(bone), radius, tint(c));
    };
    Vector3 x, y, z;
    // Trunk: hips, torso (with a vest or a coat), shoulders.
    axes(kHips, x, y, z);
    s.Box(j[kHips] + y * 0.02f, x * (0.34f * b), y * (0.2f * k), z * (0.22f * b), tint(o.trousers));
    axes(kChest, x, y, z);
    const Vector3 chestMid = (j[kSpine] + j[kNeck]) * 0.5f;
    // The length is measured between the joints, so the torso follows the pose; the other two
    // sides come from the build.
    s.Box(chestMid, x * (0.4f * b), y * ((j[kNeck] - j[kSpine]).magnitude() + 0.04f), z * (0.24f * b), tint(o.jacket));
    if (o.vested) s.Box(chestMid + y * 0.03f, x * (0.42f * b), y * (0.3f * k), z * (0.28f * b), tint(o.vest));
    if (o.coat) {
        // x, y and z still hold the chest's axes here, so the skirt sits at the hips but turns
        // with the torso.
        s.Box(j[kHips] - y * (0.18f * k), x * (0.44f * b), y * (0.42f * k), z * (0.28f * b), tint(o.jacket));
        s.Box(chestMid + z * (0.125f * b) + y * (0.08f * k), x * (0.08f * b), y * (0.12f * k), z * (0.02f),
              tint(o.vest));  // medals
    }
    // Head and what is on it.
    axes(kHead, x, y, z);
    limb(kNeck, 0.055f * k, o.skin);
    const Vector3 head = j[kHead] + y * (0.11f * k);
    // A mask has no ball of its own: the head takes the mask's colour and the switch adds just the
    // eye slit.
    s.Ball(head, 0.115f * k, tint(o.hat == Headgear::Mask ? o.headgear : o.skin));
    switch (o.hat) {
        case Headgear::Helmet:
            s.Ball(head + y * (0.04f * k), 0.13f * k, tint(o.headgear));
            s.Box(head + y * (0.01f * k) + z * (0.11f * k), x * (0.2f * k), y * (0.02f * k), z * (0.05f * k), tint(o.headgear));
            break;
        case Headgear::FullHelmet:
            s.Ball(head + y * (0.03f * k), 0.14f * k, tint(o.headgear));
            s.Box(head + z * (0.1f * k) - y * (0.005f * k), x * (0.2f * k), y * (0.07f * k), z * (0.04f * k),
                  {0.15f, 0.25f, 0.3f, 1});  // visor
            break;
        case Headgear::Mask:
            s.Box(head + z * (0.1f * k) + y * (0.02f * k), x * (0.17f * k), y * (0.03f * k), z * (0.03f * k),
                  {0.85f, 0.35f, 0.1f, 1});  // eye slit
            break;
        case Headgear::Beret:
            s.Box(head + y * (0.1f * k) + x * (0.03f * k), x * (0.25f * k), y * (0.05f * k), z * (0.24f * k), tint(o.headgear));
            break;
        case Headgear::Cap:
            s.Box(head + y * (0.09f * k), x * (0.22f * k), y * (0.06f * k), z * (0.22f * k), tint(o.headgear));
            break;
        case Headgear::None: break;
    }
    // Arms, with the side's armband on the upper arm.
    const float armR = 0.06f * b;
    limb(kArmL, armR, o.jacket);
    limb(kArmR, armR, o.jacket);
    limb(kForearmL, 0.05f * b, o.jacket);
    limb(kForearmR, 0.05f * b, o.jacket);
    // Unarmed figures, the villager and the dancers, wear no band. It covers the upper arm from
    // 35% to 50% of its length and is 12% thicker than the sleeve, so that it shows outside it.
    if (o.gun != 0) {
        const Color band = f.ally ? Color{0.2f, 0.45f, 0.95f, 1} : Color{0.85f, 0.15f, 0.12f, 1};
        for (int arm : {kArmL, kArmR}) {
            const Vector3 a = j[arm] + (p.BoneEnd(arm) - j[arm]) * 0.35f, c = j[arm] + (p.BoneEnd(arm) - j[arm]) * 0.5f;
            s.Tube(a, c, armR * 1.12f, band);
        }
    }
    s.Knob(j[kHandL] + (p.BoneEnd(kHandL) - j[kHandL]) * 0.4f, 0.055f * b, tint(o.gloves));
    s.Knob(j[kHandR] + (p.BoneEnd(kHandR) - j[kHandR]) * 0.4f, 0.055f * b, tint(o.gloves));
    // Legs and boots.
    for (int thigh : {kThighL, kThighR}) limb(thigh, 0.085f * b, o.trousers);
    for (int shin : {kShinL, kShinR}) limb(shin, 0.07f * b, o.trousers);
    for (int foot : {kFootL, kFootR}) {
        axes(foot, x, y, z);
        // The bone runs along the foot: its y is forward, the sole below the ankle.
        const Vector3 mid = j[foot] + y * (0.06f * k) + z * (-0.05f * k);
        s.Box(mid, x * (0.12f * b), y * (0.27f * k), z * (0.11f * k), tint(o.boots));
    }
    DrawGun(s, f, far);
}

void CharacterView::Impl::DrawGun(Shapes& s, const Figure& f, bool far) {
    // The gun in the right hand, along the weapon bone; far off, a block.
    const SoldierPose& p = f.pose;
    const auto& j = p.joints();
    const auto& r = p.rotations();
    const Outfit& o = f.outfit;
    if (o.gun != 0) {
        const Vector3 x = r[kWeapon] * Vector3::right(), y = r[kWeapon] * Vector3::up();
        // The weapon bone's up runs along the barrel.
        Vector3 gz = y, gx = x, gy = Vector3::Cross(gz, gx);
        // Rolls an upside-down gun half a turn about its barrel. Both axes must flip together, as
        // negating one alone would mirror the model: gz (0,0,1) with gx (-1,0,0) gives gy
        // (0,-1,0), and the flip makes them (1,0,0) and (0,1,0). A ragdoll is exempt, so its gun
        // may lie either way up.
        if (Vector3::Dot(gy, Vector3::up()) < 0 && !p.ragdoll()) gy = gy * -1.0f, gx = gx * -1.0f;
        const GunLook look = LookOfGun(o.gun);
        if (far)
            s.Box(j[kWeapon] + gz * 0.2f + gy * 0.02f, gx * 0.05f, gy * 0.1f, gz * 0.7f, look.metal);
        else
            s.Put(s.LoadModel(GunModelName(look)), j[kWeapon] + gy * (-0.02f), gx, gy, gz);  // the gun's own model
    }
}

void CharacterView::Impl::DrawAnimal(Shapes& s, SkinnedFigures& skins, Figure& f, const GameObject& o) {
    const Transform& t = o.transform();
    if (const SkinData* model = skins.Get(f.camel ? "camel.glb" : "goat.glb")) {
        AnimalPoseInput in;
        in.position = t.position(), in.forward = t.forward(), in.gait = f.gait, in.stride = f.stride;
        // The offset is the id's remainder, so ids 5 and 102 would move in step.
        in.time = static_cast<float>(now) + static_cast<float>(o.instanceId() % 97);  // a herd out of step
        AnimalSkinMatrices(*model, in, matrices);
        skins.Add(*model, matrices, 0, in.position + Vector3::up() * 1.0f, f.camel ? 2.2f : 1.2f);
        return;
    }
    const Vector3 at = t.position(), fwd = t.forward(), right = t.right(), up = Vector3::up();
    const bool camel = f.camel;
    const Color hide = camel ? Color{0.72f, 0.58f, 0.38f, 1} : Color{0.88f, 0.86f, 0.8f, 1};
    const Color dark = camel ? Color{0.5f, 0.38f, 0.24f, 1} : Color{0.35f, 0.3f, 0.26f, 1};
    const float legLen = camel ? 1.0f : 0.42f, bodyLen = camel ? 1.3f : 0.8f, bodyH = camel ? 0.6f : 0.35f;
    // Half the body's height above the legs: 1.3 over the ground for a camel, about 0.6 for a
    // goat.
    const Vector3 body = at + up * (legLen + bodyH * 0.5f);
    s.Box(body, right * (camel ? 0.6f : 0.34f), up * bodyH, fwd * bodyLen, hide);
    if (camel) s.Ball(body + up * (bodyH * 0.55f), 0.3f, hide);  // the hump
    // Neck and head.
    const Vector3 neckBase = body + fwd * (bodyLen * 0.45f) + up * (bodyH * 0.2f);
    const Vector3 headAt = neckBase + fwd * (camel ? 0.35f : 0.18f) + up * (camel ? 0.75f : 0.3f);
    s.Rod(neckBase, headAt, camel ? 0.12f : 0.08f, hide);
    s.Box(headAt + fwd * (camel ? 0.15f : 0.08f), right * (camel ? 0.2f : 0.14f), up * (camel ? 0.2f : 0.15f),
          fwd * (camel ? 0.42f : 0.26f), hide);
    if (!camel)
        for (float side : {-1.0f, 1.0f})
            s.Rod(headAt + right * (0.05f * side) + up * 0.06f, headAt + right * (0.1f * side) + up * 0.2f - fwd * 0.12f,
                  0.018f, dark);  // horns
    // Four legs swinging in diagonal pairs by the ground covered.
    const float swing = std::sin(f.gait * 2 * 3.14159265f) * 0.35f;
    for (int leg = 0; leg < 4; ++leg) {
        // Legs 0 and 1 are the front left and right, 2 and 3 the back ones, so 0 and 3 form one
        // diagonal pair.
        const float fz = leg < 2 ? 0.4f : -0.4f, sx = leg % 2 == 0 ? -1.0f : 1.0f;
        const float phase = (leg == 0 || leg == 3) ? swing : -swing;
        const Vector3 hip = body + fwd * (fz * bodyLen) + right * (sx * (camel ? 0.22f : 0.12f)) - up * (bodyH * 0.4f);
        // Only the hoof swings while the hip stays fixed. Its height comes from the animal's
        // position, so it slides along the ground, by at most 0.21 either way for a camel.
        const Vector3 hoof = at + fwd * (fz * bodyLen + phase * legLen * 0.6f) + right * (sx * (camel ? 0.22f : 0.12f));
        s.Rod(hip, hoof + up * 0.03f, camel ? 0.07f : 0.04f, hide);
        s.Box(hoof + up * 0.03f, right * 0.08f, up * 0.06f, fwd * 0.1f, dark);
    }
}

void CharacterView::Draw(Shapes& shapes, SkinnedFigures& skins) {
    Impl& s = *impl_;
    s.drawn = 0;
    for (auto& [id, f] : s.figures) {
        if (f.animal) {
            auto root = s.roots.find(id);
            // An animal without a live object is skipped and not counted; soldiers and corpses
            // need nothing beyond their stored pose.
            if (root == s.roots.end() || !root->second) continue;
            s.DrawAnimal(shapes, skins, f, *root->second);
        } else {
            s.DrawSoldier(shapes, skins, f);
        }
        ++s.drawn;
    }
}

}  // namespace ft::window
