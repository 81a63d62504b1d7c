/*
 * Turns posed skeletons into one skinning matrix per joint and draws the meshes with OpenGL.
 * Humanoids take world joints and rotations from a SoldierPose, while animals are posed here by
 * walking the model's own parent list; both paths end by multiplying with the joint's inverse bind
 * matrix. Get loads and uploads a model once, and Add copies a figure's matrices into a queue.
 * Flush and DrawDepth both read that queue without emptying it, so Clear has to come before the
 * next frame's figures. Init must have succeeded before either of them draws.
 */
#include "platform/window/Skinning.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/window/Assets.h"
#include "platform/window/Gl.h"
#include "platform/window/SoldierPose.h"

namespace ft::window {

namespace {

// The attribute locations follow the order of the sizes table in Get, and the length of uBones
// must stay equal to kMostSkinJoints. The weights are used as given, not normalised here. Using
// mat3(s) for normals is right for rotation and even scale only; the lit fragment shaders restore
// the length.
const char* kSkinVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 aColor;
layout(location=3) in vec2 aJoints;
layout(location=4) in vec2 aWeights;
uniform mat4 uBones[24];
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  // Two bones a vertex (the loader keeps the two that weigh most): a branch would cost the
  // software renderer both of its sides.
  mat4 s = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y;
  vec4 w = s * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(s) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * w;
})";

// Lit by the frame's light, as the world's props are.
const char* kFramedFsBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform float uHitFlash;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = mix(vColor.rgb, vec3(0.9, 0.8, 0.75), uHitFlash);
  vec3 c = ShadeLit(albedo, n, vWorld, 0.85, 0.0) + albedo * uHitFlash * 1.5;
  oColor = vec4(ToDisplay(ApplyFog(c, vWorld)), 1.0);
})";

// Without the frame's light (tools, the icons' renderer): a plain sun and a rim.
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform float uHitFlash;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 albedo = mix(pow(vColor.rgb, vec3(1.0 / 2.2)), vec3(1.0, 0.92, 0.88), uHitFlash);
  float diffuse = max(dot(n, uSun), 0.0) * 0.75 + abs(dot(n, uSun)) * 0.1;
  vec3 v = normalize(uEye - vWorld);
  float rim = pow(1.0 - abs(dot(n, v)), 3.0) * 0.25;
  oColor = vec4(albedo * (0.28 + 0.2 * (0.5 + 0.5 * n.y) + diffuse) + vec3(rim) * 0.5, 1.0);
})";

// No colour output: the depth target needs only the rasteriser's own depth.
const char* kDepthFs = R"(#version 330 core
void main() {})";

// The six planes of a view's frustum, to leave out the figures it cannot see.
struct Planes {
    // Each plane is a, b, c, d, with ax + by + cz + d at or above zero on the inner side.
    float p[6][4];
    explicit Planes(const Mat4& vp) {
        for (int i = 0; i < 6; ++i) {
            const float sign = i % 2 ? -1.0f : 1.0f;
            // The matrix is column-major, so this adds or subtracts row i / 2 and row 3. For i = 0
            // it gives w + x >= 0, for i = 1 it gives w - x >= 0, and i = 4 and 5 do the same for
            // z.
            for (int c = 0; c < 4; ++c) p[i][c] = vp.m[c * 4 + 3] + sign * vp.m[c * 4 + i / 2];
            const float len = std::sqrt(p[i][0] * p[i][0] + p[i][1] * p[i][1] + p[i][2] * p[i][2]);
            // With a unit normal the plane's value is a distance in world units, which Sees can
            // compare with a radius.
            for (float& v : p[i]) v /= len;
        }
    }
    // Errs towards drawing: a sphere just outside a corner of the frustum can still pass, but one
    // that reaches inside is never dropped.
    bool Sees(Vector3 c, float r) const {
        for (const auto& q : p)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
        return true;
    }
};

