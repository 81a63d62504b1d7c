// Models from glTF 2.0 binary files (.glb) under assets/models: their meshes and materials (base
// colour, metal and roughness, embedded textures with normal maps). Read once, kept on the GPU,
// drawn as many instances as the frame wants. A missing or damaged file is one log line and a
// magenta stand-in box of the same unit size, so a bad asset shows on screen and never stops play.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace ft::window {

// --- the file as read (no GL) ---------------------------------------------------------------

// Interleaved vertex: position, normal, texture coordinate, tangent (xyz, w = handedness).
struct ModelVertex {
    float p[3];
    float n[3];
    float uv[2];
    float t[4];
};

struct ModelImage {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

struct ModelMaterial {
    std::string name;
    float baseColor[4] = {1, 1, 1, 1};  // linear
    float metallic = 0, roughness = 0.8f;
    float emissive[3] = {0, 0, 0};
    int baseTexture = -1, normalTexture = -1;  // into ModelData::images
};

struct ModelPart {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;
    int material = -1;  // into ModelData::materials; -1: plain white
};

struct ModelData {
    std::vector<ModelPart> parts;  // node transforms baked in: a static model in its own space
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    Vector3 min, max;  // bounds of every part
    // Named nodes without a mesh, in the model's space: the points code needs to find on a model
    // (a gun's muzzle and sight line, where the hands go).
    std::map<std::string, Vector3> anchors;
    size_t triangles() const;
};

// Reads a .glb (or .gltf) file; false with `error` (one line) when it is missing or damaged.
bool LoadModelData(const std::string& path, ModelData& out, std::string& error);
// The stand-in for a model that cannot be read: a unit box centred on the origin.
ModelData StandInModel();

// --- skinned figures (no GL) ------------------------------------------------------------------

// A skinned vertex: position and normal in the bind pose, linear colour, two joints (indices
// into SkinData::joints, as floats) and their weights (summing to one). A file's vertex bound
// to more keeps the two that weigh most.
struct SkinVertex {
    float p[3];
    float n[3];
    float c[4];
    float joints[2];
    float weights[2];
};

// One skinned mesh (all of a file's skinned primitives, their colours times their materials'),
// with the skin's joints by name, each joint's parent and its inverse bind matrix.
struct SkinData {
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<std::string> joints;
    std::vector<int> parents;  // -1: a root
    std::vector<std::array<float, 16>> inverseBind;  // column-major
    Vector3 min, max;  // bounds in the bind pose
    size_t triangles() const { return indices.size() / 3; }
};

// Reads the first skin of a .glb and the meshes bound to it; false with `error` (one line) when
// the file is missing or damaged or has no skinned mesh.
bool LoadSkinData(const std::string& path, SkinData& out, std::string& error);

// --- on the GPU ------------------------------------------------------------------------------

struct GpuMaterial {
    float baseColor[4] = {1, 1, 1, 1};
    float metallic = 0, roughness = 0.8f;
    float emissive[3] = {0, 0, 0};
    unsigned baseTexture = 0, normalTexture = 0;  // always valid: 1x1 white / flat normal when absent
};

struct GpuPart {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int count = 0;  // indices
    int material = 0;
};

struct GpuModel {
    std::vector<GpuPart> parts;
    std::vector<GpuMaterial> materials;
    Vector3 min{-0.5f, -0.5f, -0.5f}, max{0.5f, 0.5f, 0.5f};
    size_t triangles = 0;
    bool standIn = false;
};

// Vertex attribute locations of every model's VAO: 0 position, 1 normal, 2 uv, 3 tangent.
// Locations from kInstanceAttrib on are free for a pass's instance data (see BindInstances).
inline constexpr unsigned kInstanceAttrib = 4;

// Per-instance data of the world's passes: a model matrix (column-major) and a colour tint
// (multiplied with the material's base colour).
struct ModelInstance {
    float m[16];
    float tint[4];
};

class ModelCache {
public:
    ModelCache();
    ~ModelCache();
    // `name` under assets/models ("crate.glb"). Read and uploaded on first use; needs the GL context.
    const GpuModel& Get(const std::string& name);
    // Keeps a model made in code under `name` (a unit mesh, a generated shape).
    const GpuModel& Put(const std::string& name, const ModelData& data);
    // Reads every file now (a battlefield's loading), so no frame pays for it later.
    void Preload(const std::vector<std::string>& names);
    // Lines to log (models that could not be read), once each.
    std::vector<std::string> TakeLog();
    // Draws `count` instances of each part of `model`; `bind` sets a part's material uniforms and
    // textures (unit 0 base colour, 1 normal map) before its draw. Instances go through one stream
    // buffer at attribute locations kInstanceAttrib .. +4.
    template <class Bind> void Draw(const GpuModel& model, const ModelInstance* instances, int count, Bind&& bind) {
        if (count <= 0) return;
        Upload(instances, count);
        for (const GpuPart& part : model.parts) {
            bind(model.materials[static_cast<size_t>(part.material)]);
            DrawPart(part, count);
        }
    }
    // The same from instances already in `buffer`, starting at instance `first`.
    template <class Bind> void DrawFrom(const GpuModel& model, unsigned buffer, int first, int count, Bind&& bind) {
        if (count <= 0) return;
        for (const GpuPart& part : model.parts) {
            bind(model.materials[static_cast<size_t>(part.material)]);
            DrawPart(part, count, buffer, first);
        }
    }
    int drawCalls() const { return drawCalls_; }
    size_t trianglesDrawn() const { return triangles_; }
    void ResetCounters() { drawCalls_ = 0, triangles_ = 0; }
    // Uploads an RGBA8 image with mipmaps, repeating; returns the GL texture.
    static unsigned UploadTexture(const ModelImage& image, bool srgb);

private:
    void Upload(const ModelInstance* instances, int count);
    void DrawPart(const GpuPart& part, int count, unsigned buffer = 0, int first = 0);
    GpuModel MakeGpu(const ModelData& data);
    std::map<std::string, GpuModel> models_;
    std::vector<std::string> log_;
    unsigned instanceBuffer_ = 0, white_ = 0, flatNormal_ = 0;
    int drawCalls_ = 0;
    size_t triangles_ = 0;
};

}  // namespace ft::window
