/*
 * Queues 3D shapes, flat spots and 2D triangles on the CPU during a frame, then uploads and draws
 * them in a few batched calls. Box, Ball, Tube and Put append a matrix and colour to a mesh's
 * batch, which FlushSolids draws and empties; Puff, Glow and Mark fill lists that FlushSpots draws
 * with blending over the solids. FlushSolids also stores the camera that later Puff and Glow calls
 * use to face the viewer, so it belongs before them in a frame. Overlay works the same way in
 * window pixels. Both Init calls need a current GL context and must succeed before anything is
 * drawn.
 */
#include "platform/window/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/window/Assets.h"
#include "platform/window/Model.h"

namespace ft::window {

namespace {

// Locations 0, 1 and 7 advance per vertex and 2 to 6 per instance, matching the pointers set in
// Make. Normals go through mat3(m) without an inverse transpose: that holds for boxes with
// perpendicular axes and for shapes scaled evenly across their curved directions, and the fragment
// shaders normalize the length away.
const char* kLitVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 iM0;
layout(location=3) in vec4 iM1;
layout(location=4) in vec4 iM2;
layout(location=5) in vec4 iM3;
layout(location=6) in vec4 iColor;
layout(location=7) in vec4 aColor;  // a model's material colour; white on the unit shapes
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vAlbedo;  // the colour in linear light, for the frame's light: once a vertex, not a pixel
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(m) * aNormal;
  vColor = iColor * aColor;
  vAlbedo = pow(vColor.rgb, vec3(2.2));
  gl_Position = uViewProj * w;
})";

// Used when no frame lighting is set. A face turned straight at the sun gets 0.75 + 0.1 = 0.85 of
// diffuse and one turned straight away still gets 0.1, so the dark side keeps some shape. Fog
// never hides a solid completely: with the range 40 to 260, a point 150 away has fog 0.5 and is
// mixed 40% towards the fog colour. Glowing colours skip the light but not the fog.
const char* kLitFs = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uFog;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uSun), 0.0) * 0.75 + abs(dot(n, uSun)) * 0.1;
  float sky = 0.5 + 0.5 * n.y;
  // A rim of sky light keeps the silhouette readable against dark ground.
  vec3 v = normalize(uEye - vWorld);
  float rim = pow(1.0 - abs(dot(n, v)), 3.0) * 0.25;
  vec3 lit = vColor.rgb * (0.28 + 0.2 * sky + diffuse) + vec3(rim) * 0.5;
  if (vColor.a > 1.0) lit = vColor.rgb;
  float d = length(vWorld - uEye);
  float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  oColor = vec4(mix(lit, uFog, fog * 0.8), 1.0);
})";

// The same solids lit by the frame's light: albedo from the colour (given in display terms).
const char* kFramedFsBody = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vAlbedo;
out vec4 oColor;
void main() {
  if (vColor.a > 1.0) {  // glowing: unlit, full strength
    oColor = vec4(vColor.rgb, 1.0);
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 albedo = vAlbedo;
  // An alpha under 1 is metal (a model's material): glossier, tinted highlights.
  float metal = clamp((1.0 - vColor.a) * 2.0, 0.0, 1.0);
  vec3 c = ShadeLit(albedo, n, vWorld, mix(0.8, 0.35, metal), metal);
  oColor = vec4(ToDisplay(ApplyFog(c, vWorld)), 1.0);
})";

// The corners run from -0.5 to 0.5, so iRight and iUp are the spot's full width and height, not
// half of them.
const char* kSpotVs = R"(#version 330 core
layout(location=0) in vec2 aCorner;
layout(location=1) in vec3 iCenter;
layout(location=2) in vec3 iRight;
layout(location=3) in vec3 iUp;
layout(location=4) in vec4 iColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = iCenter + iRight * aCorner.x + iUp * aCorner.y;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
})";