// A rigid frame's inverse: the rotation transposed, the origin taken back.
Mat4 RigidInverse(const Mat4& a) {
    // Holds only for rotation and translation; a scale in `a` would not be undone.
    Mat4 r;
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = a.m[row * 4 + c];
    // Reads the transposed rotation, so that has to be filled in first. With no rotation and an
    // origin of (2, 0, 0) it gives (-2, 0, 0).
    for (int row = 0; row < 3; ++row) r.m[12 + row] = -(r.m[row] * a.m[12] + r.m[4 + row] * a.m[13] + r.m[8 + row] * a.m[14]);
    r.m[3] = r.m[7] = r.m[11] = 0, r.m[15] = 1;
    return r;
}

Mat4 FromArray(const std::array<float, 16>& a) {
    Mat4 r;
    std::memcpy(r.m, a.data(), sizeof r.m);
    return r;
}

// A turn of `angle` radians about a unit axis, as a matrix.
Mat4 Turn(Vector3 axis, float angle) {
    // Rodrigues' formula written out by columns. A quarter turn about +x takes up to +z, so a bone
    // hanging down swings towards -z, which is backwards.
    const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const float x = axis.x, y = axis.y, z = axis.z;
    return Mat4::FromAxes({}, {t * x * x + c, t * x * y + s * z, t * x * z - s * y},
                          {t * x * y - s * z, t * y * y + c, t * y * z + s * x},
                          {t * x * z + s * y, t * y * z - s * x, t * z * z + c});
}

int BoneOf(const std::string& name, int guess) {
    // The caller passes the joint's own index as the guess, so a skin listed in skeleton order
    // matches at once and skips the search.
    if (guess < kBoneCount && name == BoneName(guess)) return guess;
    for (int b = 0; b < kBoneCount; ++b)
        if (name == BoneName(b)) return b;
    return kHips;
}

}  // namespace

void HumanoidSkinMatrices(const SkinData& skin, const SoldierPose& pose, float scale, std::vector<Mat4>& out) {
    const auto& j = pose.joints();
    const auto& r = pose.rotations();
    out.resize(skin.joints.size());
    for (size_t k = 0; k < skin.joints.size(); ++k) {
        const int b = BoneOf(skin.joints[k], static_cast<int>(k));
        const Quaternion q = r[static_cast<size_t>(b)];
        // The pose has already placed its joints for the figure's height, so only the axes take
        // the scale, not the origin.
        const Mat4 frame = Mat4::FromAxes(j[static_cast<size_t>(b)], (q * Vector3::right()) * scale,
                                          (q * Vector3::up()) * scale, (q * Vector3::forward()) * scale);
        // Right to left: the inverse bind takes a vertex into the joint's space, then the frame
        // carries it out to the world.
        out[k] = frame * FromArray(skin.inverseBind[k]);
    }
}

