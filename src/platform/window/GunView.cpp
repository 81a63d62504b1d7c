#include "platform/window/GunView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/engine/World.h"
#include "platform/framework/GameHooks.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/InputState.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/Powers.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/Assets.h"
#include "platform/window/Model.h"
#include "platform/window/Shapes.h"

namespace ft::window {

namespace {

const Color kBlack{0.13f, 0.13f, 0.14f}, kGunmetal{0.24f, 0.25f, 0.27f}, kTan{0.62f, 0.52f, 0.36f}, kOlive{0.33f, 0.36f, 0.22f},
    kWood{0.45f, 0.27f, 0.13f}, kGold{0.85f, 0.66f, 0.22f}, kSteel{0.62f, 0.64f, 0.68f}, kPolymer{0.2f, 0.2f, 0.2f},
    kNavy{0.18f, 0.22f, 0.3f};
const Color kGlove{0.25f, 0.22f, 0.18f}, kSleeve{0.3f, 0.34f, 0.22f}, kSkin{0.82f, 0.64f, 0.5f};

bool IsSoldiers(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (p->GetComponent<NpcHealth>()) return true;
    return false;
}

float Smooth(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

}  // namespace

GunLook LookOfGun(int number) {
    using G = GunClass;
    // By the gun table's numbers: class, metal, furniture, length.
    static const GunLook looks[] = {
        {G::Pistol, kBlack, kPolymer, 1.0f},  // 1 service pistol
        {G::Smg, kBlack, kPolymer, 1.0f},  // 2 compact SMG
        {G::Rifle, kGunmetal, kWood, 1.0f},  // 3 AK: wood furniture
        {G::Rifle, kBlack, kBlack, 0.95f},  // 4 carbine
        {G::Smg, kTan, kBlack, 0.9f},  // 5 vector
        {G::Shotgun, kBlack, kPolymer, 1.0f},  // 6 pump shotgun
        {G::Rifle, kTan, kTan, 1.1f},  // 7 battle rifle in desert tan
        {G::Rifle, kOlive, kBlack, 1.05f},  // 8 G36
        {G::Pistol, kSteel, kBlack, 1.25f},  // 9 hand cannon
        {G::Rifle, kOlive, kOlive, 0.9f},  // 10 bullpup
        {G::Smg, kBlack, kGunmetal, 1.1f},  // 11 P90
        {G::Sniper, kGunmetal, kWood, 1.0f},  // 12 marksman, wood
        {G::Rifle, kBlack, kNavy, 0.95f},  // 13 FAMAS
        {G::Smg, kBlack, kBlack, 1.05f},  // 14 MP5 with silencer
        {G::Machine, kBlack, kOlive, 1.0f},  // 15 SAW
        {G::Sniper, kOlive, kOlive, 1.1f},  // 16 bolt sniper
        {G::Rifle, kGold, kGold, 1.0f},  // 17 golden AK
        {G::Smg, kSteel, kBlack, 0.95f},  // 18 Kriss
        {G::Sniper, kBlack, kTan, 1.3f},  // 19 heavy
        {G::Minigun, kGunmetal, kBlack, 1.0f},  // 20 minigun
        {G::Knife, kSteel, kBlack, 1.0f},  // 21 knife
        {G::Pistol, kPolymer, kTan, 1.0f},  // 22 auto pistol
        {G::Smg, kGunmetal, kGunmetal, 0.85f},  // 23 Uzi
        {G::Launcher, kOlive, kWood, 1.0f},  // 24 launcher
        {G::Crossbow, kBlack, kTan, 1.0f},  // 25 crossbow
    };
    if (number >= 1 && number <= 25) {
        GunLook look = looks[number - 1];
        look.number = number;
        return look;
    }
    return {};
}

std::string GunModelName(const GunLook& look) {
    switch (look.kind) {
        case GunClass::Hands: return {};
        case GunClass::Grenade: return "guns/grenade.glb";
        case GunClass::Sword: return "guns/sword.glb";
        case GunClass::Arrow: return "guns/bow.glb";
        case GunClass::Injection: return "guns/injection.glb";
        default: break;
    }
    return "guns/gun_" + std::to_string(look.number >= 1 && look.number <= 25 ? look.number : 3) + ".glb";
}

const GunPoints& GunPointsOf(const std::string& modelName) {
    static std::map<std::string, GunPoints> read;
    auto it = read.find(modelName);
    if (it != read.end()) return it->second;
    GunPoints p;
    ModelData data;
    std::string error;
    if (!modelName.empty() && LoadModelData(AssetPath("models/" + modelName), data, error)) {
        auto take = [&](const char* name, Vector3& into) {
            auto a = data.anchors.find(name);
            if (a != data.anchors.end()) into = a->second;
        };
        take("muzzle", p.muzzle), take("sight", p.sight), take("front", p.front), take("support", p.support);
        take("mag", p.mag);
        p.back = data.min.z;
    }
    return read.emplace(modelName, p).first->second;
}

void BuildGun(Shapes& s, const GunLook& look, Vector3 o, Vector3 x, Vector3 y, Vector3 z, Vector3* muzzle) {
    const float L = look.length;
    const Color m = look.metal, f = look.furniture;
    const float k = x.magnitude();  // the frame's scale, for the radii
    // A box centred at (cx, cy, cz) of size (sx, sy, sz) in the gun's frame.
    auto box = [&](float cx, float cy, float cz, float sx, float sy, float sz, Color c) {
        s.Box(o + x * cx + y * cy + z * cz, x * sx, y * sy, z * sz, c);
    };
    auto tube = [&](float cx, float cy, float z0, float z1, float r, Color c) {
        s.Tube(o + x * cx + y * cy + z * z0, o + x * cx + y * cy + z * z1, r * k, c);
    };
    // An open sight housing: four bars round a clear middle, a red dot glowing at its far end,
    // so that down the sights the player looks through it.
    auto optic = [&](float cy, float cz, float size, float depth, Color c) {
        const float t = size * 0.18f;
        box(0, cy + size * 0.5f - t * 0.5f, cz, size, t, depth, c);
        box(0, cy - size * 0.5f + t * 0.5f, cz, size, t, depth, c);
        box(size * 0.5f - t * 0.5f, cy, cz, t, size, depth, c);
        box(-size * 0.5f + t * 0.5f, cy, cz, t, size, depth, c);
        box(0, cy - size * 0.5f - 0.008f, cz, size * 0.5f, 0.016f, depth * 0.6f, c);  // mount
        s.Ball(o + y * cy + z * (cz + depth * 0.5f), 0.0025f * k, {1.0f, 0.1f, 0.05f, 2.0f});
    };
    auto end = [&](float cx, float cy, float cz) {
        if (muzzle) *muzzle = o + x * cx + y * cy + z * cz;
    };
    switch (look.kind) {
        case GunClass::Pistol:
            box(0, 0.045f, 0.05f * L, 0.03f, 0.035f, 0.19f * L, m);  // slide
            box(0, 0.02f, 0.04f, 0.028f, 0.02f, 0.15f, f);  // frame
            box(0, -0.03f, -0.005f, 0.028f, 0.09f, 0.04f, f);  // grip
            box(0, 0.07f, -0.04f, 0.006f, 0.012f, 0.01f, m);  // rear sight
            box(0, 0.07f, 0.14f * L, 0.004f, 0.012f, 0.006f, m);
            end(0, 0.045f, 0.15f * L);
            break;
        case GunClass::Smg:
            box(0, 0.035f, 0.06f, 0.045f, 0.06f, 0.24f * L, m);  // receiver
            tube(0, 0.045f, 0.18f * L, 0.27f * L + (L > 1.02f ? 0.1f : 0.0f), L > 1.02f ? 0.022f : 0.012f, m);  // barrel / can
            box(0, -0.035f, 0.0f, 0.032f, 0.09f, 0.04f, f);  // grip
            box(0, -0.05f, 0.08f, 0.028f, 0.12f * L, 0.035f, f);  // long magazine
            box(0, 0.03f, -0.13f, 0.025f, 0.03f, 0.14f, f);  // folding stock
            optic(0.085f, 0.04f, 0.032f, 0.05f, kBlack);
            end(0, 0.045f, 0.27f * L + (L > 1.02f ? 0.1f : 0.0f));
            break;
        case GunClass::Rifle:
            box(0, 0.035f, 0.08f, 0.05f, 0.07f, 0.3f * L, m);  // receiver
            box(0, 0.03f, 0.3f * L, 0.05f, 0.05f, 0.16f * L, f);  // handguard
            tube(0, 0.04f, 0.36f * L, 0.56f * L, 0.011f, m);  // barrel
            box(0, -0.04f, 0.0f, 0.032f, 0.09f, 0.04f, f);  // grip
            box(0, -0.06f, 0.12f, 0.03f, 0.11f, 0.05f,
                look.kind == GunClass::Rifle && f.r > 0.4f && f.g < 0.35f ? m : f);  // magazine
            box(0, 0.02f, -0.17f, 0.04f, 0.07f, 0.2f, f);  // stock
            optic(0.095f, 0.08f, 0.04f, 0.07f, kBlack);
            box(0, 0.07f, 0.42f * L, 0.006f, 0.03f, 0.008f, m);  // front post
            end(0, 0.04f, 0.56f * L);
            break;
        case GunClass::Shotgun:
            box(0, 0.035f, 0.07f, 0.05f, 0.065f, 0.22f, m);  // receiver
            tube(0, 0.05f, 0.15f, 0.6f * L, 0.017f, m);  // barrel
            tube(0, 0.015f, 0.15f, 0.5f * L, 0.015f, m);  // magazine tube
            box(0, 0.012f, 0.34f * L, 0.05f, 0.045f, 0.14f, f);  // pump
            box(0, -0.04f, 0.0f, 0.032f, 0.09f, 0.04f, f);
            box(0, 0.0f, -0.19f, 0.045f, 0.08f, 0.24f, f);  // stock
            box(0, 0.075f, 0.55f * L, 0.008f, 0.01f, 0.01f, kSteel);  // bead
            end(0, 0.05f, 0.6f * L);
            break;
        case GunClass::Sniper:
            box(0, 0.035f, 0.08f, 0.05f, 0.07f, 0.34f, m);
            box(0, 0.015f, 0.3f, 0.055f, 0.05f, 0.22f, f);  // fore-end
            tube(0, 0.045f, 0.4f, 0.8f * L, 0.013f * L, m);  // long barrel
            if (L > 1.2f) box(0, 0.045f, 0.8f * L, 0.06f, 0.035f, 0.05f, m);  // muzzle brake
            box(0, -0.04f, 0.0f, 0.032f, 0.09f, 0.04f, f);
            box(0, -0.04f, 0.1f, 0.03f, 0.06f, 0.06f, m);  // box magazine
            box(0, 0.01f, -0.2f, 0.05f, 0.1f, 0.26f, f);  // stock
            optic(0.115f, 0.1f, 0.05f, 0.26f, kBlack);  // the scope, seen through
            box(0.0f, 0.08f, 0.1f, 0.02f, 0.03f, 0.03f, kBlack);
            end(0, 0.045f, 0.8f * L);
            break;
        case GunClass::Machine:
            box(0, 0.04f, 0.08f, 0.07f, 0.09f, 0.34f, m);
            tube(0, 0.045f, 0.25f, 0.7f, 0.016f, m);
            box(0, 0.04f, 0.3f, 0.06f, 0.06f, 0.12f, f);  // heat shield
            box(0.06f, -0.03f, 0.1f, 0.09f, 0.1f, 0.12f, f);  // ammo box
            box(0, -0.04f, 0.0f, 0.032f, 0.09f, 0.04f, m);
            box(0, 0.02f, -0.18f, 0.05f, 0.09f, 0.22f, f);
            box(0, 0.1f, 0.1f, 0.02f, 0.03f, 0.18f, m);  // carry handle
            s.Rod(o + y * 0.03f + z * 0.62f, o + y * -0.1f + z * 0.66f + x * 0.04f, 0.006f * k, m);  // bipod
            s.Rod(o + y * 0.03f + z * 0.62f, o + y * -0.1f + z * 0.66f - x * 0.04f, 0.006f * k, m);
            end(0, 0.045f, 0.7f);
            break;
        case GunClass::Minigun:
            box(0, 0.03f, 0.02f, 0.11f, 0.11f, 0.22f, m);  // motor housing
            for (int b = 0; b < 6; ++b) {
                const float a = static_cast<float>(b) * 1.047f;
                tube(std::cos(a) * 0.035f, 0.04f + std::sin(a) * 0.035f, 0.1f, 0.62f, 0.01f, kGunmetal);
            }
            tube(0, 0.04f, 0.55f, 0.58f, 0.05f, m);  // barrel clamp
            box(0.09f, -0.06f, 0.0f, 0.1f, 0.12f, 0.16f, kOlive);  // ammo can
            box(0, 0.1f, 0.02f, 0.03f, 0.06f, 0.1f, f);  // handle
            end(0, 0.04f, 0.62f);
            break;
        case GunClass::Launcher:
            tube(0, 0.05f, -0.1f, 0.45f, 0.045f, m);  // tube
            box(0, 0.0f, 0.05f, 0.05f, 0.07f, 0.18f, f);
            box(0, -0.05f, 0.0f, 0.032f, 0.09f, 0.04f, f);
            box(0, -0.01f, -0.2f, 0.045f, 0.08f, 0.2f, f);
            box(0.045f, 0.1f, 0.12f, 0.01f, 0.05f, 0.04f, kBlack);  // ladder sight
            end(0, 0.05f, 0.45f);
            break;
        case GunClass::Crossbow:
            box(0, 0.02f, 0.1f, 0.04f, 0.05f, 0.45f, f);  // stock
            box(0, 0.06f, 0.33f, 0.48f, 0.025f, 0.035f, m);  // limbs
            s.Rod(o + y * 0.06f + z * 0.33f + x * 0.24f, o + y * 0.06f + z * 0.2f, 0.003f * k, kSteel);  // string
            s.Rod(o + y * 0.06f + z * 0.33f - x * 0.24f, o + y * 0.06f + z * 0.2f, 0.003f * k, kSteel);
            tube(0, 0.06f, 0.2f, 0.5f, 0.006f, kTan);  // the bolt
            box(0, -0.04f, 0.0f, 0.032f, 0.09f, 0.04f, m);
            optic(0.1f, 0.1f, 0.036f, 0.14f, kBlack);
            end(0, 0.06f, 0.5f);
            break;
        case GunClass::Knife:
            box(0, 0.0f, 0.12f, 0.006f, 0.035f, 0.17f, kSteel);  // blade
            box(0, 0.0f, 0.03f, 0.012f, 0.05f, 0.012f, m);  // guard
            box(0, -0.005f, -0.03f, 0.025f, 0.03f, 0.1f, f);  // handle
            end(0, 0.0f, 0.2f);
            break;
        case GunClass::Sword:
            box(0, 0.0f, 0.45f, 0.006f, 0.04f, 0.8f, kSteel);
            box(0, 0.0f, 0.04f, 0.02f, 0.14f, 0.02f, kGold);
            box(0, 0.0f, -0.06f, 0.028f, 0.028f, 0.18f, kWood);
            end(0, 0, 0.85f);
            break;
        case GunClass::Arrow:
            tube(0, 0.0f, -0.1f, 0.5f, 0.006f, kWood);
            box(0, 0.0f, 0.52f, 0.02f, 0.02f, 0.05f, kSteel);
            box(0, 0.0f, -0.08f, 0.002f, 0.04f, 0.08f, {0.75f, 0.15f, 0.1f});  // fletching
            box(0, 0.0f, -0.08f, 0.04f, 0.002f, 0.08f, {0.75f, 0.15f, 0.1f});
            end(0, 0, 0.55f);
            break;
        case GunClass::Grenade:
            s.Ball(o + y * 0.02f + z * 0.02f, 0.045f * k, {0.28f, 0.33f, 0.2f});
            box(0, 0.07f, 0.02f, 0.018f, 0.025f, 0.018f, kSteel);  // fuse
            box(0.0f, 0.06f, -0.015f, 0.01f, 0.01f, 0.06f, kSteel);  // lever
            s.Rod(o + y * 0.08f + x * 0.02f + z * 0.02f, o + y * 0.08f + x * 0.045f + z * 0.02f, 0.008f * k, kSteel);  // ring
            end(0, 0.02f, 0.02f);
            break;
        case GunClass::Injection:
            tube(0, 0, -0.06f, 0.1f, 0.013f, {0.9f, 0.9f, 0.86f});
            tube(0, 0, 0.1f, 0.125f, 0.0015f, kSteel);
            end(0, 0, 0.125f);
            break;
        case GunClass::Hands: end(0, 0, 0.1f); break;
    }
}

struct GunView::Impl {
    bool visible = false;
    GunLook look;
    std::string model;
    GunPoints points;
    Ref<GunUnit> held;
    double now = 0, last = -1;
    double raisedAt = -10;  // when the gun in hand changed
    double reloadStart = -10;
    double injectedAt = -10;
    bool reloading = false, injecting = false;
    float aim = 0;  // 0 hip .. 1 down the sights
    float sprint = 0;
    float windup = 0;  // 0 .. 1 drawn back for a throw while it is held
    float bobPhase = 0, bobAmount = 0;
    Vector3 lastEye;
    Vector3 lastForward{0, 0, 1};
    Vector2 sway;
    Vector3 muzzle;
    // The grenade's path while the throw is held.
    bool arc = false;
    Vector3 arcFrom, arcVel;
    float groundY = 0;  // under the player's feet
    Vector3 hand;  // the arc starts from the hand and joins the flight a few metres out
    // The pose worked out for this frame.
    Vector3 origin, ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1};
    float reloadPhase = -1;  // 0..1 through a reload step, or below 0
    float injectPhase = -1;  // seconds into the injection, or below 0
    // A point of the gun's frame in the world (the model is held at kScale).
    Vector3 World(Vector3 local) const { return origin + (ax * local.x + ay * local.y + az * local.z) * kScale; }
    // Modelled in metres, held a little smaller than life so that it does not fill the view.
    static constexpr float kScale = 0.5f;
};

GunView::GunView() : impl_(std::make_unique<Impl>()) {}
GunView::~GunView() = default;
bool GunView::visible() const { return impl_->visible; }
Vector3 GunView::muzzle() const { return impl_->muzzle; }
const std::string& GunView::model() const { return impl_->model; }

bool GunView::SightLine(Vector3& rear, Vector3& front) const {
    if (!impl_->visible) return false;
    rear = impl_->World(impl_->points.sight);
    front = impl_->World(impl_->points.front);
    return true;
}

void GunView::Update(World& world, const CameraPose& cam) {
    Impl& s = *impl_;
    s.visible = false;
    s.arc = false;
    ViewCamera* view = ViewCamera::Main(world);
    if (!cam.valid || !view || !view->playerObj) return;  // not a camera riding a bullet
    PlayerBody* body = view->playerObj->GetComponentInChildren<PlayerBody>(true);
    if (body && body->dead) return;
    GunUnit* gun = body ? body->currentGun.get() : nullptr;
    if (gun && !gun->gameObject().activeInHierarchy()) gun = nullptr;
    if (!gun)
        for (GunUnit* g : world.FindObjectsOfType<GunUnit>())
            if (!IsSoldiers(g->gameObject())) {
                gun = g;
                break;
            }
    if (!gun) return;
    s.now = world.time().time;
    if (s.now + 1e-6 < s.last) s.last = -1;  // a new scene
    const float dt = s.last < 0 ? 0.0f : static_cast<float>(std::clamp(s.now - s.last, 0.0, 0.1));
    s.last = s.now;

    if (s.held.get() != gun) {
        s.held = gun;
        s.raisedAt = s.now;
    }
    // The injection's panel is up while the player injects: the pen is in hand for it.
    const GameObject* injection = world.FindRemembered("InjectionAnimation");
    const bool injecting = injection && injection->activeInHierarchy();
    if (injecting && !s.injecting) s.injectedAt = s.now;
    s.injecting = injecting;
    s.injectPhase = injecting ? static_cast<float>(s.now - s.injectedAt) : -1.0f;
    if (injecting) {
        s.look = {};
        s.look.kind = GunClass::Injection;
    } else if (gun->isThrowable) {
        const int power = power::Selected(world.profile());
        s.look = {};
        s.look.kind = power == power::Sword ? GunClass::Sword : power == power::Arrow ? GunClass::Arrow : GunClass::Grenade;
    } else if (gun->meleeSwing && gun->weaponId == 0) {
        s.look = {};
        s.look.kind = GunClass::Hands;
    } else {
        s.look = LookOfGun(gun->weaponId);
    }
    s.model = GunModelName(s.look);
    s.points = GunPointsOf(s.model);
    InputState* in = world.FindObjectOfType<InputState>();
    const bool reloadingNow = gun->reloadingNow() && !injecting;
    if (reloadingNow && !s.reloading) s.reloadStart = s.now;
    s.reloading = reloadingNow;
    s.reloadPhase = -1;
    if (reloadingNow && gun->reloadTime > 0) {
        const double step = gun->reloadTime;
        s.reloadPhase = static_cast<float>(std::fmod(s.now - s.reloadStart, step) / step);
    }
    const bool melee = gun->meleeSwing || gun->isThrowable || injecting;
    const bool aiming = in && in->zoomHold && !reloadingNow && !melee;
    s.aim = Smooth(s.aim, aiming ? 1.0f : 0.0f, 14.0f, dt);  // about 0.2 s to the sights
    // Walking pace from the eye's own movement: the game's mover need not be known here.
    Vector3 moved = cam.position - s.lastEye;
    moved.y = 0;
    const float speed = dt > 0 ? std::min(moved.magnitude() / dt, 12.0f) : 0.0f;
    s.lastEye = cam.position;
    const bool sprinting = in && in->sprintHold && speed > 3.0f && !aiming;
    s.sprint = Smooth(s.sprint, sprinting ? 1.0f : 0.0f, 8.0f, dt);
    s.bobAmount = Smooth(s.bobAmount, std::clamp(speed / 4.0f, 0.0f, 1.5f), 6.0f, dt);
    s.bobPhase += dt * (4.0f + speed * 1.6f);
    // Sway: the gun lags behind the turn of the view.
    const float turnX = Vector3::Dot(cam.forward - s.lastForward, cam.right);
    const float turnY = Vector3::Dot(cam.forward - s.lastForward, cam.up);
    s.lastForward = cam.forward;
    const float swayLimit = 0.03f * (1.0f - 0.8f * s.aim);
    s.sway.x = std::clamp(Smooth(s.sway.x, -turnX * 0.8f, 10.0f, dt), -swayLimit, swayLimit);
    s.sway.y = std::clamp(Smooth(s.sway.y, -turnY * 0.8f, 10.0f, dt), -swayLimit, swayLimit);

    // Where it hangs: at the hip to the right, or centred with its sight line on the eye's, the
    // rear of the sight a hand's breadth from the eye (a pistol at arm's length).
    constexpr float k = Impl::kScale;
    Vector3 hip{0.12f, -0.115f, 0.4f};
    if (melee) hip = {0.15f, -0.14f, 0.34f};
    if (s.look.kind == GunClass::Arrow) hip = {0.05f, -0.1f, 0.3f};
    // A shouldered gun puts the eye over its stock, a little ahead of the butt; a pistol is held out.
    const float eyeToSight =
        s.look.kind == GunClass::Pistol ? 0.26f : std::max(0.12f, (s.points.sight.z - (s.points.back + 0.09f)) * k);
    Vector3 ads{-s.points.sight.x * k, -s.points.sight.y * k, eyeToSight - s.points.sight.z * k};
    if (s.look.kind == GunClass::Minigun) ads = {0.03f, -0.13f, 0.36f};  // fired from the hip: only drawn in
    Vector3 p = hip + (ads - hip) * s.aim;
    // The shot's kick: back and up, recovering in about 0.15 s; heavy guns kick harder.
    const float sinceShot = static_cast<float>(s.now - gun->lastShotTime);
    float kickScale = 1.0f;
    if (s.look.kind == GunClass::Shotgun || s.look.kind == GunClass::Sniper || s.look.kind == GunClass::Launcher)
        kickScale = 1.8f;
    if (s.look.kind == GunClass::Minigun || s.look.kind == GunClass::Machine) kickScale = 0.6f;
    const float kick = !melee && sinceShot >= 0 && sinceShot < 0.2f ? std::exp(-sinceShot / 0.05f) * kickScale : 0.0f;
    float swing = melee && !injecting && sinceShot >= 0 && sinceShot < 0.35f ? std::sin(sinceShot / 0.35f * 3.14159f) : 0.0f;
    p.z -= kick * 0.03f;
    p.y += kick * 0.006f;
    float pitch = kick * 2.5f;  // degrees, muzzle up
    float yaw = 0, roll = 0;
    // Bob and sway, much less down the sights.
    const float bob = s.bobAmount * (1.0f - 0.85f * s.aim);
    p.x += std::sin(s.bobPhase) * 0.012f * bob + s.sway.x;
    p.y += -std::fabs(std::cos(s.bobPhase)) * 0.012f * bob + s.sway.y;
    // Sprinting carries it low and turned in.
    p = p + Vector3{-0.06f, -0.06f, -0.04f} * s.sprint;
    pitch -= 25.0f * s.sprint;
    yaw += 35.0f * s.sprint;
    roll += 10.0f * s.sprint;
    // Reloading tips it down and in, the magazine hand goes under; back up at the end of a step.
    if (s.reloadPhase >= 0) {
        const float r = std::sin(std::clamp(s.reloadPhase, 0.0f, 1.0f) * 3.14159f);
        p.y -= 0.06f * r;
        p.x -= 0.03f * r;
        pitch += 18.0f * r;
        roll -= 28.0f * r;
    }
    // A new gun comes up from below.
    const float raise = static_cast<float>(std::clamp((s.now - s.raisedAt) / 0.35, 0.0, 1.0));
    p.y -= (1.0f - raise) * (1.0f - raise) * 0.25f;
    pitch -= (1.0f - raise) * 30.0f;
    if (melee) {
        pitch -= swing * 50.0f;
        yaw += swing * 30.0f;
        p.z += swing * 0.12f;
    }
    // The injection: up into view, needle down into the thigh at one second, held, then away.
    if (s.injectPhase >= 0) {
        const float t = s.injectPhase;
        const float up = std::clamp(t / 0.4f, 0.0f, 1.0f) * std::clamp((3.0f - t) / 0.4f, 0.0f, 1.0f);
        const float stab = std::clamp((t - 0.9f) / 0.15f, 0.0f, 1.0f) * std::clamp((2.2f - t) / 0.3f, 0.0f, 1.0f);
        p = Vector3{0.08f, -0.1f, 0.3f} + Vector3{0.0f, -0.2f, 0.0f} * (1.0f - up) + Vector3{-0.02f, -0.09f, -0.03f} * stab;
        pitch = -70.0f + 10.0f * (1.0f - up);
        yaw = 15.0f;
        roll = 0;
    }
    if (s.look.kind == GunClass::Arrow && s.aim < 0.01f) roll -= 12.0f;  // the bow canted a little
    // The throw's wind-up while it is held: the hand drawn back and up behind the shoulder (the
    // bow drawn instead), let go fast on release.
    const bool holding = gun->isThrowable && !injecting && in && (in->grenadeHold || in->swordHold || in->arrowHold);
    s.windup = Smooth(s.windup, holding ? 1.0f : 0.0f, holding ? 7.0f : 22.0f, dt);
    if (s.look.kind == GunClass::Arrow) {
        p = p + Vector3{-0.04f, 0.03f, 0.04f} * s.windup;
        roll += 12.0f * s.windup;
    } else if (gun->isThrowable) {
        p = p + Vector3{0.02f, 0.06f, -0.07f} * s.windup;
        pitch += 30.0f * s.windup;
        yaw -= 15.0f * s.windup;
    }

    Quaternion q = Quaternion::AngleAxis(yaw, cam.up) * Quaternion::AngleAxis(-pitch, cam.right) *
                   Quaternion::AngleAxis(-roll, cam.forward);
    s.ax = q * cam.right, s.ay = q * cam.up, s.az = q * cam.forward;
    s.origin = cam.position + cam.right * p.x + cam.up * p.y + cam.forward * p.z;
    s.muzzle = s.World(s.points.muzzle);
    s.visible = true;

    // The grenade's arc while the throw is held: the same flight the throw gives it.
    if (holding) {
        const bool lob = s.look.kind == GunClass::Grenade;
        s.arc = true;
        s.arcFrom = cam.position + cam.forward * 0.6f;
        s.groundY = view->playerObj->transform().position().y + 0.02f;
        s.hand = cam.right * 0.18f - cam.up * 0.12f;
        s.arcVel = cam.forward * gun->throwSpeed + (lob ? Vector3::up() * 3.0f : Vector3{});
        if (!lob) s.arcVel = cam.forward * gun->throwSpeed;
    }
}

void GunView::Draw(Shapes& shapes, const CameraPose& cam) {
    Impl& s = *impl_;
    if (!s.visible) return;
    constexpr float k = Impl::kScale;
    const Vector3 o = s.origin, x = s.ax * k, y = s.ay * k, z = s.az * k;
    if (!s.model.empty()) shapes.Put(shapes.LoadModel(s.model), o, x, y, z);
    // The hands: an arm model laid from the hand back along its forearm to an elbow out of view.
    const Shapes::Model& arm = shapes.LoadModel(kArmModel);
    auto hold = [&](Vector3 hand, Vector3 towardElbow) {
        const Vector3 az = (towardElbow * -1.0f).normalized();
        Vector3 ax = Vector3{1, 0, 0} - az * az.x;
        ax = ax.sqrMagnitude() > 1e-6f ? ax.normalized() : Vector3{0, 1, 0};
        const Vector3 ay = Vector3::Cross(az, ax);
        auto w = [&](Vector3 v) { return x * v.x + y * v.y + z * v.z; };
        shapes.Put(arm, s.World(hand), w(ax), w(ay), w(az));
    };
    const GunClass kind = s.look.kind;
    hold({0, 0, 0}, {0.1f, -0.12f, -0.3f});  // the right hand on the grip
    if (kind == GunClass::Hands) {
        hold({-0.3f, 0, 0}, {-0.02f, -0.12f, -0.3f});
    } else {
        const bool twoHanded =
            kind != GunClass::Knife && kind != GunClass::Grenade && kind != GunClass::Sword && kind != GunClass::Injection;
        Vector3 support = s.points.support;
        Vector3 elbow = kind == GunClass::Pistol ? Vector3{-0.25f, -0.15f, -0.3f} : Vector3{-0.2f, -0.2f, -0.35f};
        if (s.reloadPhase >= 0 && kind != GunClass::Arrow) {
            // Out with the old magazine, in with the new one: the left hand drops from the
            // magazine's place and comes back up with a full one.
            const float r = s.reloadPhase;
            const float away = r < 0.5f ? r * 2 : (1 - r) * 2;
            support = s.points.mag + Vector3{-0.05f * away, -0.05f - 0.25f * away, -0.02f};
            elbow = {-0.15f, -0.25f, -0.3f};
            const Vector3 c = s.World(support + Vector3{0, 0.06f, 0});
            shapes.Box(c, x * 0.028f, y * 0.1f, z * 0.045f, kBlack);  // the magazine in hand
        }
        if (twoHanded) hold(support, elbow);
    }
    (void)kSkin, (void)kGlove, (void)kSleeve;
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    shapes.FlushSolids(HandsPose(cam));
}

CameraPose GunView::HandsPose(const CameraPose& cam) {
    CameraPose near = cam;
    const float aspect = cam.proj.m[0] != 0 ? cam.proj.m[5] / cam.proj.m[0] : 16.0f / 9.0f;
    near.proj = Mat4::Perspective(55.0f, aspect, 0.01f, 20.0f);
    return near;
}

void GunView::DrawWorld(Shapes& shapes) {
    Impl& s = *impl_;
    if (!s.arc) return;
    // Dots along the flight down to the ground under the player's feet, a ring where it lands.
    const bool lob = s.look.kind == GunClass::Grenade;
    const float ground = s.groundY;
    Vector3 last = s.arcFrom;
    bool landed = false;
    for (int k = 1; k < 100; ++k) {
        const float t = static_cast<float>(k) * 0.04f;
        Vector3 at = s.arcFrom + s.arcVel * t + Vector3::up() * (lob ? -4.905f * t * t : 0.0f);
        if (at.y < ground) {
            // Where the path crosses the ground, between the last dot and this one.
            const float f = (last.y - ground) / std::max(last.y - at.y, 1e-4f);
            last = last + (at - last) * f;
            landed = true;
            break;
        }
        const Vector3 shown = at + s.hand * std::max(0.0f, 1.0f - t / 0.35f);
        if (k > 1 && k % 2 == 0) shapes.Glow(shown, 0.07f + 0.02f * t, {1.0f, 0.85f, 0.3f, 0.9f});
        last = at;
    }
    if (landed) {
        shapes.Mark(last, Vector3::up(), 1.4f, {1.0f, 0.45f, 0.15f, 0.45f});
        shapes.Glow(last + Vector3::up() * 0.1f, 0.5f, {1.0f, 0.5f, 0.2f, 0.8f});
    }
}

}  // namespace ft::window