// r is 0 at the centre, 1 at the middle of a quad's side and about 1.41 at its corners, so the
// corners are discarded and the quad shows as a disc. Halfway out, at r = 0.5, a soft spot has
// half its alpha while a hard one is still full; the hard one starts to fade at 0.6.
const char* kSpotFs = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
uniform float uHard;
out vec4 oColor;
void main() {
  float r = length(vCorner) * 2.0;
  // Soft puffs fade to their edge; marks are discs with a ragged soft rim.
  float soft = clamp(1.0 - r, 0.0, 1.0);
  soft = soft * soft * (3.0 - 2.0 * soft);
  float hard = 1.0 - smoothstep(0.6, 1.0, r);
  float a = mix(soft, hard, uHard);
  if (a <= 0.003) discard;
  oColor = vec4(vColor.rgb, vColor.a * a);
})";

// Maps pixels to clip space: in a window 1280 wide, x = 0 becomes -1, 640 becomes 0 and 1280
// becomes 1.
const char* kFlatVs = R"(#version 330 core
layout(location=0) in vec2 aPos;
layout(location=1) in vec4 aColor;
uniform vec2 uSize;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kFlatFs = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; })";

// One oversized triangle, (-1,-1), (3,-1), (-1,3), covers the whole screen without a vertex
// buffer. On the visible part vUv runs from -1 to 1 both ways.
const char* kVignetteVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p;
  gl_Position = vec4(p, 0.0, 1.0);
})";

// The tint starts at radius 1.15 - 0.6 * uAmount: 0.85 at half strength, 0.55 at full. Height
// counts for 0.8 of width, so a screen corner lies at about 1.28. The last factor fades the whole
// tint in and is already full at an amount of about 0.71.
const char* kVignetteFs = R"(#version 330 core
in vec2 vUv;
uniform float uAmount;
uniform vec4 uColor;
out vec4 oColor;
void main() {
  // Red closes in from the edges as health falls; the middle stays clear to aim through.
  float r = length(vUv * vec2(1.0, 0.8));
  float edge = smoothstep(1.15 - 0.6 * uAmount, 1.45, r);
  oColor = vec4(uColor.rgb, uColor.a * edge * clamp(uAmount * 1.4, 0.0, 1.0));
})";

// Returns 36 vertices of six floats, position then normal, the layout Make expects. Faces don't
// share vertices, because each needs its own flat normal.
std::vector<float> CubeData() {
    std::vector<float> v;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& f : n) {
        Vector3 nn{f[0], f[1], f[2]};
        // u must not be parallel to the normal or the cross product is zero, so the top and bottom
        // faces take X and the others Y.
        Vector3 u = std::fabs(nn.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 w = Vector3::Cross(nn, u);
        auto corner = [&](float a, float b) {
            Vector3 p = nn * 0.5f + u * (a * 0.5f) + w * (b * 0.5f);
            v.insert(v.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z});
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    return v;
}

// Splits the sphere into rings from pole to pole and seg slices around, two triangles a cell. The
// unit direction serves as the normal and half of it as the position, giving a diameter of 1. In
// the cells at the poles one of the two triangles collapses to no area, which draws nothing but
// still counts in the totals.
std::vector<float> BallData(int seg, int rings) {
    std::vector<float> v;
    const float pi = 3.14159265f;
    auto at = [&](float th, float ph) {
        Vector3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
        v.insert(v.end(), {n.x * 0.5f, n.y * 0.5f, n.z * 0.5f, n.x, n.y, n.z});
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            float t0 = pi * r / rings, t1 = pi * (r + 1) / rings;
            float p0 = 2 * pi * s / seg, p1 = 2 * pi * (s + 1) / seg;
            at(t0, p0), at(t1, p0), at(t1, p1);
            at(t0, p0), at(t1, p1), at(t0, p1);
        }
    return v;
}

// Unit diameter and height along Y, closed at both ends.
std::vector<float> TubeData(int seg) {
    std::vector<float> v;
    const float pi = 3.14159265f;
    // A segment adds two side triangles and one for each cap, 12 vertices, so 8 segments make 96.
    // The sides use radial normals that differ at the two edges, which makes the tube look round
    // under light.
    for (int s = 0; s < seg; ++s) {
        float a0 = 2 * pi * s / seg, a1 = 2 * pi * (s + 1) / seg;
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        auto put = [&](Vector3 n, float y) { v.insert(v.end(), {n.x * 0.5f, y, n.z * 0.5f, n.x, 0, n.z}); };
        put(n0, -0.5f), put(n1, -0.5f), put(n1, 0.5f);
        put(n0, -0.5f), put(n1, 0.5f), put(n0, 0.5f);
        // y * 2 turns the cap's height of -0.5 or 0.5 into its normal of -1 or 1. Both caps list
        // their points in the same order, so they wind opposite ways seen from outside: face
        // culling would drop one of them.
        for (float y : {-0.5f, 0.5f}) {
            v.insert(v.end(), {0, y, 0, 0, y * 2, 0});
            v.insert(v.end(), {n0.x * 0.5f, y, n0.z * 0.5f, 0, y * 2, 0});
            v.insert(v.end(), {n1.x * 0.5f, y, n1.z * 0.5f, 0, y * 2, 0});
        }
    }
    return v;
}

}  // namespace