void AnimalSkinMatrices(const SkinData& skin, const AnimalPoseInput& in, std::vector<Mat4>& out) {
    const size_t n = skin.joints.size();
    out.resize(n);
    Vector3 fwd = in.forward;
    fwd.y = 0;
    // Animals stay upright: the heading is flattened, and one that is nearly vertical or zero
    // falls back to +z rather than being normalised.
    fwd = fwd.sqrMagnitude() > 1e-6f ? fwd.normalized() : Vector3::forward();
    const Vector3 up = Vector3::up(), right = Vector3::Cross(up, fwd);
    const float kPi = 3.14159265f, cycle = 2 * kPi * in.gait;
    // At full stride the swing peaks at 0.45 radians, about 26 degrees, at gait 0.25 and 0.75.
    const float swing = std::sin(cycle) * 0.45f * in.stride;
    // Highest at gait 0 and 0.5, when the legs pass under the body, and zero at full swing. Like
    // the other motions it is scaled by stride, so a standing animal does not move.
    const float bob = std::fabs(std::cos(cycle)) * 0.03f * in.stride;
    const Mat4 body = Mat4::FromAxes(in.position + up * bob, right, up, fwd);
    std::vector<Mat4> world(n), bind(n);
    // Recovers each joint's rest frame in model space, which needs the inverse bind matrices to be
    // rigid.
    for (size_t k = 0; k < n; ++k) bind[k] = RigidInverse(FromArray(skin.inverseBind[k]));
    // Joints come parent first from the generator; a parent later in the list is placed first.
    std::vector<char> done(n, 0);
    // A lambda cannot call itself by name, so it is handed itself as `self`.
    auto place = [&](auto&& self, size_t k, int depth) -> void {
        // The depth limit ends the recursion if the parent list loops.
        if (done[k] || depth > 32) return;
        const int p = skin.parents[k];
        const std::string& name = skin.joints[k];
        // The turn about the bone's own right, by what it is.
        float angle = 0;
        Vector3 axis = Vector3::right();
        if (name.rfind("leg_", 0) == 0 || name.rfind("shin_", 0) == 0) {
            // Diagonal pairs: front left with back right. A positive turn takes the hoof back.
            const bool front = name.size() > 4 && name[name.size() - 2] == 'f';
            // The last two letters of the name tell the leg: endings fl and br both give front ==
            // left and share +swing, while fr and bl take -swing.
            const bool left = name.back() == 'l';
            const float s = (front == left) ? swing : -swing;
            // The leg's angle is minus the sine of this phase, so the leg comes forward while the
            // cosine is positive. The shin folds just then, by up to 0.6 radians, with front and
            // back legs bending opposite ways.
            const float phase = (front == left) ? cycle : cycle + kPi;
            if (name[0] == 'l')
                angle = -s;
            else  // the knee folds as the leg comes forward
                angle = std::max(0.0f, std::cos(phase)) * 0.6f * in.stride * (front ? -1.0f : 1.0f);
        } else if (name == "neck") {
            // A nod at each step. Standing, an animal stands still: a view with nothing
            // happening in it stays the same picture.
            angle = 0.05f * std::sin(cycle * 2) * in.stride;
        } else if (name == "tail") {
            // The tail turns about its own forward axis and runs on time, not gait: one sweep
            // there and back takes about 2.1 seconds.
            axis = Vector3::forward();
            angle = 0.35f * std::sin(in.time * 3.0f) * in.stride;
        }
        const Mat4 turn = Turn(axis, angle);
        // A parent outside the list also makes the joint a root, placed straight from the body.
        if (p < 0 || static_cast<size_t>(p) >= n) {
            world[k] = body * bind[k] * turn;
        } else {
            // The parent's world matrix is read on the next line, so it must be finished first.
            self(self, static_cast<size_t>(p), depth + 1);
            // Inverse parent bind times own bind is the joint's rest offset from its parent. The
            // turn comes last, so it pivots at the joint's own origin. With no turns the chain
            // reduces to body * bind[k], and the final matrix to body alone.
            world[k] = world[static_cast<size_t>(p)] * (RigidInverse(bind[static_cast<size_t>(p)]) * bind[k]) * turn;
        }
        done[k] = 1;
    };
    for (size_t k = 0; k < n; ++k) place(place, k, 0);
    for (size_t k = 0; k < n; ++k) out[k] = world[k] * FromArray(skin.inverseBind[k]);
}

// Must be kept in step with the sum in kSkinVs. Weights of 0.75 and 0.25 on one bone left in place
// and one moved 4 along x land the vertex 1 along x.
Vector3 SkinnedPosition(const SkinVertex& v, const std::vector<Mat4>& m) {
    Vector3 p;
    for (int k = 0; k < 2; ++k) {
        const float w = v.weights[k];
        if (w <= 0) continue;
        const size_t j = static_cast<size_t>(v.joints[k]);
        // A joint with no matrix adds nothing, and the other weight is not raised to make up for
        // it.
        if (j >= m.size()) continue;
        const float* a = m[j].m;
        p = p + Vector3{a[0] * v.p[0] + a[4] * v.p[1] + a[8] * v.p[2] + a[12],
                        a[1] * v.p[0] + a[5] * v.p[1] + a[9] * v.p[2] + a[13],
                        a[2] * v.p[0] + a[6] * v.p[1] + a[10] * v.p[2] + a[14]} *
                    w;
    }
    return p;
}

