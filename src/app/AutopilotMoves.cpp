// Where the autopilot goes: back to its crate, behind cover from a threat it saw or heard, to a
// pickup it saw lying in the level, after the last few enemies. Every walk follows the ground one
// can walk round walls and crates, as a player steers round them.
#include <cmath>

#include "app/Autopilot.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/InputState.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcSenses.h"
#include "platform/framework/ViewCamera.h"

namespace ft::app {

namespace {
// Only what does not walk hides anyone: soldiers and the player are no cover.
constexpr int kSolidMask = layers::kDefaultRayMask &
                           ~(layers::Bit(layers::kSoldier) | layers::Bit(layers::kPlayer) | layers::Bit(layers::kPlayerParts));
constexpr float kThreatEyes = 1.6f;  // a soldier's eyes above his feet
constexpr float kCrouchHead = 1.15f;  // its own head, crouched, with a hand's margin
constexpr float kStandHead = 1.75f;
constexpr float kPickupSeen = 45.0f;  // beyond this a kit on the ground is not picked out
constexpr float kHurtForKit = 0.5f;  // health bar share below which a kit is worth the walk
constexpr int kLowRounds = 30;  // rounds left in all, below which a gun lying about is worth the walk

// Cover spots behind the crates nearest the player's side of the yard: where it fights from.
const Vector3 kCover[] = {{0, 0, -27.5f}, {-14, 0, -29.5f}, {14, 0, -29.5f}};

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

Vector3 Autopilot::Feet(const ViewCamera& cam) const {
    return cam.playerObj ? cam.playerObj->transform().position() : cam.transform().position();
}

bool Autopilot::HiddenFrom(Vector3 threat, Vector3 feet, float up) const {
    const Vector3 from = threat + Vector3::up() * kThreatEyes;
    const Vector3 d = feet + Vector3::up() * up - from;
    const float dist = d.magnitude();
    if (dist < 0.5f) return false;
    return Physics::Raycast(world_, from, d / dist, dist - 0.2f, kSolidMask, QueryTriggerInteraction::Ignore);
}

bool Autopilot::FindCover(Vector3 here, Vector3 threat, Vector3& spot) const {
    CoverSpot spots[16];
    const int n = NpcSenses::Of(world_).CoverNear(here, 16.0f, spots, 16);
    const float threatDist = Flat(here, threat);
    float bestScore = -1e9f;
    bool found = false;
    int tested = 0;
    for (int i = 0; i < n && tested < 10; ++i) {
        const Vector3 p = spots[i].position;
        const float toThreat = Flat(p, threat);
        if (toThreat < 6.0f || toThreat < threatDist - 6.0f) continue;  // not into the guns
        ++tested;
        if (!HiddenFrom(threat, p, kCrouchHead)) continue;
        // A short run the threat cannot watch beats a long one across its view; a spot that hides
        // it standing too is better still.
        const float run = Flat(here, p);
        int exposed = 0;
        for (float t : {0.35f, 0.7f})
            if (!HiddenFrom(threat, Vector3::Lerp(here, p, t), 1.2f)) ++exposed;
        float score = -run - 4.0f * static_cast<float>(exposed) * std::min(1.0f, run / 4.0f);
        if (HiddenFrom(threat, p, kStandHead)) score += 1.5f;
        if (score > bestScore) {
            bestScore = score;
            spot = p;
            found = true;
        }
    }
    return found;
}

bool Autopilot::WalkTo(InputState& in, const ViewCamera& cam, Vector3 goal, float closeTo) {
    const Vector3 feet = Feet(cam);
    if (Flat(feet, goal) < closeTo) {
        in.moveX = in.moveY = 0;
        return true;
    }
    if (path_.empty() || clock_ >= repath_ || Flat(goal, pathGoal_) > 1.0f) {
        pathGoal_ = goal;
        repath_ = clock_ + 0.75f;
        pathAt_ = 0;
        NavMesh* nav = world_.TryGetSystem<NavMesh>();
        if (!nav || !nav->Ready() || !nav->CalculatePath(feet, goal, path_) || path_.empty()) path_.assign(1, goal);
    }
    while (pathAt_ + 1 < path_.size() && Flat(feet, path_[pathAt_]) < 0.5f) ++pathAt_;
    const bool last = pathAt_ + 1 == path_.size();
    // The walk's end is the goal put on the ground one can stand on: near enough is there.
    if (last && Flat(feet, path_.back()) < closeTo) {
        in.moveX = in.moveY = 0;
        return true;
    }
    // A kit or a gun it does not want now is stepped round, not walked over and wasted: the gun
    // would take the place of the one in hand.
    Vector3 step = path_[pathAt_];
    for (PickupKind k : {kHealthKit, kGun}) {
        const KnownPickup& p = pickups_[k];
        if (!p.known || Flat(p.at, goal) < 1.0f || Flat(feet, p.at) > 2.2f) continue;
        Vector3 ahead = step - feet, off = p.at - feet;
        ahead.y = off.y = 0;
        if (Vector3::Dot(ahead, off) <= 0) continue;  // behind it already
        Vector3 side{ahead.z, 0, -ahead.x};
        if (Vector3::Dot(side, off) > 0) side = side * -1.0f;
        step = feet + ahead.normalized() + side.normalized() * 1.5f;
    }
    Move(in, cam, step, last ? closeTo : 0.05f);
    return false;
}

void Autopilot::LookForPickups(const ViewCamera& cam) {
    if (clock_ < pickupLook_) return;
    pickupLook_ = clock_ + 0.25f;  // a glance now and then, not a stare
    const View view(cam);
    const Vector3 feet = Feet(cam);
    auto inSight = [&](Vector3 at) {
        const Vector3 p = at + Vector3::up() * 0.4f;
        const Vector3 d = p - view.eye;
        const float dist = d.magnitude();
        if (dist > kPickupSeen || !view.Shows(p)) return false;
        return dist < 0.5f ||
               !Physics::Raycast(world_, view.eye, d / dist, dist - 0.3f, kSolidMask, QueryTriggerInteraction::Ignore);
    };
    for (KnownPickup& p : pickups_) {
        if (GameObject* o = world_.FindRemembered(p.name)) {
            const Vector3 at = o->transform().position();
            if (inSight(at)) {
                p.at = at;
                p.known = true;
            }
        } else if (p.known && (Flat(feet, p.at) < 1.5f || inSight(p.at))) {
            p.known = false;  // taken (by itself or not): seen to be gone
        }
    }
}

void Autopilot::ChooseMove(InputState& in, const ViewCamera& cam, float dt, bool empty, bool dry, int left, int rounds) {
    LookForPickups(cam);
    const Vector3 feet = Feet(cam);
    const float health = lastHealth_;
    const bool threatNear = clock_ - threatTime_ < 6.0f;

    // Cover: to reload with a threat about, or after a burst that hurts. Behind something that
    // stands between the threat and its head, not just down where it stood.
    const bool wantCover = threatNear && ((empty && !dry) || duckFor_ > 0);
    if (wantCover && !inCover_) {
        inCover_ = true;
        moveNote_ = nullptr;
        coverHeld_ = 0;
        coverLook_ = clock_ + 1.0f;
        coverSpot_ = feet;  // already hidden, or nothing near: down where it is
        if (!HiddenFrom(threatAt_, feet, kCrouchHead) && FindCover(feet, threatAt_, coverSpot_))
            Note(empty ? "ran to cover to reload" : "ran to cover");
        else
            Note(empty ? "ducked to reload" : "ducked");
    }
    if (inCover_) {
        if (clock_ >= coverLook_) {
            // The threat moved round it: a spot that no longer hides is left for one that does.
            coverLook_ = clock_ + 1.0f;
            Vector3 better;
            if (!HiddenFrom(threatAt_, coverSpot_, kCrouchHead) && FindCover(feet, threatAt_, better)) coverSpot_ = better;
        }
        if (WalkTo(in, cam, coverSpot_, 0.4f)) {
            if (coverHeld_ == 0) Note(empty ? "reloading behind cover" : "down behind cover");
            coverHeld_ += dt;
        }
        // Up again once reloaded and the shooting has let up, after a moment down.
        if (!threatNear || (!wantCover && coverHeld_ > 0.5f)) inCover_ = false;
        if (inCover_) return;
    }

    // A kit when hurt, a gun lying about when the gun in hand runs low: if it saw one and it is
    // not far. (Empty hands as a level opens are no reason to trade the gun it chose.)
    const KnownPickup& kit = pickups_[kHealthKit];
    if (health < kHurtForKit && kit.known && Flat(feet, kit.at) < 35.0f) {
        MoveNote("going for the health kit");
        WalkTo(in, cam, kit.at, 0.2f);
        return;
    }
    const KnownPickup& gun = pickups_[kGun];
    if (rounds >= 0 && rounds < kLowRounds && gun.known && Flat(feet, gun.at) < 35.0f) {
        MoveNote("going for the gun lying there");
        WalkTo(in, cam, gun.at, 0.2f);
        return;
    }
    // The last few left: leave the crate and go and get them, as a player who smells the win does.
    const bool pushing = left > 0 && left <= 2 && haveEnemyAt_;
    if (pushing) {
        MoveNote("going after the last enemies");
        WalkTo(in, cam, lastEnemyAt_, 9.0f);
        return;
    }
    // In a lull: the crate of guns, a spare injection.
    const bool lull = unseenFor_ > 4.0f && !threatNear && hurtLately_ <= 0;
    for (PickupKind k : {kDrop, kInjection}) {
        const KnownPickup& p = pickups_[k];
        if (lull && p.known && Flat(feet, p.at) < 30.0f) {
            MoveNote(k == kDrop ? "going for the air drop" : "going for the injection");
            WalkTo(in, cam, p.at, 0.2f);
            return;
        }
    }
    // After a long quiet spell with enemies still to find, go looking: towards what it last heard,
    // else over the ground it has not walked yet.
    const bool lost = left > 0 && (unseenFor_ > 25.0f || (left <= 2 && unseenFor_ > 8.0f));
    searching_ = false;
    if (lost) {
        if (threatNear) {
            MoveNote("going where the shots came from");
            WalkTo(in, cam, threatAt_, 8.0f);
            searching_ = true;
            searchTo_ = threatAt_;
            return;
        }
        if (NextSearchPoint(cam, searchTo_)) {
            MoveNote("searching for the last enemies");
            WalkTo(in, cam, searchTo_, 1.0f);
            searching_ = true;
            return;
        }
    }
    MoveNote("holding its crate");
    WalkTo(in, cam, kCover[cover_], 0.6f);
}

void Autopilot::MoveNote(const char* what) {
    // Said as the plan changes, so that a moment's action (a throw, an injection) stays readable.
    if (what == moveNote_) return;
    moveNote_ = what;
    Note(what);
}

bool Autopilot::NextSearchPoint(const ViewCamera& cam, Vector3& to) {
    const Vector3 feet = Feet(cam);
    if (!searchMade_) {
        searchMade_ = true;
        NavMesh* nav = world_.TryGetSystem<NavMesh>();
        if (!nav || !nav->Ready()) return false;
        // Every story field, free mode's and the arena lie within 50 m of the middle.
        for (float x = -45.0f; x <= 45.0f; x += 10.0f)
            for (float z = -45.0f; z <= 45.0f; z += 10.0f) {
                Vector3 p;
                if (nav->SamplePosition({x, 0, z}, 4.0f, p)) searchPoints_.push_back(p);
            }
        searched_.assign(searchPoints_.size(), 0);
    }
    if (searchPoints_.empty()) return false;
    // Ground in plain view near enough to make out a man is looked over: a few points a frame.
    const View view(cam);
    for (int n = 0; n < 8; ++n) {
        searchLook_ = (searchLook_ + 1) % searchPoints_.size();
        const Vector3 p = searchPoints_[searchLook_] + Vector3::up() * 1.2f;
        const Vector3 d = p - view.eye;
        const float dist = d.magnitude();
        if (searched_[searchLook_] || dist > 25.0f || !view.Shows(p)) continue;
        if (!Physics::Raycast(world_, view.eye, d / dist, dist, kSolidMask, QueryTriggerInteraction::Ignore))
            searched_[searchLook_] = 1;
    }
    int best = -1;
    for (int pass = 0; pass < 2 && best < 0; ++pass) {
        float nearest = 1e9f;
        for (size_t i = 0; i < searchPoints_.size(); ++i) {
            if (Flat(feet, searchPoints_[i]) < 6.0f) searched_[i] = 1;  // walked past: seen round there
            if (searched_[i]) continue;
            const float d = Flat(feet, searchPoints_[i]);
            if (d < nearest) nearest = d, best = static_cast<int>(i);
        }
        if (best < 0) searched_.assign(searchPoints_.size(), 0);  // all walked: start again
    }
    if (best < 0) return false;
    to = searchPoints_[static_cast<size_t>(best)];
    return true;
}

}  // namespace ft::app
