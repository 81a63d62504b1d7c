// The 3D view: every collider that is not a trigger drawn as a unit mesh (cube, sphere,
// cylinder) scaled to its shape, instanced, with one lit shader (sun, ambient, distance fog)
// and flat colours; soldiers with a short flash when hit and a fall when they die. The gun in
// hand and the effects of the fight are the fight view's passes, called at their points here.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

#include "platform/engine/Collider.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/ViewCamera.h"
#include "platform/window/FightView.h"
#include "platform/window/Gl.h"
#include "platform/window/Parts.h"

namespace ft::window {

namespace {

const char* kLitVs = R"(#version 330 core
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec4 iM0;
layout(location=3) in vec4 iM1;
layout(location=4) in vec4 iM2;
layout(location=5) in vec4 iM3;
layout(location=6) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(transpose(inverse(m))) * aNormal;
  vColor = iColor;
  gl_Position = uViewProj * w;
})";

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
  // Both faces lit alike: the unit meshes are drawn from inside too (a camera in a wall).
  float diffuse = abs(dot(n, uSun)) * 0.65 + max(dot(n, uSun), 0.0) * 0.15;
  float sky = 0.5 + 0.5 * n.y;
  vec3 lit = vColor.rgb * (0.32 + 0.18 * sky + diffuse);
  // The colour's alpha above 1 makes a glowing part (muzzle, tracers): unlit, full strength.
  if (vColor.a > 1.0) lit = vColor.rgb;
  float d = length(vWorld - uEye);
  float fog = clamp((d - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  oColor = vec4(mix(lit, uFog, fog * 0.8), 1.0);
})";

const char* kQuadVs = R"(#version 330 core
layout(location=0) in vec2 aCorner;
layout(location=1) in vec4 iCenterSize;
layout(location=2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = iCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iCenterSize.w;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
})";

const char* kQuadFs = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
  // A soft round spot: the game ships no effect textures.
  float r = length(vCorner) * 2.0;
  float a = clamp(1.0 - r, 0.0, 1.0);
  oColor = vec4(vColor.rgb, vColor.a * smoothstep(0.0, 0.35, a));
})";

struct Vertex {
    float p[3];
    float n[3];
};

struct Instance {
    float m[16];
    float c[4];
};

struct Spot {
    float centerSize[4];
    float color[4];
};

struct Mesh {
    GLuint vao = 0, vbo = 0, instances = 0;
    GLsizei count = 0;
    std::vector<Instance> batch;
};

struct SoldierState {
    float lastHp = 0;
    double flashUntil = 0;
    double diedAt = -1;
    bool seen = false;
};

std::vector<Vertex> CubeVerts() {
    std::vector<Vertex> v;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& f : n) {
        Vector3 nn{f[0], f[1], f[2]};
        Vector3 u = std::fabs(nn.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 w = Vector3::Cross(nn, u);
        auto corner = [&](float a, float b) {
            Vector3 p = nn * 0.5f + u * (a * 0.5f) + w * (b * 0.5f);
            v.push_back({{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}});
        };
        corner(-1, -1), corner(1, -1), corner(1, 1);
        corner(-1, -1), corner(1, 1), corner(-1, 1);
    }
    return v;
}

// Unit-diameter sphere.
std::vector<Vertex> SphereVerts(int seg, int rings) {
    std::vector<Vertex> v;
    auto at = [](float th, float ph) {
        Vector3 n{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
        return Vertex{{n.x * 0.5f, n.y * 0.5f, n.z * 0.5f}, {n.x, n.y, n.z}};
    };
    const float pi = 3.14159265f;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < seg; ++s) {
            float t0 = pi * r / rings, t1 = pi * (r + 1) / rings;
            float p0 = 2 * pi * s / seg, p1 = 2 * pi * (s + 1) / seg;
            v.push_back(at(t0, p0)), v.push_back(at(t1, p0)), v.push_back(at(t1, p1));
            v.push_back(at(t0, p0)), v.push_back(at(t1, p1)), v.push_back(at(t0, p1));
        }
    return v;
}

// Unit-diameter, unit-height open tube along Y, centred.
std::vector<Vertex> TubeVerts(int seg) {
    std::vector<Vertex> v;
    const float pi = 3.14159265f;
    for (int s = 0; s < seg; ++s) {
        float a0 = 2 * pi * s / seg, a1 = 2 * pi * (s + 1) / seg;
        Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        auto put = [&](Vector3 n, float y) { v.push_back({{n.x * 0.5f, y, n.z * 0.5f}, {n.x, n.y, n.z}}); };
        put(n0, -0.5f), put(n1, -0.5f), put(n1, 0.5f);
        put(n0, -0.5f), put(n1, 0.5f), put(n0, 0.5f);
    }
    return v;
}

