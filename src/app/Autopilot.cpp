#include "app/Autopilot.h"

#include <cmath>

#include "app/HudText.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/framework/InputState.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/ViewCamera.h"

namespace ft::app {

namespace {
constexpr float kTurnRate = 220.0f;  // degrees per second a thumb can swing the view
constexpr float kAimGain = 7.0f;  // how fast the view closes on where the thumb wants it
constexpr float kThrowSpeed = 18.0f;  // how hard the throwable is thrown, and how much it lifts
constexpr float kThrowLift = 3.0f;
constexpr int kSoldierLayer = 13;
constexpr float kSpotRange = 60.0f;  // beyond this a soldier is a few pixels on a phone: not noticed
constexpr float kScreenAspect = 16.0f / 9.0f;
constexpr int kPushWhenLeft = 2;  // this few enemies left: go after them

float YawTo(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
float PitchTo(Vector3 d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Mathf::Rad2Deg; }

template <class T> T* Shown(World& w, World::NameKey name) {
    GameObject* o = w.FindRemembered(name);  // only what is on screen
    return o ? o->GetComponent<T>() : nullptr;
}

// The lowest arc of a throw (at the throwable's speed, with the hand's lift) that lands at
// `to`: what a player learns after a few throws.
float LobPitch(Vector3 from, Vector3 to) {
    const float g = 9.81f;
    const float height = from.y - to.y;
    const float reach = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z));
    for (float deg = -10.0f; deg <= 45.0f; deg += 0.5f) {
        const float vx = kThrowSpeed * std::cos(deg * Mathf::Deg2Rad);
        const float vy = kThrowSpeed * std::sin(deg * Mathf::Deg2Rad) + kThrowLift;
        const float flight = (vy + std::sqrt(std::max(0.0f, vy * vy + 2.0f * g * height))) / g;
        if (vx * flight >= reach) return deg;
    }
    return 45.0f;
}
}  // namespace

Autopilot::Autopilot(World& world, uint64_t seed) : world_(world), random_(seed ^ 0xA11CEull), names_(world) {
    pickups_[kHealthKit].name = world.RememberName("HealthKit");
    pickups_[kInjection].name = world.RememberName("InjectionPickup");
    pickups_[kGun].name = world.RememberName("GunPickup");
    pickups_[kDrop].name = world.RememberName("AirDrop");
}

Autopilot::Names::Names(const World& w)
    : healthBar(w.RememberName("HealthBar")),
      grenadeCount(w.RememberName("GrenadeCount")),
      ammo(w.RememberName("Ammo")),
      kills(w.RememberName("KillsOfTotal")),
      injectionCount(w.RememberName("InjectionCount")),
      injectionButton(w.RememberName("InjectionButton")),
      missionDialog(w.RememberName("MissionDialog")),
      healthOffer(w.RememberName("HealthOffer")),
      startMission(w.RememberName("StartMission")),
      decline(w.RememberName("Decline")),
      claimReward(w.RememberName("ClaimReward")) {}

bool Autopilot::PressIfShown(World::NameKey name) {
    Button* b = Shown<Button>(world_, name);
    return b && b->Press();
}

float Autopilot::HealthFraction() const {
    Image* bar = Shown<Image>(world_, names_.healthBar);
    return bar ? bar->fillAmount() : 1.0f;
}

int Autopilot::GrenadesLeft() const {
    Text* t = Shown<Text>(world_, names_.grenadeCount);
    return t ? std::atoi(t->text.c_str()) : 0;
}

bool Autopilot::AmmoEmpty(bool& low, bool& dry, bool& blade, int& rounds) const {
    low = dry = blade = false;
    rounds = -1;
    Text* t = Shown<Text>(world_, names_.ammo);
    if (!t) return false;
    if (t->text == "-") {
        blade = true;
        dry = injectionTime_ <= 0;  // a knife or bare hands: no use at range (unless it is the injection)
        return false;
    }
    const HudPair ammo = ReadHudPair(t->text);
    const int clip = ammo.first, reserve = ammo.second;
    low = clip <= 5;
    dry = clip == 0 && reserve == 0;
    rounds = clip + reserve;
    return clip == 0;
}

