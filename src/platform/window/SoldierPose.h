// A soldier's skeleton and the pose the game's state gives it: 20 bones, one for every humanoid
// (hips, two spine bones, neck, head, shoulders, arms, forearms, hands, thighs, shins, feet and a
// weapon bone in the right hand). The legs reach planted feet, so they do not slide on the
// ground; the arms hold the gun; clips (idle, walk, run, strafe, crouch, aim, fire, reload, throw,
// hit reactions, the dance) are blended by the animator's values. At death the pose goes limp
// into a ragdoll of its own that falls from the last pose and comes to rest. No GL here: tests
// step it as the window does.
#pragma once
#include <array>

#include "platform/engine/Math.h"

namespace ft::window {

enum Bone : int {
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kShoulderL,
    kArmL,
    kForearmL,
    kHandL,
    kShoulderR,
    kArmR,
    kForearmR,
    kHandR,
    kThighL,
    kShinL,
    kFootL,
    kThighR,
    kShinR,
    kFootR,
    kWeapon,
    kBoneCount
};

// Each bone's parent (its own index for the hips).
int BoneParent(int bone);
// The bone's name in the figures' model files ("hips", "arm_l", "weapon"); "" out of range.
const char* BoneName(int bone);

// Where a hit landed, for its reaction: the head snaps back, a leg buckles, a shoulder hit
// twists the body, a hit in the body folds it away from the shot.
enum class HitZone : int { Body, Head, ShoulderL, ShoulderR, LegL, LegR };

// What the game says of the soldier this frame.
struct PoseInput {
    Vector3 position;  // the feet's point on the ground
    float yaw = 0;  // degrees; 0 faces +Z
    float dt = 1.0f / 60.0f;
    float height = 1.8f;  // scales the skeleton
    bool crouch = false;
    bool fire = false;
    bool reload = false;
    bool throwing = false;  // a throw began this frame
    bool hit = false;  // hurt this frame
    Vector3 hitFrom;  // the way the hurt came (world), for the flinch
    HitZone hitZone = HitZone::Body;
    bool dead = false;
    bool dancing = false;
    float groundY = 0;  // where a ragdoll comes to rest
};

class SoldierPose {
public:
    void Step(const PoseInput& in);
    // Where each bone starts (its joint) and how it is turned, in the world.
    const std::array<Vector3, kBoneCount>& joints() const { return joint_; }
    Vector3 BoneEnd(int bone) const;  // the far end: the first child's joint, or along the bone
    const std::array<Quaternion, kBoneCount>& rotations() const { return rot_; }
    bool ragdoll() const { return ragdoll_; }
    bool resting() const { return ragdoll_ && restFrames_ > 30; }
    // Foot on the ground this frame (the left, the right), and the gait's phase 0..1.
    bool planted(int side) const { return plantedSide_[side]; }
    // The hit reaction under way (Body when none), and how far into it 0..1 (-1: none).
    HitZone reacting() const { return hitT_ >= 0 ? hitZone_ : HitZone::Body; }
    float phase() const { return phase_; }

private:
    void Animate(const PoseInput& in);
    void StartRagdoll();
    void StepRagdoll(const PoseInput& in);
    std::array<Vector3, kBoneCount> joint_{};
    std::array<Vector3, kBoneCount> prevJoint_{};  // last frame's, for the ragdoll's start velocity
    std::array<Quaternion, kBoneCount> rot_{};
    // Gait.
    bool started_ = false;
    Vector3 lastPos_;
    Vector3 velocity_;
    float phase_ = 0;
    float time_ = 0;
    std::array<Vector3, 2> foot_{};  // where each foot is (planted or in flight)
    std::array<Vector3, 2> liftFrom_{};
    std::array<bool, 2> plantedSide_{true, true};
    float crouch_ = 0, aim_ = 1, moveBlend_ = 0;
    float fireKick_ = 0, reloadT_ = -1, throwT_ = -1, hitT_ = -1;
    Vector3 hitDir_;
    HitZone hitZone_ = HitZone::Body;
    // Ragdoll: a point per joint and the hand's end, kept at bone length.
    bool ragdoll_ = false;
    std::array<Vector3, kBoneCount + 1> point_{}, prevPoint_{};
    std::array<float, kBoneCount> length_{};
    struct Brace {
        int a, b;
        float len;
    };
    std::array<Brace, 6> braces_{};  // across the trunk, as it was at the death
    int restFrames_ = 0;
};

}  // namespace ft::window