Mesh MakeMesh(const std::vector<Vertex>& verts) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glGenBuffers(1, &m.instances);
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    for (int i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(2 + i));
        glVertexAttribPointer(static_cast<GLuint>(2 + i), 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(static_cast<GLuint>(2 + i), 1);
    }
    m.count = static_cast<GLsizei>(verts.size());
    glBindVertexArray(0);
    return m;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Flat colours: a material's name when the object has one, else the object's own name (the
// levels are built from named boxes). Unknown names get a steady grey-green from their hash.
Color NamedColour(const std::string& rawName) {
    static const std::pair<const char*, Color> table[] = {
        {"ground", {0.40f, 0.44f, 0.30f}}, {"grass", {0.30f, 0.48f, 0.22f}},    {"sand", {0.76f, 0.68f, 0.48f}},
        {"wall", {0.62f, 0.58f, 0.52f}},   {"concrete", {0.60f, 0.60f, 0.58f}}, {"crate", {0.58f, 0.42f, 0.22f}},
        {"wood", {0.55f, 0.38f, 0.20f}},   {"shed", {0.46f, 0.44f, 0.40f}},     {"metal", {0.45f, 0.47f, 0.50f}},
        {"barrel", {0.72f, 0.16f, 0.10f}}, {"water", {0.20f, 0.35f, 0.55f}},    {"head", {0.86f, 0.68f, 0.55f}},
        {"skin", {0.86f, 0.68f, 0.55f}},   {"grenade", {0.25f, 0.32f, 0.20f}},  {"gun", {0.15f, 0.15f, 0.16f}},
        {"tree", {0.22f, 0.40f, 0.18f}},   {"rock", {0.50f, 0.48f, 0.45f}},     {"red", {0.8f, 0.1f, 0.1f}},
        {"blue", {0.15f, 0.3f, 0.75f}},
    };
    std::string name = Lower(rawName);
    for (auto& [key, colour] : table)
        if (name.find(key) != std::string::npos) return colour;
    size_t h = std::hash<std::string>{}(name);
    float t = static_cast<float>(h % 1000) / 1000.0f;
    return {0.45f + 0.15f * t, 0.46f + 0.1f * t, 0.40f + 0.05f * t};
}

NpcHealth* SoldierOf(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (auto* h = p->GetComponent<NpcHealth>()) return h;
    return nullptr;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

}  // namespace

struct WorldView::Impl {
    GLuint lit = 0, quad = 0;
    Mesh cube, sphere, tube;
    GLuint quadVao = 0, quadVbo = 0, quadInst = 0;
    std::vector<Spot> spots;
    std::unordered_map<uint64_t, SoldierState> soldiers;
    FightView fight;
    double now = 0;

    void Add(Mesh& mesh, const Mat4& m, Color c) {
        Instance in;
        std::copy(std::begin(m.m), std::end(m.m), in.m);
        in.c[0] = c.r, in.c[1] = c.g, in.c[2] = c.b, in.c[3] = c.a;
        mesh.batch.push_back(in);
    }
    void Box(Vector3 center, Vector3 ax, Vector3 ay, Vector3 az, Color c) { Add(cube, Mat4::FromAxes(center, ax, ay, az), c); }
    void Ball(Vector3 center, float radius, Color c) {
        float d = radius * 2;
        Add(sphere, Mat4::FromAxes(center, {d, 0, 0}, {0, d, 0}, {0, 0, d}), c);
    }
    void Capsule(Vector3 a, Vector3 b, float r, Color c) {
        Vector3 axis = b - a;
        float len = axis.magnitude();
        Vector3 y = len > 1e-5f ? axis * (1.0f / len) : Vector3::up();
        Vector3 x = std::fabs(y.y) < 0.9f ? Vector3::Cross(y, Vector3::up()).normalized() : Vector3::right();
        Vector3 z = Vector3::Cross(x, y);
        if (len > 1e-5f) Add(tube, Mat4::FromAxes((a + b) * 0.5f, x * (2 * r), y * len, z * (2 * r)), c);
        Ball(a, r, c);
        Ball(b, r, c);
    }
    void SpotAt(Vector3 p, float size, Color c) { spots.push_back({{p.x, p.y, p.z, size}, {c.r, c.g, c.b, c.a}}); }

    void CollectSolids(World& world, const CameraPose& cam);
    void Flush(Mesh& m) {
        if (m.batch.empty()) return;
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.batch.size() * sizeof(Instance)), m.batch.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(m.batch.size()));
        m.batch.clear();
    }
};