// --- on the GPU ------------------------------------------------------------------------------

struct SkinnedFigures::Gpu {
    // Get hands out this member's address and Add looks a model up by it, so a record must not
    // move or be replaced while callers hold the pointer.
    SkinData data;
    GLuint vao = 0, vbo = 0, ebo = 0;
    // Indices, not triangles.
    GLsizei count = 0;
};

SkinnedFigures::SkinnedFigures() = default;
// Defined here because destroying the unique_ptr<Gpu> entries needs the complete Gpu type, which
// the header only declares.
SkinnedFigures::~SkinnedFigures() = default;

bool SkinnedFigures::Init(std::string& error) {
    lit_ = BuildProgram(kSkinVs, kLitFs, error);
    if (!lit_) return false;
    // GLSL wants #version first, and the lighting functions must be declared before the body that
    // calls them, so the source is joined in this order.
    const std::string framedFs = std::string("#version 330 core\n") + kLightingGlsl + kFramedFsBody;
    framed_ = BuildProgram(kSkinVs, framedFs.c_str(), error);
    if (!framed_) return false;
    depth_ = BuildProgram(kSkinVs, kDepthFs, error);
    if (!depth_) return false;
    litBones_ = glGetUniformLocation(lit_, "uBones");
    framedBones_ = glGetUniformLocation(framed_, "uBones");
    depthBones_ = glGetUniformLocation(depth_, "uBones");
    return true;
}

const SkinData* SkinnedFigures::Get(const std::string& name) {
    auto it = models_.find(name);
    // A null entry records a failed load, so the file is not read and logged again at each call.
    if (it != models_.end()) return it->second ? &it->second->data : nullptr;
    auto gpu = std::make_unique<Gpu>();
    std::string error;
    // A model with too many joints is refused here because its indices would run past the shader's
    // uBones.
    if (!LoadSkinData(AssetPath("models/" + name), gpu->data, error) ||
        gpu->data.joints.size() > static_cast<size_t>(kMostSkinJoints)) {
        log_.push_back(error.empty() ? name + ": more joints than a figure can have" : error);
        models_[name] = nullptr;
        return nullptr;
    }
    glGenVertexArrays(1, &gpu->vao);
    glBindVertexArray(gpu->vao);
    glGenBuffers(1, &gpu->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu->data.vertices.size() * sizeof(SkinVertex)),
                 gpu->data.vertices.data(), GL_STATIC_DRAW);
    // Floats per attribute, in the order of both SkinVertex and the shader's locations. They give
    // byte offsets 0, 12, 24, 40 and 48, so a change to the vertex layout must be made in all
    // three places.
    const int sizes[] = {3, 3, 4, 2, 2};
    size_t offset = 0;
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                              reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glGenBuffers(1, &gpu->ebo);
    // The vertex array records this binding, so it has to be made while gpu->vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu->data.indices.size() * sizeof(uint32_t)),
                 gpu->data.indices.data(), GL_STATIC_DRAW);
    gpu->count = static_cast<GLsizei>(gpu->data.indices.size());
    glBindVertexArray(0);
    // Moving the unique_ptr leaves the record where it is on the heap, so this pointer stays good
    // after the map takes ownership.
    const SkinData* out = &gpu->data;
    models_[name] = std::move(gpu);
    return out;
}