// Writes the inverse of the camera's pose in column-major order, with right, up and minus forward
// as rows. This is a true inverse only while the three axes are unit length and perpendicular, so
// whoever tilts the pose must keep them so. With the camera at (0,0,5) looking along (0,0,-1),
// m[14] is -5 and the world origin lands 5 units ahead, on negative z. The projection is
// untouched.
void RebuildView(CameraPose& c) {
    Mat4 v;
    const Vector3 r = c.right, u = c.up, f = c.forward, p = c.position;
    v.m[0] = r.x, v.m[4] = r.y, v.m[8] = r.z, v.m[12] = -Vector3::Dot(r, p);
    v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z, v.m[13] = -Vector3::Dot(u, p);
    v.m[2] = -f.x, v.m[6] = -f.y, v.m[10] = -f.z, v.m[14] = Vector3::Dot(f, p);
    v.m[3] = 0, v.m[7] = 0, v.m[11] = 0, v.m[15] = 1;
    c.view = v;
}

// Takes six floats a vertex in data and either no colours or exactly four floats a vertex, in the
// same order. The instance buffer is created without contents; Draw fills it.
Shapes::Mesh Shapes::Make(const std::vector<float>& data, const std::vector<float>& colours) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    // One colour a vertex: the materials of a model in one draw.
    std::vector<float> rgba = colours;
    // White leaves the instance colour unchanged when the shader multiplies the two. The cube's
    // 216 floats are 36 vertices, so 144 colour floats.
    if (rgba.empty()) rgba.assign(data.size() / 6 * 4, 1.0f);
    glGenBuffers(1, &m.colours);
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so every buffer
    // here has to be bound before its own pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, m.colours);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rgba.size() * sizeof(float)), rgba.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    // An Instance is five vec4s: four matrix columns at locations 2 to 5, then the colour at
    // location 6, 64 bytes in. Changing the struct's layout means changing this loop and the
    // vertex shader together.
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
        glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
        // Step once an instance instead of once a vertex.
        glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
    }
    m.count = static_cast<GLsizei>(data.size() / 6);
    glBindVertexArray(0);
    return m;
}