WorldView::WorldView() : impl_(std::make_unique<Impl>()) {}
WorldView::~WorldView() = default;

bool WorldView::Init(std::string& error) {
    Impl& s = *impl_;
    s.lit = BuildProgram(kLitVs, kLitFs, error);
    s.quad = BuildProgram(kQuadVs, kQuadFs, error);
    if (!s.lit || !s.quad || !s.fight.Init(error)) return false;
    s.cube = MakeMesh(CubeVerts());
    s.sphere = MakeMesh(SphereVerts(14, 10));
    s.tube = MakeMesh(TubeVerts(14));
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &s.quadVao);
    glBindVertexArray(s.quadVao);
    glGenBuffers(1, &s.quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &s.quadInst);
    glBindBuffer(GL_ARRAY_BUFFER, s.quadInst);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Spot), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Spot), reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

CameraPose WorldView::Camera(World& world, float fovY, float aspect) const {
    CameraPose c;
    ViewCamera* view = ViewCamera::Main(world);
    if (!view) return c;
    const Transform& t = view->transform();
    c.position = t.position();
    c.right = t.right();
    c.up = t.up();
    c.forward = t.forward();
    c.fovY = fovY;
    // View space looks down -Z with X to the right.
    Mat4 v;
    const Vector3 r = c.right, u = c.up, f = c.forward, p = c.position;
    v.m[0] = r.x, v.m[4] = r.y, v.m[8] = r.z, v.m[12] = -Vector3::Dot(r, p);
    v.m[1] = u.x, v.m[5] = u.y, v.m[9] = u.z, v.m[13] = -Vector3::Dot(u, p);
    v.m[2] = -f.x, v.m[6] = -f.y, v.m[10] = -f.z, v.m[14] = Vector3::Dot(f, p);
    v.m[3] = 0, v.m[7] = 0, v.m[11] = 0, v.m[15] = 1;
    c.view = v;
    c.proj = Mat4::Perspective(fovY, aspect, 0.05f, 500.0f);
    c.valid = true;
    return c;
}

void WorldView::Impl::CollectSolids(World& world, const CameraPose& cam) {
    ViewCamera* view = ViewCamera::Main(world);
    GameObject* me = view && view->playerObj ? view->playerObj.get() : nullptr;
    for (auto& [id, st] : soldiers) st.seen = false;
    for (Collider* col : world.FindObjectsOfType<Collider>()) {
        if (col->isTrigger) continue;
        GameObject& o = col->gameObject();
        if (me && o.root() == me) continue;  // the player does not see their own body
        if (FightView::DrawsBody(o)) continue;  // soldiers and animals are figures of the fight view
        Color colour;
        bool colourSet = false;
        if (auto* mr = o.GetComponent<MeshRenderer>()) {
            if (!mr->enabled()) continue;  // a hidden mesh (a blown barrel) is not drawn
            if (!mr->materials.empty()) colour = NamedColour(mr->materials.front()), colourSet = true;
        }
        NpcHealth* soldier = SoldierOf(o);
        // A fallen soldier tips over its feet; a hit one flashes white.
        Vector3 pivot;
        Quaternion fall = Quaternion::identity();
        float flash = 0;
        if (soldier) {
            SoldierState& st = soldiers[soldier->instanceId()];
            if (!st.seen) {
                st.seen = true;
                if (st.lastHp > 0 && soldier->hitPoints < st.lastHp) st.flashUntil = now + 0.12;
                st.lastHp = soldier->hitPoints;
                if ((soldier->dead || soldier->hitPoints <= 0) && st.diedAt < 0) st.diedAt = now;
            }
            if (st.diedAt >= 0 && !soldier->ragdollActive) {  // a ragdoll falls by its own physics
                float k = static_cast<float>(std::min(1.0, (now - st.diedAt) / 0.45));
                pivot = soldier->transform().position();
                fall = Quaternion::AngleAxis(85.0f * k * k, soldier->transform().right());
            }
            flash = now < st.flashUntil ? 1.0f : 0.0f;
            if (!colourSet) {
                const bool head = Lower(o.name).find("head") != std::string::npos;
                colour = head ? NamedColour("head") : soldier->Friend ? Color{0.22f, 0.32f, 0.58f} : Color{0.38f, 0.36f, 0.22f};
                colourSet = true;
            }
        }
        if (!colourSet) colour = NamedColour(o.name);
        if (flash > 0) colour = {1.0f, 0.95f, 0.9f, 1};
        auto place = [&](Vector3 p) { return soldier ? pivot + fall * (p - pivot) : p; };
        auto turn = [&](Vector3 d) { return soldier ? fall * d : d; };
        if (auto* box = dynamic_cast<BoxCollider*>(col)) {
            OrientedBox b = box->worldBox();
            Box(place(b.center), turn(b.axis[0] * (2 * b.half.x)), turn(b.axis[1] * (2 * b.half.y)),
                turn(b.axis[2] * (2 * b.half.z)), colour);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(col)) {
            OrientedBox b = mesh->worldBox();
            Box(place(b.center), turn(b.axis[0] * (2 * b.half.x)), turn(b.axis[1] * (2 * b.half.y)),
                turn(b.axis[2] * (2 * b.half.z)), colour);
        } else if (auto* sph = dynamic_cast<SphereCollider*>(col)) {
            Ball(place(sph->worldCenter()), sph->worldRadius(), colour);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(col)) {
            Vector3 a, b;
            float r = 0;
            cap->WorldSegment(a, b, r);
            Capsule(place(a), place(b), r, colour);
        }
    }
    for (auto it = soldiers.begin(); it != soldiers.end();) it = it->second.seen ? std::next(it) : soldiers.erase(it);
    (void)cam;
}