int Autopilot::EnemiesLeft() const {
    Text* t = Shown<Text>(world_, names_.kills);
    if (!t) return -1;
    const HudPair kills = ReadHudPair(t->text);
    return kills.paired && kills.second > 0 ? kills.second - kills.first : -1;
}

bool Autopilot::LineOfSight(Vector3 from, GameObject& part, int mask) const {
    Vector3 to = part.transform().position();
    Vector3 d = to - from;
    float dist = d.magnitude();
    if (dist < 0.1f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(world_, from, d / dist, hit, dist + 0.5f, mask, QueryTriggerInteraction::Ignore)) return false;
    GameObject* h = hit.gameObject();
    return h && h->root() == part.root();
}

Autopilot::View::View(const ViewCamera& cam)
    : eye(cam.transform().position()),
      toLocal(cam.transform().rotation().Inverse()),
      tanV(std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad)) {}

bool Autopilot::View::Shows(Vector3 point) const {
    // What the view draws: the camera's vertical field of view, and the width of a phone held
    // sideways.
    const Vector3 local = toLocal * (point - eye);
    if (local.z <= 0.1f) return false;
    return std::fabs(local.y / local.z) <= tanV && std::fabs(local.x / local.z) <= tanV * kScreenAspect;
}

bool Autopilot::OnScreen(const ViewCamera& cam, Vector3 point) const { return View(cam).Shows(point); }

