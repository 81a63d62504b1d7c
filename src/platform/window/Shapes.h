// Drawing kit for the gun in hand, the soldiers and the effects: instanced unit shapes (box,
// ball, rod) lit by the sun, soft or hard camera-facing spots and flat decals, and a 2D layer
// in window pixels. Window-internal; the world view keeps its own.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/window/Gl.h"
#include "platform/window/Lighting.h"
#include "platform/window/Parts.h"

namespace ft::window {

// Rebuilds the view matrix after the pose was moved (shake, recoil climb).
void RebuildView(CameraPose& cam);

class Shapes {
public:
    bool Init(std::string& error);
    // Solids: a colour alpha above 1 glows (unlit, full strength).
    void Box(Vector3 center, Vector3 ax, Vector3 ay, Vector3 az, Color c);
    void Ball(Vector3 center, float radius, Color c);
    void Rod(Vector3 a, Vector3 b, float radius, Color c);  // a cylinder with round ends
    void Knob(Vector3 center, float radius, Color c);  // a coarse ball: joints and small ends
    void Tube(Vector3 a, Vector3 b, float radius, Color c);  // the cylinder alone
    // Camera-facing spots: soft round puffs (smoke, dust, blood) blended, or added light (fire, flash).
    void Puff(Vector3 at, float size, Color c);
    void Glow(Vector3 at, float size, Color c);
    // A flat round mark lying on a surface (its normal), drawn over it.
    void Mark(Vector3 at, Vector3 normal, float size, Color c);

    // A model from assets/models (a gun in hand) drawn among the solids in its materials'
    // colours: read on first use, a magenta box and a log line if it cannot be read.
    struct Model {
        int index = -1;
        std::map<std::string, Vector3> anchors;  // its named points
        Vector3 min, max;
        int triangles = 0;
        bool standIn = false;
        // The named point, or `fallback` when the model has none.
        Vector3 anchor(const std::string& name, Vector3 fallback = {}) const;
    };
    const Model& LoadModel(const std::string& name);
    // Places `model` with its origin at `origin` and its axes along x, y, z (scaled as given).
    void Put(const Model& model, Vector3 origin, Vector3 x, Vector3 y, Vector3 z);
    std::vector<std::string> TakeLog();

    size_t solids() const { return cube_.batch.size() + ball_.batch.size() + knob_.batch.size() + tube_.batch.size(); }
    size_t spots() const { return puffs_.size() + glows_.size() + marks_.size(); }
    int triangles = 0;  // drawn by the last flushes

    // The frame's light for the solids (sun, shadows, sky, fog, tone): the figures and the gun
    // are lit as the world is. Null: a plain sun of their own (the icons).
    void SetLighting(const FrameLighting* lighting) { lighting_ = lighting; }
    // Draws and empties the solids, then the marks, the puffs and the glows.
    void FlushSolids(const CameraPose& cam);
    void FlushSpots(const CameraPose& cam);

private:
    struct Instance {
        float m[16];
        float c[4];
    };
    struct Mesh {
        GLuint vao = 0, vbo = 0, instances = 0, colours = 0;
        GLsizei count = 0;
        std::vector<Instance> batch;
    };
    struct Spot {
        float center[3];
        float right[3];
        float up[3];
        float color[4];
    };
    void Add(Mesh& mesh, const Mat4& m, Color c);
    void Draw(Mesh& m);
    void DrawSpots(std::vector<Spot>& list, float hardness);
    static Mesh Make(const std::vector<float>& posNormal, const std::vector<float>& colours = {});
    struct Parts {
        std::vector<Mesh> meshes;
        std::vector<Color> colours;
    };
    std::vector<Parts> modelParts_;
    std::map<std::string, Model> models_;
    std::vector<std::string> log_;
    GLuint lit_ = 0, framed_ = 0, framed4_ = 0, spot_ = 0;  // framed: the frame's light, one and four shadow taps
    const FrameLighting* lighting_ = nullptr;
    Mesh cube_, ball_, knob_, tube_;
    GLuint spotVao_ = 0, spotVbo_ = 0, spotInst_ = 0;
    std::vector<Spot> puffs_, glows_, marks_;
    CameraPose cam_;
};

// Screen-space drawing in window pixels (origin bottom-left): flat triangles and the vignette.
class Overlay {
public:
    bool Init(std::string& error);
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color col);
    // A thick segment from a to b.
    void Line(Vector2 a, Vector2 b, float width, Color col);
    void Flush(int w, int h, float vignette, Color vignetteColour);

private:
    struct V {
        float x, y, r, g, b, a;
    };
    GLuint prog_ = 0, vigProg_ = 0, vao_ = 0, vbo_ = 0, vigVao_ = 0;
    std::vector<V> verts_;
};

}  // namespace ft::window