void WorldView::Draw(World& world, const CameraPose& pose, double realTime) {
    Impl& s = *impl_;
    s.now = realTime;
    CameraPose cam = pose;
    const Vector3 fog{0.66f, 0.72f, 0.78f};
    glClearColor(fog.x, fog.y, fog.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!cam.valid) return;
    s.fight.Prepare(world, cam);
    s.CollectSolids(world, cam);
    Mat4 vp = cam.proj * cam.view;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(s.lit);
    glUniformMatrix4fv(glGetUniformLocation(s.lit, "uViewProj"), 1, GL_FALSE, vp.m);
    Vector3 sun = Vector3{0.35f, 0.85f, 0.25f}.normalized();
    glUniform3f(glGetUniformLocation(s.lit, "uSun"), sun.x, sun.y, sun.z);
    glUniform3f(glGetUniformLocation(s.lit, "uEye"), cam.position.x, cam.position.y, cam.position.z);
    glUniform3f(glGetUniformLocation(s.lit, "uFog"), fog.x, fog.y, fog.z);
    glUniform2f(glGetUniformLocation(s.lit, "uFogRange"), 40.0f, 260.0f);
    s.Flush(s.cube);
    s.Flush(s.sphere);
    s.Flush(s.tube);
    if (!s.spots.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(s.quad);
        glUniformMatrix4fv(glGetUniformLocation(s.quad, "uViewProj"), 1, GL_FALSE, vp.m);
        glUniform3f(glGetUniformLocation(s.quad, "uRight"), cam.right.x, cam.right.y, cam.right.z);
        glUniform3f(glGetUniformLocation(s.quad, "uUp"), cam.up.x, cam.up.y, cam.up.z);
        glBindVertexArray(s.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, s.quadInst);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.spots.size() * sizeof(Spot)), s.spots.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(s.spots.size()));
        s.spots.clear();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    s.fight.DrawWorld(cam);
    s.fight.DrawGun(cam);  // over everything else: it never sinks into a wall
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    (void)Lerp;
}

void WorldView::DrawOverlay(int w, int h) { impl_->fight.DrawOverlay(w, h); }

void WorldView::FightTimes(double& figures, double& effects, double& gun, int& count, int& particles, int& decals) const {
    const FightView::Figures& f = impl_->fight.figures();
    figures = f.figuresMs, effects = f.effectsMs, gun = f.gunMs;
    count = f.figures, particles = f.particles, decals = f.decals;
}

void WorldView::SetPassTiming(bool on) { impl_->fight.SetPassTiming(on); }

std::string WorldView::FightFigures() const {
    const FightView::Figures& f = impl_->fight.figures();
    char line[224];
    std::snprintf(line, sizeof line,
                  "figures %.2f ms (%d, %d tris)  effects %.2f ms (%d particles, %d marks, %d tris)  gun %.2f ms (%d tris)",
                  f.figuresMs, f.figures, f.figureTriangles, f.effectsMs, f.particles, f.decals, f.effectTriangles, f.gunMs,
                  f.gunTriangles);
    return line;
}

}  // namespace ft::window