bool Shapes::Init(std::string& error) {
    lit_ = BuildProgram(kLitVs, kLitFs, error);
    // kFramedFsBody has no version line and calls ShadeLit, ApplyFog and ToDisplay without
    // defining them, so it has to be built through BuildLitProgram and not BuildProgram.
    framed_ = BuildLitProgram(kLitVs, kFramedFsBody, "", error);
    if (framed_) framed4_ = BuildLitProgram(kLitVs, kFramedFsBody, "#define SHADOW_TAPS 4\n", error);
    // framed4_ stays 0 when framed_ failed too, so this one test covers both.
    if (!framed4_) return false;
    spot_ = BuildProgram(kSpotVs, kSpotFs, error);
    if (!lit_ || !spot_) return false;
    cube_ = Make(CubeData());
    // 10 by 6 cells make 120 triangles a ball; the knob's 6 by 4 make 48, for parts too small to
    // show the difference.
    ball_ = Make(BallData(10, 6));
    knob_ = Make(BallData(6, 4));
    tube_ = Make(TubeData(8));
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &spotVao_);
    glBindVertexArray(spotVao_);
    glGenBuffers(1, &spotVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, spotVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &spotInst_);
    glBindBuffer(GL_ARRAY_BUFFER, spotInst_);
    // Floats in center, right, up and color, in the order Spot declares them. The offsets come out
    // as 0, 12, 24 and 36 bytes.
    const int sizes[] = {3, 3, 3, 4};
    size_t offset = 0;
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(1 + i));
        glVertexAttribPointer(static_cast<GLuint>(1 + i), sizes[i], GL_FLOAT, GL_FALSE, sizeof(Spot),
                              reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(static_cast<GLuint>(1 + i), 1);
        offset += static_cast<size_t>(sizes[i]) * sizeof(float);
    }
    glBindVertexArray(0);
    return true;
}

// Only queues on the CPU; the instance stays in the batch until Draw uploads it.
void Shapes::Add(Mesh& mesh, const Mat4& m, Color c) {
    Instance in;
    std::copy(std::begin(m.m), std::end(m.m), in.m);
    in.c[0] = c.r, in.c[1] = c.g, in.c[2] = c.b, in.c[3] = c.a;
    mesh.batch.push_back(in);
}

// The axes are full edge vectors, since the cube spans -0.5 to 0.5: an ax of (2,0,0) reaches 1
// unit to either side of the centre.
void Shapes::Box(Vector3 center, Vector3 ax, Vector3 ay, Vector3 az, Color c) {
    Add(cube_, Mat4::FromAxes(center, ax, ay, az), c);
}

void Shapes::Ball(Vector3 center, float radius, Color c) {
    // The mesh has a radius of 0.5, so it is scaled by the diameter.
    const float d = radius * 2;
    Add(ball_, Mat4::FromAxes(center, {d, 0, 0}, {0, d, 0}, {0, 0, d}), c);
}

void Shapes::Tube(Vector3 a, Vector3 b, float r, Color c) {
    Vector3 axis = b - a;
    const float len = axis.magnitude();
    // Ends that coincide give no direction, and the division below would blow up.
    if (len < 1e-5f) return;
    Vector3 y = axis * (1.0f / len);
    // The cross product with up shrinks to nothing as the tube nears vertical, so a steep one
    // takes the world's right instead.
    Vector3 x = std::fabs(y.y) < 0.9f ? Vector3::Cross(y, Vector3::up()).normalized() : Vector3::right();
    Vector3 z = Vector3::Cross(x, y);
    // The mesh is centred with unit height and diameter: it goes to the midpoint, stretched by the
    // length along y and by twice the radius across.
    Add(tube_, Mat4::FromAxes((a + b) * 0.5f, x * (2 * r), y * len, z * (2 * r)), c);
}

void Shapes::Knob(Vector3 center, float radius, Color c) {
    const float d = radius * 2;
    Add(knob_, Mat4::FromAxes(center, {d, 0, 0}, {0, d, 0}, {0, 0, d}), c);
}

// When a and b coincide the tube is skipped and the two knobs still draw, so a rod of no length
// shows as a small ball.
void Shapes::Rod(Vector3 a, Vector3 b, float r, Color c) {
    Tube(a, b, r, c);
    Knob(a, r, c);
    Knob(b, r, c);
}

