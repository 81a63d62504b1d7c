// Skinned figures: the soldiers, the villager and the animals are skinned meshes made by the
// asset generator (assets/models/*.glb), posed on the CPU (a matrix a bone) and skinned on the
// GPU, one draw a figure. The matrix maths has no GL, so tests check where a posed mesh lands.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/Lighting.h"
#include "platform/window/Model.h"
#include "platform/window/Parts.h"

namespace ft::window {

class SoldierPose;

inline constexpr int kMostSkinJoints = 24;  // the skinning shader's bone array

// Each joint's skinning matrix for a humanoid posed by `pose` (joints named as the skeleton's
// bones; SoldierPose's BoneName): the bone's frame in the world, scaled by `scale` (the figure's
// height over 1.8 m), times the joint's inverse bind matrix. A joint named for no bone follows
// the hips.
void HumanoidSkinMatrices(const SkinData& skin, const SoldierPose& pose, float scale, std::vector<Mat4>& out);

// An animal's pose: where it stands and faces, how far through its stride, how it is hurt.
struct AnimalPoseInput {
    Vector3 position, forward{0, 0, 1};
    float gait = 0;  // 0..1, a stride a cycle
    float stride = 0;  // 0 standing .. 1 full swing
    float time = 0;  // for the tail, swishing as it walks
};
// Forward kinematics from the bind pose: the body placed, the legs swung in diagonal pairs,
// the knees bent on the swing, the head nodding and the tail swishing as it goes.
void AnimalSkinMatrices(const SkinData& skin, const AnimalPoseInput& in, std::vector<Mat4>& out);

// Where a bind-pose vertex lands under the matrices (what the shader does), for tests.
Vector3 SkinnedPosition(const SkinVertex& v, const std::vector<Mat4>& matrices);

class SkinnedFigures {
public:
    SkinnedFigures();
    ~SkinnedFigures();
    bool Init(std::string& error);
    // `name` under assets/models ("soldier_swat.glb"), read and uploaded on first use; null when
    // it cannot be read (one log line, then the caller's stand-in).
    const SkinData* Get(const std::string& name);
    // Queues a figure: its model, its joints' matrices, a flash towards white (0..1), and a
    // sphere round it in the world (to leave it out of views that cannot see it).
    void Add(const SkinData& model, const std::vector<Mat4>& matrices, float flash, Vector3 centre, float radius);
    // Draws every queued figure lit by the frame's light (null: a plain sun), one draw each.
    void Flush(const CameraPose& cam, const FrameLighting* lighting);
    // The queued figures again into a depth-only target (the sun's shadow map) with `viewProj`.
    void DrawDepth(const Mat4& viewProj);
    void Clear() { used_ = 0; }
    int queued() const { return static_cast<int>(used_); }
    std::vector<std::string> TakeLog();
    int draws = 0, triangles = 0;  // by the last Flush

private:
    struct Gpu;
    struct Queued {
        const Gpu* gpu = nullptr;
        std::vector<Mat4> m;
        float flash = 0;
        Vector3 centre;
        float radius = 0;
    };
    void Bind(unsigned program, const Queued& q);
    std::map<std::string, std::unique_ptr<Gpu>> models_;
    std::vector<Queued> queue_;
    size_t used_ = 0;
    std::vector<std::string> log_;
    unsigned lit_ = 0, framed_ = 0, depth_ = 0;
    int litBones_ = -1, framedBones_ = -1, depthBones_ = -1;
};

}  // namespace ft::window