void SkinnedFigures::Add(const SkinData& model, const std::vector<Mat4>& matrices, float flash, Vector3 centre, float radius) {
    // The model's own record holds its GPU handles: find it by the data's address.
    const Gpu* gpu = nullptr;
    for (const auto& [name, g] : models_)
        if (g && &g->data == &model) gpu = g.get();
    // A model that did not come from this object's Get is left out without a log line.
    if (!gpu) return;
    // Entries are kept between frames, so a frame's figures reuse their matrices' storage.
    if (used_ == queue_.size()) queue_.emplace_back();
    Queued& q = queue_[used_++];
    // The matrices are copied, so the caller may reuse its vector for the next figure.
    q.gpu = gpu, q.m.assign(matrices.begin(), matrices.end()), q.flash = std::clamp(flash, 0.0f, 1.0f);
    q.centre = centre, q.radius = radius;
}

// Uniforms go to the program in use, so the caller must have made `program` current. The matrices
// are already column-major and need no transpose, and the count is capped at the shader's array.
void SkinnedFigures::Bind(unsigned program, const Queued& q) {
    glUniformMatrix4fv(program == depth_    ? depthBones_
                       : program == framed_ ? framedBones_
                                            : litBones_,
                       static_cast<GLsizei>(std::min(q.m.size(), static_cast<size_t>(kMostSkinJoints))), GL_FALSE,
                       q.m.empty() ? nullptr : q.m[0].m);
    glBindVertexArray(q.gpu->vao);
}

void SkinnedFigures::Flush(const CameraPose& cam, const FrameLighting* lighting) {
    // Reset before the early return, so an empty frame does not keep the last one's counts.
    draws = 0, triangles = 0;
    if (used_ == 0) return;
    const Mat4 vp = cam.proj * cam.view;
    const GLuint prog = lighting ? framed_ : lit_;
    glUseProgram(prog);
    if (lighting) {
        BindLighting(prog, *lighting);
    } else {
        // The shader takes a plain dot product with uSun, so it must have unit length.
        const Vector3 sun = Vector3{0.35f, 0.85f, 0.25f}.normalized();
        glUniform3f(glGetUniformLocation(prog, "uSun"), sun.x, sun.y, sun.z);
        glUniform3f(glGetUniformLocation(prog, "uEye"), cam.position.x, cam.position.y, cam.position.z);
    }
    glUniformMatrix4fv(glGetUniformLocation(prog, "uViewProj"), 1, GL_FALSE, vp.m);
    const GLint flash = glGetUniformLocation(prog, "uHitFlash");
    // The planes come from the same matrix the shader uses, so culling and drawing agree.
    const Planes view(vp);
    for (size_t i = 0; i < used_; ++i) {
        const Queued& q = queue_[i];
        if (!view.Sees(q.centre, q.radius)) continue;
        Bind(prog, q);
        glUniform1f(flash, q.flash);
        glDrawElements(GL_TRIANGLES, q.gpu->count, GL_UNSIGNED_INT, nullptr);
        ++draws;
        triangles += q.gpu->count / 3;
    }
    // Unbound so that later buffer setup elsewhere cannot alter the last figure's vertex array.
    glBindVertexArray(0);
}

// Draws into whatever target the caller has bound, and leaves the draw and triangle counts alone.
void SkinnedFigures::DrawDepth(const Mat4& viewProj) {
    if (used_ == 0) return;
    glUseProgram(depth_);
    glUniformMatrix4fv(glGetUniformLocation(depth_, "uViewProj"), 1, GL_FALSE, viewProj.m);
    // Culls by this view, not the camera's: a figure off screen can still cast a shadow into the
    // picture.
    const Planes view(viewProj);
    for (size_t i = 0; i < used_; ++i) {
        const Queued& q = queue_[i];
        if (!view.Sees(q.centre, q.radius)) continue;
        Bind(depth_, q);
        glDrawElements(GL_TRIANGLES, q.gpu->count, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

std::vector<std::string> SkinnedFigures::TakeLog() {
    std::vector<std::string> out;
    // The swap empties the log, so each line is handed out once.
    out.swap(log_);
    return out;
}

}  // namespace ft::window