// Faces the camera kept by the last FlushSolids, because the quad's axes are fixed here and not at
// drawing time. size is the full width of the spot.
void Shapes::Puff(Vector3 at, float size, Color c) {
    Vector3 r = cam_.right * size, u = cam_.up * size;
    puffs_.push_back({{at.x, at.y, at.z}, {r.x, r.y, r.z}, {u.x, u.y, u.z}, {c.r, c.g, c.b, c.a}});
}

// Built as a puff is, but kept in its own list because it is drawn with additive blending, where
// alpha sets how much light is added.
void Shapes::Glow(Vector3 at, float size, Color c) {
    Vector3 r = cam_.right * size, u = cam_.up * size;
    glows_.push_back({{at.x, at.y, at.z}, {r.x, r.y, r.z}, {u.x, u.y, u.z}, {c.r, c.g, c.b, c.a}});
}

void Shapes::Mark(Vector3 at, Vector3 normal, float size, Color c) {
    // A normal of almost no length can't be normalized, so the mark then lies flat on the ground.
    Vector3 n = normal.sqrMagnitude() > 1e-6f ? normal.normalized() : Vector3::up();
    Vector3 x = std::fabs(n.y) < 0.9f ? Vector3::Cross(n, Vector3::up()).normalized() : Vector3::right();
    Vector3 y = Vector3::Cross(n, x);
    // Lifted slightly off the surface, on top of the polygon offset in FlushSpots, so the two
    // don't flicker through each other.
    Vector3 p = at + n * 0.015f;
    x = x * size, y = y * size;
    marks_.push_back({{p.x, p.y, p.z}, {x.x, x.y, x.z}, {y.x, y.y, y.z}, {c.r, c.g, c.b, c.a}});
}

// Expects the caller to have set the program and its uniforms. The batch is emptied after drawing,
// so a shape has to be queued again for each frame.
void Shapes::Draw(Mesh& m) {
    if (m.batch.empty()) return;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.batch.size() * sizeof(Instance)), m.batch.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(m.batch.size()));
    // Adds to the running total, which nothing in this class resets. Three boxes add 3 * 36 / 3 =
    // 36.
    triangles += static_cast<int>(m.batch.size()) * m.count / 3;
    m.batch.clear();
}

Vector3 Shapes::Model::anchor(const std::string& name, Vector3 fallback) const {
    auto it = anchors.find(name);
    return it == anchors.end() ? fallback : it->second;
}