void Autopilot::VisibleEnemies(const ViewCamera& cam, std::vector<Seen>& out) {
    out.clear();
    const View view(cam);  // worked out once for all the parts
    const Vector3 eye = view.eye;
    // The parts a player could pick out, by creation; each soldier's parts come one after another.
    std::vector<Candidate>& cands = candidates_;
    cands.clear();
    world_.FindRememberedWithTag("Flesh", parts_);
    bool interleaved = false;
    for (GameObject* part : parts_) {
        if (part->layer != kSoldierLayer) continue;
        GameObject* root = part->root();
        if (root->name.find("Friend") != std::string::npos) continue;
        // One seen to fall is no longer a target, though his body stays a moment.
        if (const auto* h = root->GetComponent<NpcHealth>(); h && (h->dead || h->hitPoints <= 0.0f)) continue;
        const Vector3 at = part->transform().position();
        const float dist = Vector3::Distance(eye, at);
        if (dist > kSpotRange) continue;
        if (!view.Shows(at)) continue;
        const bool head = part->name == "Head";
        if (!cands.empty() && cands.back().root != root)
            for (const Candidate& c : cands) interleaved = interleaved || c.root == root;
        // Close in, go for the head; farther out, the body is the surer shot.
        cands.push_back({part, root, at, dist, head, head ? dist < 25.0f : dist >= 25.0f});
    }
    auto seen = [&](const Candidate& c) { return LineOfSight(eye, *c.part, cam.aimMask); };  // what the crosshair could reach
    if (interleaved) {
        // Parts of soldiers mixed in the list: every part in turn, the first seen placing its soldier.
        for (const Candidate& c : cands) {
            if (!seen(c)) continue;
            auto it = std::find_if(out.begin(), out.end(), [&](const Seen& s) { return s.root == c.root; });
            if (it == out.end())
                out.push_back({c.root, c.at, c.distance, c.head});
            else if (c.prefer)
                *it = {c.root, c.at, c.distance, c.head};
        }
    } else {
        // A soldier is aimed at his last preferred part in view, else the first in view: look
        // for those, from the likeliest, rather than along every part.
        for (size_t begin = 0; begin < cands.size();) {
            size_t end = begin;
            while (end < cands.size() && cands[end].root == cands[begin].root) ++end;
            const Candidate* pick = nullptr;
            for (size_t i = end; i-- > begin && !pick;)
                if (cands[i].prefer && seen(cands[i])) pick = &cands[i];
            for (size_t i = begin; i < end && !pick; ++i)
                if (!cands[i].prefer && seen(cands[i])) pick = &cands[i];
            if (pick) out.push_back({pick->root, pick->at, pick->distance, pick->head});
            begin = end;
        }
    }
    std::sort(out.begin(), out.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
}

void Autopilot::AimAt(InputState& in, const ViewCamera& cam, Vector3 point, float dt, float extraPitch) {
    Vector3 d = point - cam.transform().position();
    float wantYaw = YawTo(d);
    float wantPitch = PitchTo(d) + extraPitch;
    float maxTurn = kTurnRate * dt;
    float k = std::min(1.0f, kAimGain * dt);
    in.lookX = Mathf::Clamp(Mathf::DeltaAngle(cam.yaw, wantYaw) * k, -maxTurn, maxTurn);
    in.lookY = Mathf::Clamp((wantPitch - cam.pitch) * k, -maxTurn, maxTurn);
}

void Autopilot::Move(InputState& in, const ViewCamera& cam, Vector3 goal, float closeTo) {
    Vector3 pos = cam.playerObj ? cam.playerObj->transform().position() : cam.transform().position();
    Vector3 d = goal - pos;
    d.y = 0;
    if (d.magnitude() < closeTo) {
        in.moveX = in.moveY = 0;
        return;
    }
    d = d.normalized();
    float yaw = cam.yaw * Mathf::Deg2Rad;
    Vector3 fwd{std::sin(yaw), 0, std::cos(yaw)};
    Vector3 right{std::cos(yaw), 0, -std::sin(yaw)};
    in.moveY = Mathf::Clamp(Vector3::Dot(d, fwd), -1.f, 1.f);
    in.moveX = Mathf::Clamp(Vector3::Dot(d, right), -1.f, 1.f);
}

void Autopilot::OnEndScreen() {
    if (PressIfShown(names_.claimReward)) Note("opened the supply crate");
}

void Autopilot::BeforeFrame(float dt) {
    GameObject* player = world_.FindRememberedWithTag("Player");
    InputState* in = player ? player->GetComponent<InputState>() : nullptr;
    ViewCamera* cam = ViewCamera::Main(world_);
    if (!in || !cam) return;
    in->lookX = in->lookY = 0;
    in->moveX = in->moveY = 0;
    in->fireHold = false;
    if (grenadeHeld_) {
        in->SetGrenadeButton(false);
        grenadeHeld_ = false;
        leftHand_ = 1.5f;  // it should show on the HUD's count by then
    }

    // Screens first: a person reads a dialog for a moment before touching it.
    buttonWait_ -= dt;
    bool dialog = world_.FindRemembered(names_.missionDialog) || world_.FindRemembered(names_.healthOffer);
    if (dialog) {
        if (buttonWait_ > 0) return;
        if (PressIfShown(names_.startMission))
            Note("pressed Start on the mission briefing");
        else if (PressIfShown(names_.decline))
            Note("declined the heal offer");
        buttonWait_ = 0.8f;
        return;
    }
    buttonWait_ = std::max(buttonWait_, 0.8f * random_.value());
    if (world_.time().timeScale <= 0) return;  // frozen: countdown or a screen

    // A grenade counts once it has left the hand: the count on the HUD drops.
    const bool hudUp = Shown<Text>(world_, names_.grenadeCount) != nullptr;
    const int grenadesLeft = hudUp ? GrenadesLeft() : lastGrenades_;
    if (lastGrenades_ >= 0 && grenadesLeft < lastGrenades_) {
        grenades_ += lastGrenades_ - grenadesLeft;
        leftHand_ = 0;
    } else if (hudUp) {
        leftHand_ = std::max(0.0f, leftHand_ - dt);  // never left the hand
    }
    lastGrenades_ = grenadesLeft;

    injectionTime_ -= dt;
    float health = HealthFraction();
    if (health < lastHealth_) {
        hurtSinceMove_ += lastHealth_ - health;
        hurtLately_ += lastHealth_ - health;
    }
    hurtLately_ = std::max(0.0f, hurtLately_ - 0.05f * dt);
    // A burst that hurts: get down behind cover for a moment.
    if (hurtLately_ > 0.06f) {
        duckFor_ = 2.5f;
        hurtLately_ = 0;
    }
    duckFor_ -= dt;
    lastHealth_ = health;
    Text* stock = Shown<Text>(world_, names_.injectionCount);
    if (health < 0.35f && stock && std::atoi(stock->text.c_str()) > 0) {
        if (Button* inj = Shown<Button>(world_, names_.injectionButton); inj && inj->interactable && inj->Press()) {
            ++injections_;
            injectionTime_ = 4.0f;
            Note("took an injection");
        }
    }

    // Change cover after taking a beating at one spot.
    if (hurtSinceMove_ > 0.2f) {
        cover_ = (cover_ + 1 + random_.Range(0, 2)) % 3;
        hurtSinceMove_ = 0;
    }
    clock_ += dt;
    const int left = EnemiesLeft();
    const bool pushing = left > 0 && left <= kPushWhenLeft && haveEnemyAt_;
    bool low = false, dry = false, blade = false;
    int rounds = 0;
    bool empty = AmmoEmpty(low, dry, blade, rounds);
    ChooseMove(*in, *cam, dt, empty, dry, left, rounds);

    // Down at the cover spot to reload or sit out a burst; stand up to fight.
    bool wantCrouch = inCover_ ? coverHeld_ > 0 : (empty && !dry && !pushing) || duckFor_ > 0;
    if (wantCrouch != crouched_) {
        in->crouchPress = true;
        crouched_ = wantCrouch;
    }
    switchWait_ -= dt;
    if (dry && switchWait_ <= 0) {
        in->selectNextPress = true;  // this gun is spent: the next one
        switchWait_ = 1.5f;
        Note("switched weapon");
    }
    grenadeCooldown_ -= dt;
    if (lobAim_ > 0 || lobFor_ > 0) {
        const Vector3 eye = cam->transform().position();
        const float extra = lobPitch_ - PitchTo(lobPoint_ - eye);
        if (lobFor_ > 0) {
            // The pin is out: hold the throwing angle until the grenade has left the hand.
            lobFor_ -= dt;
            AimAt(*in, *cam, lobPoint_, dt, extra);
            return;
        }
        lobAim_ -= dt;
        // The button is pressed with a still thumb once the arc is lined up (a grenade is not
        // pulled while the view is being dragged).
        const bool lined =
            std::fabs(Mathf::DeltaAngle(cam->yaw, YawTo(lobPoint_ - eye))) < 2.0f && std::fabs(cam->pitch - lobPitch_) < 2.0f;
        if (lined) {
            in->SetGrenadeButton(true);
            grenadeHeld_ = true;
            lobAim_ = 0;
            lobFor_ = 0.6f;
            Note("pulled a grenade");
            return;
        }
        if (lobAim_ > 0) {
            AimAt(*in, *cam, lobPoint_, dt, extra);
            return;
        }
    }
    std::vector<Seen>& seen = seen_;
    VisibleEnemies(*cam, seen);
    // Gunfire or a blast off screen, or a hit from nowhere: turn to look where it came from.
    const Vector3 here = cam->transform().position();
    Noise heard;
    if (NpcSenses::Of(world_).Hear(here, side::kPlayer, heardAt_, heard)) {
        heardAt_ = heard.time;
        // An ear gives the direction and a rough distance, not the place.
        const Vector3 guess = NpcSenses::EarGuess(here, heard.position, random_) + Vector3::up() * 1.2f;
        if (seen.empty()) {
            threatAt_ = {guess.x, heard.position.y - 1.5f, guess.z};  // about where his feet are
            threatTime_ = clock_;
        }
        if (seen.empty() && !OnScreen(*cam, guess)) {
            lookAt_ = guess;
            lookFor_ = 1.5f;
        }
    }
    lookFor_ -= dt;
    if (seen.empty() && lookFor_ > 0) {
        unseenFor_ = 0;
        if (low) in->reloadPress = true;
        AimAt(*in, *cam, lookAt_, dt);
        return;
    }
    if (seen.empty()) {
        unseenFor_ += dt;
        if (low) in->reloadPress = true;
        // Look over the far side of the yard; after a long quiet spell, go looking.
        scan_ += dt;
        Vector3 eye = cam->transform().position();
        Vector3 look = eye + Vector3{std::sin(scan_ * 0.6f) * 25.0f, 0, 40.0f};
        if (searching_) {
            // On the move: ahead of it and to either side, as a searching player sweeps.
            Vector3 ahead = searchTo_ - eye;
            ahead.y = 0;
            const float yaw = std::atan2(ahead.x, ahead.z) + std::sin(scan_ * 0.9f) * 1.1f;
            look = eye + Vector3{std::sin(yaw) * 30.0f, 0, std::cos(yaw) * 30.0f};
        }
        AimAt(*in, *cam, look, dt);
        return;
    }
    unseenFor_ = 0;

    // Two or more close together at grenade range, one who has held out under fire for a while,
    // or anyone in range while no gun is left to fight with: lob one.
    const bool dugIn = trackedFor_ > 6.0f;
    if (grenadeCooldown_ <= 0 && (seen.size() >= 2 || dry || dugIn) && GrenadesLeft() > 0) {
        const Seen& a = seen[0];
        const Seen& b = seen.size() >= 2 && !dugIn ? seen[1] : seen[0];
        float apart = Vector3::Distance(a.aimPoint, b.aimPoint);
        float range = a.distance;
        if (apart < 10.0f && range > 8.0f && range < 32.0f) {
            lobPoint_ = (a.root->transform().position() + b.root->transform().position()) * 0.5f;
            lobPitch_ = LobPitch(cam->transform().position(), lobPoint_);
            lobAim_ = 1.0f;
            grenadeCooldown_ = 10.0f;
            trackedFor_ = 0;
            AimAt(*in, *cam, lobPoint_, dt, lobPitch_ - PitchTo(lobPoint_ - cam->transform().position()));
            return;
        }
    }

    const Seen& t = seen.front();
    lastEnemyAt_ = t.root->transform().position();
    haveEnemyAt_ = true;
    threatAt_ = lastEnemyAt_;
    threatTime_ = clock_;
    trackedFor_ += dt;
    if (t.root->instanceId() != aimTargetId_) {
        // A new enemy: a moment to react, and the first aim is rough.
        aimTargetId_ = t.root->instanceId();
        trackedFor_ = 0;
        reaction_ = random_.Range(0.35f, 0.7f);
        float spread = 0.5f + t.distance * 0.05f;
        aimError_ = Vector3{random_.Range(-spread, spread), random_.Range(-spread, spread), 0};
    }
    reaction_ -= dt;
    aimError_ *= std::max(0.0f, 1.0f - 1.5f * dt);  // tracking steadies the aim
    AimAt(*in, *cam, t.aimPoint + aimError_, dt);
    if (empty) {
        in->reloadPress = true;
        return;
    }
    // Short bursts keep the recoil down.
    burst_ = std::fmod(burst_ + dt, 0.5f);
    // A blade only reaches arm's length; swinging it at range would also keep the hand too busy
    // to change to a gun.
    const bool inReach = !blade || t.distance < 2.5f;
    // It fires when its own view lines up with the soldier (within about a body's width), a
    // moment after it sees that, as a thumb does; not on the crosshair's colour.
    const Vector3 toT = t.aimPoint - cam->transform().position();
    const float off = Vector3::Angle(cam->transform().forward(), toT);
    const float width = std::atan2(0.3f, std::max(1.0f, t.distance)) * Mathf::Rad2Deg;
    onTarget_ = off <= width ? onTarget_ + dt : 0.0f;
    in->fireHold = inReach && !(dry && !blade) && reaction_ <= 0 && burst_ < 0.35f && onTarget_ >= 0.12f && duckFor_ <= 0;
}

}  // namespace ft::app
