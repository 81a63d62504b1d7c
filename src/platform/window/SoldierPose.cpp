#include "platform/window/SoldierPose.h"

#include <algorithm>
#include <cmath>

namespace ft::window {

namespace {

constexpr float kPi = 3.14159265f;

const int kParent[kBoneCount] = {kHips,      kHips, kSpine,    kChest, kNeck,   kChest, kShoulderL, kArmL,   kForearmL, kChest,
                                 kShoulderR, kArmR, kForearmR, kHips,  kThighL, kShinL, kHips,      kThighR, kShinR,    kHandR};

float Smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Approach(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

// Two bones from `root` reaching for `target`, the middle joint bending towards `hint`.
// Returns the middle joint; `end` gets where the chain's end lands (the target when in reach).
Vector3 Reach(Vector3 root, Vector3 target, float a, float b, Vector3 hint, Vector3& end) {
    Vector3 d = target - root;
    float len = d.magnitude();
    const float most = (a + b) * 0.999f, least = std::fabs(a - b) + 1e-3f;
    Vector3 dir = len > 1e-5f ? d * (1.0f / len) : Vector3{0, -1, 0};
    len = std::clamp(len, least, most);
    end = root + dir * len;
    // Law of cosines: how far along the line the middle joint projects, and how far off it.
    const float along = (a * a - b * b + len * len) / (2 * len);
    const float off = std::sqrt(std::max(0.0f, a * a - along * along));
    Vector3 bend = hint - dir * Vector3::Dot(hint, dir);
    bend = bend.sqrMagnitude() > 1e-8f ? bend.normalized() : Vector3::Cross(dir, Vector3::right()).normalized();
    return root + dir * along + bend * off;
}

}  // namespace

const char* BoneName(int bone) {
    static const char* const kNames[kBoneCount] = {
        "hips",  "spine",     "chest",  "neck",    "head",   "shoulder_l", "arm_l",   "forearm_l", "hand_l", "shoulder_r",
        "arm_r", "forearm_r", "hand_r", "thigh_l", "shin_l", "foot_l",     "thigh_r", "shin_r",    "foot_r", "weapon"};
    return bone >= 0 && bone < kBoneCount ? kNames[bone] : "";
}

int BoneParent(int bone) { return bone >= 0 && bone < kBoneCount ? kParent[bone] : kHips; }

Vector3 SoldierPose::BoneEnd(int bone) const {
    switch (bone) {
        case kHips: return joint_[kSpine];
        case kSpine: return joint_[kChest];
        case kChest: return joint_[kNeck];
        case kNeck: return joint_[kHead];
        case kHead: return ragdoll_ ? point_[kBoneCount] : joint_[kHead] + (rot_[kHead] * Vector3::up()) * 0.24f;
        case kShoulderL: return joint_[kArmL];
        case kArmL: return joint_[kForearmL];
        case kForearmL: return joint_[kHandL];
        case kShoulderR: return joint_[kArmR];
        case kArmR: return joint_[kForearmR];
        case kForearmR: return joint_[kHandR];
        case kThighL: return joint_[kShinL];
        case kShinL: return joint_[kFootL];
        case kThighR: return joint_[kShinR];
        case kShinR: return joint_[kFootR];
        default: {
            // Hands, feet and the weapon run on along their own direction.
            const float len = bone == kWeapon ? 0.6f : bone == kFootL || bone == kFootR ? 0.17f : 0.09f;
            return joint_[bone] + (rot_[bone] * Vector3::up()) * len;
        }
    }
}

void SoldierPose::Step(const PoseInput& in) {
    if (in.dead && !ragdoll_ && started_) StartRagdoll();
    if (!in.dead && ragdoll_) ragdoll_ = false, started_ = false;  // back from the dead: a fresh soldier
    prevJoint_ = joint_;
    if (ragdoll_)
        StepRagdoll(in);
    else
        Animate(in);
}

void SoldierPose::Animate(const PoseInput& in) {
    const float s = in.height / 1.8f;
    const float dt = std::clamp(in.dt, 0.0f, 0.1f);
    const float yawRad = in.yaw * kPi / 180.0f;
    const Vector3 fwd{std::sin(yawRad), 0, std::cos(yawRad)}, right{std::cos(yawRad), 0, -std::sin(yawRad)}, up = Vector3::up();
    const float side[2] = {-1.0f, 1.0f};
    auto restFoot = [&](int i) { return in.position + right * (side[i] * 0.12f * s) + fwd * (i == 0 ? 0.05f : -0.03f) * s; };

    // A first sight, or a jump too far for a step (a respawn): stand where it is.
    if (!started_ || (in.position - lastPos_).magnitude() > 2.0f) {
        started_ = true;
        lastPos_ = in.position;
        velocity_ = {};
        for (int i = 0; i < 2; ++i) foot_[i] = liftFrom_[i] = restFoot(i), plantedSide_[i] = true;
        phase_ = 0;
    }
    Vector3 v = dt > 0 ? (in.position - lastPos_) * (1.0f / dt) : Vector3{};
    v.y = 0;
    lastPos_ = in.position;
    velocity_ = velocity_ + (v - velocity_) * (1.0f - std::exp(-12.0f * dt));
    const float speed = velocity_.magnitude();
    const Vector3 moveDir = speed > 1e-3f ? velocity_ * (1.0f / speed) : fwd;
    time_ += dt;
    crouch_ = Approach(crouch_, in.crouch ? 1.0f : 0.0f, 8.0f, dt);
    moveBlend_ = Approach(moveBlend_, std::clamp(speed / 1.5f, 0.0f, 1.0f), 8.0f, dt);
    const float running = std::clamp((speed - 2.5f) / 2.0f, 0.0f, 1.0f);

    // The gait: each foot stays where it touched down for half the cycle and swings to the next
    // footfall for the other half, the cycle paced by the ground covered.
    const float stride = std::min((0.34f + 0.12f * speed) * s * (1.0f - 0.25f * crouch_), 1.0f * s);
    const bool walking = speed > 0.2f && !in.dancing;
    if (walking) phase_ = std::fmod(phase_ + speed * dt / (2.0f * stride), 1.0f);
    for (int i = 0; i < 2; ++i) {
        if (walking) {
            const float p = std::fmod(phase_ + 0.5f * static_cast<float>(i), 1.0f);
            const bool stance = p < 0.5f;
            if (stance && !plantedSide_[i]) {
                // Touch down where the swing was going.
                plantedSide_[i] = true;
                foot_[i].y = in.position.y;
            } else if (!stance) {
                if (plantedSide_[i]) liftFrom_[i] = foot_[i];
                plantedSide_[i] = false;
                const float u = (p - 0.5f) / 0.5f;
                // The next footfall: half a stride ahead of the hip by the time it lands.
                const float remaining = (1.0f - u) * 0.5f * stride;
                Vector3 target = restFoot(i) + moveDir * (0.5f * stride + remaining);
                Vector3 at = liftFrom_[i] + (target - liftFrom_[i]) * Smooth01(u);
                at.y = in.position.y + std::sin(u * kPi) * (0.1f + 0.08f * running) * s;
                foot_[i] = at;
            }
        } else {
            // Standing: a foot left far behind steps back under the body.
            Vector3 rest = restFoot(i);
            if (!plantedSide_[i] || (foot_[i] - rest).magnitude() > 0.3f * s) {
                plantedSide_[i] = false;
                foot_[i] = foot_[i] + (rest - foot_[i]) * (1.0f - std::exp(-14.0f * dt));
                foot_[i].y = in.position.y + std::min(0.06f * s, (foot_[i] - rest).magnitude() * 0.3f);
                if ((foot_[i] - rest).magnitude() < 0.02f * s) foot_[i] = rest, plantedSide_[i] = true;
            }
        }
    }

    // Timed moves.
    if (in.throwing) throwT_ = 0;
    if (throwT_ >= 0 && (throwT_ += dt) > 0.9f) throwT_ = -1;
    if (in.hit) {
        hitT_ = 0, hitZone_ = in.hitZone;
        hitDir_ = in.hitFrom.sqrMagnitude() > 1e-6f ? in.hitFrom.normalized() : fwd * -1.0f;
    }
    // A leg hit takes longer to shake off than a flinch.
    const float hitLength = hitZone_ == HitZone::LegL || hitZone_ == HitZone::LegR ? 0.6f : 0.35f;
    if (hitT_ >= 0 && (hitT_ += dt) > hitLength) hitT_ = -1;
    // The reaction: quick to its peak, slower back.
    float react = 0;
    if (hitT_ >= 0) {
        const float u = hitT_ / hitLength;
        react = u < 0.25f ? Smooth01(u / 0.25f) : 1.0f - Smooth01((u - 0.25f) / 0.75f);
    }
    const HitZone zone = hitT_ >= 0 ? hitZone_ : HitZone::Body;
    const bool headHit = zone == HitZone::Head, bodyHit = zone == HitZone::Body;
    const int legHit = zone == HitZone::LegL ? 0 : zone == HitZone::LegR ? 1 : -1;
    const float twist = zone == HitZone::ShoulderR ? react : zone == HitZone::ShoulderL ? -react : 0.0f;
    // The shot's way across the body (no vertical part): what pushes.
    Vector3 push = hitDir_ - up * Vector3::Dot(hitDir_, up);
    push = push.sqrMagnitude() > 1e-6f ? push.normalized() : fwd * -1.0f;
    if (in.reload && reloadT_ < 0) reloadT_ = 0;
    if (reloadT_ >= 0) reloadT_ = in.reload ? std::fmod(reloadT_ + dt, 1.5f) : -1;
    fireKick_ = in.fire ? 0.5f + 0.5f * std::sin(time_ * 2 * kPi * 8.0f) : Approach(fireKick_, 0.0f, 20.0f, dt);

    // The body: hips lowered by the crouch and the step, leaning into the run, flinching from a hit.
    const float bob = walking ? std::fabs(std::cos(phase_ * 2 * kPi)) * (0.025f + 0.03f * running) * s : 0.0f;
    const float dance = in.dancing ? 1.0f : 0.0f;
    const float sway = dance * std::sin(time_ * 2 * kPi * 1.0f);
    Vector3 hips = in.position + up * ((0.95f - 0.36f * crouch_) * s - bob + dance * 0.04f * std::sin(time_ * 4 * kPi) * s) +
                   right * (sway * 0.06f * s);
    if (legHit >= 0) {
        // The hit leg gives: the hips sink and drop towards it.
        hips = hips - up * (0.16f * react * s) + right * (side[legHit] * 0.05f * react * s);
    }
    // Never so high that a planted foot is out of the leg's reach: the hips drop instead.
    for (int i = 0; i < 2; ++i) {
        if (!plantedSide_[i]) continue;
        const Vector3 hip = hips + right * (side[i] * 0.1f * s) - up * (0.03f * s);
        const Vector3 ankle = foot_[i] + up * (0.08f * s);
        const float across = std::hypot(hip.x - ankle.x, hip.z - ankle.z), reach = (0.44f + 0.43f) * s * 0.995f;
        if (across < reach) hips.y = std::min(hips.y, ankle.y + std::sqrt(reach * reach - across * across) + 0.03f * s);
    }
    const float flinch = bodyHit ? react : headHit ? react * 0.3f : react * 0.4f;
    const float lean = 0.12f * moveBlend_ + 0.25f * running + 0.25f * crouch_;  // radians forward
    Vector3 spineDir = (up + moveDir * (lean * (walking ? 1.0f : 0.0f)) + fwd * (0.15f * crouch_) + push * (0.35f * flinch) +
                        right * (sway * 0.15f) + (legHit >= 0 ? right * (side[legHit] * 0.25f * react) : Vector3{}))
                           .normalized();
    Vector3 chest = hips + spineDir * (0.12f * s);
    Vector3 neck = chest + spineDir * (0.27f * s);
    // A head hit snaps the head back along the shot, the chin up.
    Vector3 headDir =
        (spineDir + push * (headHit ? 1.1f * react : 0.4f * flinch) + up * (headHit ? 0.2f * react : 0.0f)).normalized();
    Vector3 headBase = neck + headDir * (0.08f * s);
    joint_[kHips] = hips;
    joint_[kSpine] = hips + spineDir * (0.02f * s);
    joint_[kChest] = chest;
    joint_[kNeck] = neck;
    joint_[kHead] = headBase;
    // Shoulders turn with the gun: the right forward of the left when aiming.
    Vector3 shoulderR = neck - spineDir * (0.06f * s) + right * (0.19f * s) - fwd * (0.02f * s);
    Vector3 shoulderL = neck - spineDir * (0.06f * s) - right * (0.19f * s) + fwd * (0.04f * s);
    joint_[kShoulderL] = neck - spineDir * (0.05f * s) - right * (0.05f * s);
    joint_[kShoulderR] = neck - spineDir * (0.05f * s) + right * (0.05f * s);
    joint_[kArmL] = shoulderL;
    joint_[kArmR] = shoulderR;

    // A shoulder hit turns the upper body about the spine, the hit shoulder going back.
    const Quaternion turn = Quaternion::AngleAxis(twist * 35.0f, spineDir);
    auto turned = [&](Vector3 p) { return chest + turn * (p - chest); };
    if (twist != 0) {
        shoulderR = turned(shoulderR), shoulderL = turned(shoulderL);
        joint_[kArmL] = shoulderL, joint_[kArmR] = shoulderR;
        joint_[kShoulderL] = turned(joint_[kShoulderL]), joint_[kShoulderR] = turned(joint_[kShoulderR]);
    }
    // The hands: on the gun, shouldered and aimed ahead; lower at a run.
    const float port = running * 0.6f;
    Vector3 gunDir = (fwd + up * (-0.9f * port) + right * (-0.5f * port)).normalized();
    Vector3 grip =
        chest + fwd * (0.22f * s) + right * (0.15f * s) + up * ((0.12f - 0.18f * port) * s) - gunDir * (0.04f * fireKick_ * s);
    Vector3 support = grip + gunDir * (0.3f * s) - right * (0.06f * s) - up * (0.03f * s);
    if (reloadT_ >= 0) {
        // The magazine hand goes to the belt and back; the gun tips.
        const float r = std::sin(reloadT_ / 1.5f * kPi);
        gunDir = (gunDir - up * (0.5f * r) - right * (0.4f * r)).normalized();
        support = support + ((hips + fwd * (0.18f * s) - right * (0.12f * s)) - support) * r;
    }
    if (throwT_ >= 0) {
        // Wind up behind the head, then over and forward; the gun drops into the left hand's hold.
        const float t = throwT_ / 0.9f;
        Vector3 back = neck + up * (0.25f * s) - fwd * (0.25f * s) + right * (0.2f * s);
        Vector3 ahead = neck + up * (0.1f * s) + fwd * (0.55f * s) + right * (0.1f * s);
        grip = t < 0.5f ? grip + (back - grip) * Smooth01(t / 0.5f) : back + (ahead - back) * Smooth01((t - 0.5f) / 0.5f);
        support = chest + fwd * (0.2f * s) - right * (0.1f * s);
    }
    if (in.dancing) {
        const float a = std::sin(time_ * 2 * kPi * 1.0f);
        grip = neck + up * ((0.25f + 0.15f * a) * s) + right * (0.35f * s) + fwd * (0.1f * s);
        support = neck + up * ((0.25f - 0.15f * a) * s) - right * (0.35f * s) + fwd * (0.1f * s);
    }
    if (twist != 0) grip = turned(grip), support = turned(support), gunDir = turn * gunDir;
    Vector3 handR, handL;
    joint_[kForearmR] = Reach(shoulderR, grip, 0.28f * s, 0.26f * s, right * 1.0f - up * 0.6f, handR);
    joint_[kForearmL] = Reach(shoulderL, support, 0.28f * s, 0.26f * s, right * -1.0f - up * 0.6f, handL);
    joint_[kHandR] = handR;
    joint_[kHandL] = handL;
    joint_[kWeapon] = handR;

    // The legs reach the feet; knees bend forward.
    for (int i = 0; i < 2; ++i) {
        const int thigh = i == 0 ? kThighL : kThighR, shin = i == 0 ? kShinL : kShinR, foot = i == 0 ? kFootL : kFootR;
        Vector3 hip = hips + right * (side[i] * 0.1f * s) - up * (0.03f * s);
        Vector3 ankle = foot_[i] + up * (0.08f * s);
        Vector3 reached;
        joint_[thigh] = hip;
        joint_[shin] = Reach(hip, ankle, 0.44f * s, 0.43f * s, fwd + right * (side[i] * 0.15f), reached);
        joint_[foot] = reached;
    }

    // Each bone's turn: up along the bone, its right kept to the body's.
    auto frame = [&](int bone, Vector3 along, Vector3 sideHint) {
        Vector3 y = along.sqrMagnitude() > 1e-8f ? along.normalized() : up;
        Vector3 x = sideHint - y * Vector3::Dot(sideHint, y);
        x = x.sqrMagnitude() > 1e-6f ? x.normalized() : Vector3::Cross(y, fwd).normalized();
        Vector3 z = Vector3::Cross(x, y);
        rot_[bone] = Quaternion::LookRotation(z, y);
    };
    for (int b = 0; b < kBoneCount; ++b) {
        Vector3 along;
        switch (b) {
            case kHead: along = (headBase - neck).normalized(); break;
            case kHandL: along = handL - joint_[kForearmL]; break;
            case kHandR: along = handR - joint_[kForearmR]; break;
            case kFootL:
            case kFootR: along = fwd - up * 0.15f; break;
            case kWeapon: along = gunDir; break;
            default: along = BoneEnd(b) - joint_[b]; break;
        }
        frame(b, along, right);
    }
}

void SoldierPose::StartRagdoll() {
    const Vector3 headTop = BoneEnd(kHead);  // while still posed
    ragdoll_ = true;
    restFrames_ = 0;
    for (int b = 0; b < kBoneCount; ++b) {
        point_[b] = joint_[b];
        // Moving as it was: last frame's joints give each point its velocity.
        prevPoint_[b] = prevJoint_[b].sqrMagnitude() > 0 ? prevJoint_[b] : joint_[b];
    }
    point_[kBoneCount] = headTop;
    prevPoint_[kBoneCount] = point_[kBoneCount] - (joint_[kHead] - prevPoint_[kHead]);
    // A shove away from the hit that killed.
    for (int b : {kHead, kNeck, kChest}) prevPoint_[b] = prevPoint_[b] - hitDir_ * 0.03f;
    for (int b = 1; b < kBoneCount; ++b) length_[b] = (point_[b] - point_[BoneParent(b)]).magnitude();
    const int pairs[6][2] = {{kArmL, kArmR}, {kThighL, kThighR}, {kArmL, kHips},
                             {kArmR, kHips}, {kThighL, kChest},  {kThighR, kChest}};
    for (int k = 0; k < 6; ++k)
        braces_[k] = {pairs[k][0], pairs[k][1], (point_[pairs[k][0]] - point_[pairs[k][1]]).magnitude()};
}

void SoldierPose::StepRagdoll(const PoseInput& in) {
    const float dt = std::clamp(in.dt, 0.0f, 1.0f / 30.0f);
    if (dt <= 0 || resting()) return;  // at rest it stays put
    float moved = 0;
    const Vector3 gravity{0, -9.81f * dt * dt, 0};
    for (size_t k = 0; k < point_.size(); ++k) {
        Vector3 v = (point_[k] - prevPoint_[k]) * 0.985f;
        prevPoint_[k] = point_[k];
        point_[k] = point_[k] + v + gravity;
    }
    // Bones keep their length; a few braces keep the trunk from folding flat on itself.
    struct Link {
        int a, b;
        float len;
    };
    Link links[kBoneCount + 8];
    int n = 0;
    for (int b = 1; b < kBoneCount; ++b)
        if (b != kWeapon) links[n++] = {b, BoneParent(b), length_[b]};
    links[n++] = {kBoneCount, kHead, 0.24f};
    for (const Brace& b : braces_) links[n++] = {b.a, b.b, b.len};
    for (int iter = 0; iter < 10; ++iter) {
        for (int k = 0; k < n; ++k) {
            Vector3& pa = point_[links[k].a];
            Vector3& pb = point_[links[k].b];
            Vector3 d = pb - pa;
            const float len = d.magnitude();
            if (len < 1e-6f) continue;
            const Vector3 fix = d * ((len - links[k].len) / len * 0.5f);
            pa = pa + fix;
            pb = pb - fix;
        }
        for (size_t k = 0; k < point_.size(); ++k) {
            const float floor = in.groundY + 0.06f;
            if (point_[k].y < floor) {
                point_[k].y = floor;
                // Friction on the ground: what lies there stops sliding.
                prevPoint_[k].x = point_[k].x + (prevPoint_[k].x - point_[k].x) * 0.3f;
                prevPoint_[k].z = point_[k].z + (prevPoint_[k].z - point_[k].z) * 0.3f;
                prevPoint_[k].y = std::min(prevPoint_[k].y, floor);
            }
        }
    }
    for (size_t k = 0; k < point_.size(); ++k) moved = std::max(moved, (point_[k] - prevPoint_[k]).magnitude());
    restFrames_ = moved < 0.002f ? restFrames_ + 1 : 0;
    for (int b = 0; b < kBoneCount; ++b) joint_[b] = point_[b];
    joint_[kWeapon] = point_[kHandR];
    for (int b = 0; b < kBoneCount; ++b) {
        Vector3 along = b == kHead                    ? point_[kBoneCount] - point_[kHead]
                        : b == kHandL                 ? point_[kHandL] - point_[kForearmL]
                        : b == kHandR || b == kWeapon ? point_[kHandR] - point_[kForearmR]
                        : b == kFootL                 ? point_[kFootL] - point_[kShinL]
                        : b == kFootR                 ? point_[kFootR] - point_[kShinR]
                                                      : BoneEnd(b) - point_[b];
        if (along.sqrMagnitude() < 1e-8f) continue;
        Vector3 y = along.normalized();
        Vector3 x = point_[kArmR] - point_[kArmL];
        x = x - y * Vector3::Dot(x, y);
        if (x.sqrMagnitude() < 1e-6f) x = Vector3::Cross(y, Vector3::forward());
        x = x.normalized();
        rot_[b] = Quaternion::LookRotation(Vector3::Cross(x, y), y);
    }
}

}  // namespace ft::window