// Results are cached by name, including failures: an unreadable model is logged once and not tried
// again. The returned reference stays valid as more models load, since map entries don't move. A
// first call creates GL buffers, so it needs the context.
const Shapes::Model& Shapes::LoadModel(const std::string& name) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    ModelData data;
    std::string error;
    Model model;
    if (!LoadModelData(AssetPath("models/" + name), data, error)) {
        log_.push_back(error);
        data = StandInModel();
        data.materials.push_back({});
        data.materials.back().baseColor[0] = 1, data.materials.back().baseColor[1] = 0;
        data.materials.back().baseColor[2] = 1;
        for (auto& part : data.parts) part.material = 0;
        model.standIn = true;
    }
    // One mesh for the whole model, each vertex with its material's colour as the solids take it
    // (display colour; an alpha under 1 for metal, above 1 for what glows): one draw a model.
    Parts parts;
    std::vector<float> vertices, colours;
    for (const ModelPart& part : data.parts) {
        // Parts whose material index is missing or out of range stay white and non-metallic.
        Color c{1, 1, 1, 1};
        if (part.material >= 0 && part.material < static_cast<int>(data.materials.size())) {
            const ModelMaterial& m = data.materials[static_cast<size_t>(part.material)];
            const float* e = m.emissive;
            // Emissive light summing to 0.05 or less counts as none. Above that the part takes the
            // emissive colour in place of its base colour.
            const bool glows = e[0] + e[1] + e[2] > 0.05f;
            const float* src = glows ? e : m.baseColor;
            // Material colours are linear and are turned into display terms here; the vertex
            // shader's power of 2.2 turns them back. A linear 0.5 is stored as about 0.73. Full
            // metal gets alpha 0.5, which the framed shader reads as (1 - 0.5) * 2 = 1, and
            // metallic 0.4 gets 0.8 and reads back as 0.4.
            c = {std::pow(src[0], 1 / 2.2f), std::pow(src[1], 1 / 2.2f), std::pow(src[2], 1 / 2.2f),
                 glows ? 2.0f : 1.0f - 0.5f * std::clamp(m.metallic, 0.0f, 1.0f)};
        }
        // Indices are expanded into a plain vertex list because Draw uses no index buffer;
        // vertices and colours must grow in step.
        for (uint32_t i : part.indices) {
            const ModelVertex& mv = part.vertices[i];
            vertices.insert(vertices.end(), {mv.p[0], mv.p[1], mv.p[2], mv.n[0], mv.n[1], mv.n[2]});
            colours.insert(colours.end(), {c.r, c.g, c.b, c.a});
        }
        model.triangles += static_cast<int>(part.indices.size() / 3);
    }
    parts.meshes.push_back(Make(vertices, colours));
    // White, so the vertex colours come through unchanged. Put walks meshes and colours by the
    // same index, so the two lists must stay equally long.
    parts.colours.push_back({1, 1, 1, 1});
    // Taken before the push below, so it is the slot the parts are about to fill. An index
    // survives the vector's growth where a pointer would not.
    model.index = static_cast<int>(modelParts_.size());
    model.anchors = std::move(data.anchors);
    model.min = data.min, model.max = data.max;
    modelParts_.push_back(std::move(parts));
    return models_.emplace(name, std::move(model)).first->second;
}

void Shapes::Put(const Model& model, Vector3 origin, Vector3 x, Vector3 y, Vector3 z) {
    // A default-constructed Model has index -1 and draws nothing.
    if (model.index < 0 || model.index >= static_cast<int>(modelParts_.size())) return;
    Parts& parts = modelParts_[static_cast<size_t>(model.index)];
    const Mat4 m = Mat4::FromAxes(origin, x, y, z);
    for (size_t i = 0; i < parts.meshes.size(); ++i) Add(parts.meshes[i], m, parts.colours[i]);
}

// Hands the lines over and leaves the log empty, so a problem is reported once.
std::vector<std::string> Shapes::TakeLog() { return std::exchange(log_, {}); }

// Draws with the frame's light when one is set and with the fixed sun otherwise. Depth testing is
// left as the caller set it.
void Shapes::FlushSolids(const CameraPose& cam) {
    cam_ = cam;
    const Mat4 vp = cam.proj * cam.view;
    if (lighting_) {
        // Exactly 4 taps selects the four-tap program; other values use the plain one.
        const GLuint framed = lighting_->shadowTaps == 4 ? framed4_ : framed_;
        glUseProgram(framed);
        BindLighting(framed, *lighting_);
        glUniformMatrix4fv(glGetUniformLocation(framed, "uViewProj"), 1, GL_FALSE, vp.m);
    } else {
        glUseProgram(lit_);
        glUniformMatrix4fv(glGetUniformLocation(lit_, "uViewProj"), 1, GL_FALSE, vp.m);
        // The shader uses the dot product with uSun directly as brightness, so it must be unit
        // length.
        const Vector3 sun = Vector3{0.35f, 0.85f, 0.25f}.normalized();
        glUniform3f(glGetUniformLocation(lit_, "uSun"), sun.x, sun.y, sun.z);
        glUniform3f(glGetUniformLocation(lit_, "uEye"), cam.position.x, cam.position.y, cam.position.z);
        glUniform3f(glGetUniformLocation(lit_, "uFog"), 0.66f, 0.72f, 0.78f);
        glUniform2f(glGetUniformLocation(lit_, "uFogRange"), 40.0f, 260.0f);
    }
    Draw(cube_);
    Draw(ball_);
    Draw(knob_);
    Draw(tube_);
    for (Parts& parts : modelParts_)
        for (Mesh& mesh : parts.meshes) Draw(mesh);
    glBindVertexArray(0);
}

// FlushSpots must already have bound the program, its matrix and the vertex array; this sets the
// hardness, uploads the list, draws six vertices a spot and empties it.
void Shapes::DrawSpots(std::vector<Spot>& list, float hardness) {
    if (list.empty()) return;
    glUniform1f(glGetUniformLocation(spot_, "uHard"), hardness);
    glBindBuffer(GL_ARRAY_BUFFER, spotInst_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Spot)), list.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
    triangles += static_cast<int>(list.size()) * 2;
    list.clear();
}

// Call after the opaque scene is drawn, since the spots blend with what is already in the frame.
// Marks go first, so smoke and fire lie over them.
void Shapes::FlushSpots(const CameraPose& cam) {
    const Mat4 vp = cam.proj * cam.view;
    glUseProgram(spot_);
    glUniformMatrix4fv(glGetUniformLocation(spot_, "uViewProj"), 1, GL_FALSE, vp.m);
    glBindVertexArray(spotVao_);
    glEnable(GL_BLEND);
    // With depth writes off, overlapping spots don't cut pieces out of one another, while solids
    // in front can still hide them by the depth test.
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);  // marks sit on their surface without fighting it
    DrawSpots(marks_, 1.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawSpots(puffs_, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // fire and flashes add light
    DrawSpots(glows_, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Must be restored: the mask also governs glClear, so leaving it off would keep the next
    // frame's depth from being cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

bool Overlay::Init(std::string& error) {
    prog_ = BuildProgram(kFlatVs, kFlatFs, error);
    vigProg_ = BuildProgram(kVignetteVs, kVignetteFs, error);
    if (!prog_ || !vigProg_) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(2 * sizeof(float)));
    // The vignette has no attributes, but a core profile still needs a vertex array bound to draw.
    glGenVertexArrays(1, &vigVao_);
    glBindVertexArray(0);
    return true;
}

// The corners must follow the outline in order, either way round, because the quad is split along
// the diagonal from a to c.
void Overlay::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color k) {
    auto put = [&](Vector2 p) { verts_.push_back({p.x, p.y, k.r, k.g, k.b, k.a}); };
    put(a), put(b), put(c), put(a), put(c), put(d);
}

void Overlay::Line(Vector2 a, Vector2 b, float width, Color col) {
    Vector2 d{b.x - a.x, b.y - a.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len < 1e-4f) return;
    // The direction turned by 90 degrees and scaled to half the width. From (0,0) to (10,0) at
    // width 4, n is (0,2), so the quad spans y from -2 to 2.
    Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
    Quad({a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}, col);
}

// w and h must be in the same pixels as the queued corners. The vignette is drawn first so that it
// doesn't tint the triangles above it. Depth testing is left off on return, so 3D drawing
// afterwards has to enable it again.
void Overlay::Flush(int w, int h, float vignette, Color vignetteColour) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (vignette > 0.001f) {
        glUseProgram(vigProg_);
        glUniform1f(glGetUniformLocation(vigProg_, "uAmount"), vignette);
        glUniform4f(glGetUniformLocation(vigProg_, "uColor"), vignetteColour.r, vignetteColour.g, vignetteColour.b,
                    vignetteColour.a);
        glBindVertexArray(vigVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    if (!verts_.empty()) {
        glUseProgram(prog_);
        glUniform2f(glGetUniformLocation(prog_, "uSize"), static_cast<float>(w), static_cast<float>(h));
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(V)), verts_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
        verts_.clear();
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace ft::window
