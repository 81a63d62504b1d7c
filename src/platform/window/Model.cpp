/*
 * Reads glTF files into plain vertex, index, material and image data, then turns that data into GL
 * objects and draws them instanced. For static models, LoadModelData walks the node tree and bakes
 * each node's world matrix into the vertices; ModelCache uploads the result once per name and puts
 * a magenta cube in place of a file that fails. LoadSkinData is a separate path for skinned
 * meshes, which returns data only and leaves the vertices in bind space. The readers check buffer
 * bounds and index values up front, and later steps index without checking again. Drawing needs a
 * current GL context and a model made beforehand, because making the first one also creates the
 * shared instance buffer.
 */
#include "platform/window/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/window/Assets.h"
#include "platform/window/Gl.h"

namespace ft::window {

namespace {

using M4 = std::array<double, 16>;  // column-major

M4 Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Applies `b` first, then `a`, so a child's world matrix is Mul(parent, local).
M4 Mul(const M4& a, const M4& b) {
    M4 r{};
    for (int c = 0; c < 4; ++c)
        for (int rr = 0; rr < 4; ++rr) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + rr] * b[c * 4 + k];
            r[c * 4 + rr] = s;
        }
    return r;
}

M4 NodeMatrix(const tinygltf::Node& n) {
    // A full matrix takes precedence over separate translation, rotation and scale; of those, each
    // one absent from the file stays at identity.
    if (n.matrix.size() == 16) {
        M4 m;
        std::copy(n.matrix.begin(), n.matrix.end(), m.begin());
        return m;
    }
    M4 t = Identity(), r = Identity(), s = Identity();
    if (n.translation.size() == 3) t[12] = n.translation[0], t[13] = n.translation[1], t[14] = n.translation[2];
    if (n.rotation.size() == 4) {
        const double x = n.rotation[0], y = n.rotation[1], z = n.rotation[2], w = n.rotation[3];
        // The quaternion is taken to be of unit length, and each group of four values here is a
        // column. For a quarter turn about z, (0, 0, 0.7071, 0.7071), the first column comes out
        // as (0, 1, 0): x turns to y.
        r = {1 - 2 * (y * y + z * z),
             2 * (x * y + z * w),
             2 * (x * z - y * w),
             0,
             2 * (x * y - z * w),
             1 - 2 * (x * x + z * z),
             2 * (y * z + x * w),
             0,
             2 * (x * z + y * w),
             2 * (y * z - x * w),
             1 - 2 * (x * x + y * y),
             0,
             0,
             0,
             0,
             1};
    }
    if (n.scale.size() == 3) s[0] = n.scale[0], s[5] = n.scale[1], s[10] = n.scale[2];
    // Scale acts first, then rotation, then translation, the order glTF prescribes.
    return Mul(t, Mul(r, s));
}

// Reads accessor `index` as `comps` floats per element (integer types normalised when the
// accessor says so); false when it does not fit its buffer.
bool ReadFloats(const tinygltf::Model& m, int index, int comps, std::vector<float>& out) {
    // Callers pass -1 for an attribute the primitive lacks, so false also serves as "not there"
    // for optional attributes.
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return false;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int have = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    // An accessor with more components than asked for is accepted and its extra ones are skipped;
    // one with fewer is refused.
    if (have < comps || size <= 0) return false;
    // A byteStride of 0 means tightly packed elements, so the step is the element's own size.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(have * size);
    const size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count == 0) return false;
    // The last element needs only its own bytes, not a full stride. Three float positions
    // interleaved at a stride of 32 end at start + 64 + 12.
    const size_t end = start + stride * (acc.count - 1) + static_cast<size_t>(have * size);
    if (end > buf.size() || end > view.byteOffset + view.byteLength + acc.byteOffset + stride) return false;
    out.resize(acc.count * static_cast<size_t>(comps));
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* e = buf.data() + start + stride * i;
        for (int c = 0; c < comps; ++c) {
            const unsigned char* p = e + c * size;
            float v = 0;
            switch (acc.componentType) {
                // Copied rather than cast, because the bytes in the buffer need not be aligned for
                // a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = acc.normalized ? *p / 255.0f : *p; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = acc.normalized ? u / 65535.0f : u;
                    break;
                }
                // Other component types are refused. By then `out` has been resized and may be
                // partly filled, so callers must go by the result, not by whether `out` is empty.
                default: return false;
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v;
        }
    }
    return true;
}

// Widens 8, 16 and 32 bit indices to 32 bits. An accessor with a count of zero succeeds and leaves
// no indices.
bool ReadIndices(const tinygltf::Model& m, int index, size_t vertexCount, std::vector<uint32_t>& out) {
    if (index < 0) {  // not indexed: every vertex in order
        out.resize(vertexCount);
        for (size_t i = 0; i < vertexCount; ++i) out[i] = static_cast<uint32_t>(i);
        return true;
    }
    if (index >= static_cast<int>(m.accessors.size())) return false;
    const auto& acc = m.accessors[static_cast<size_t>(index)];
    if (acc.bufferView < 0 || acc.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[static_cast<size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(size);
    const size_t start = view.byteOffset + acc.byteOffset;
    if (size <= 0 || (acc.count && start + stride * (acc.count - 1) + static_cast<size_t>(size) > buf.size())) return false;
    out.resize(acc.count);
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = buf.data() + start + stride * i;
        uint32_t v = 0;
        if (size == 1)
            v = *p;
        else if (size == 2) {
            uint16_t u;
            std::memcpy(&u, p, 2);
            v = u;
        } else
            std::memcpy(&v, p, 4);
        // This is the one range check on indices. MakeTangents, the flat normals and the bounds in
        // LoadSkinData rely on it when they look up vertices directly.
        if (v >= vertexCount) return false;
        out[i] = v;
    }
    return true;
}

// Tangents from the texture coordinates, for files exported without them.
void MakeTangents(ModelPart& part) {
    // Each triangle adds its texture directions to its three vertices, then every vertex turns its
    // sums into one unit tangent and a sign.
    std::vector<Vector3> tan(part.vertices.size()), bit(part.vertices.size());
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const ModelVertex* v[3] = {&part.vertices[part.indices[i]], &part.vertices[part.indices[i + 1]],
                                   &part.vertices[part.indices[i + 2]]};
        Vector3 e1{v[1]->p[0] - v[0]->p[0], v[1]->p[1] - v[0]->p[1], v[1]->p[2] - v[0]->p[2]};
        Vector3 e2{v[2]->p[0] - v[0]->p[0], v[2]->p[1] - v[0]->p[1], v[2]->p[2] - v[0]->p[2]};
        const float du1 = v[1]->uv[0] - v[0]->uv[0], dv1 = v[1]->uv[1] - v[0]->uv[1];
        const float du2 = v[2]->uv[0] - v[0]->uv[0], dv2 = v[2]->uv[1] - v[0]->uv[1];
        // Twice the signed area of the triangle in texture space. Near zero the mapping has no
        // direction to offer, and dividing by it would blow up, so such a triangle adds nothing.
        const float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-12f) continue;
        const float r = 1.0f / det;
        // Solves for the directions in which u and v grow. With edges (1,0,0) and (0,1,0) mapped
        // to uv steps (1,0) and (0,1), det is 1, t is (1,0,0) and b is (0,1,0).
        const Vector3 t = (e1 * dv2 - e2 * dv1) * r, b = (e2 * du1 - e1 * du2) * r;
        for (int k = 0; k < 3; ++k) tan[part.indices[i + k]] += t, bit[part.indices[i + k]] += b;
    }
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        ModelVertex& v = part.vertices[i];
        const Vector3 n{v.n[0], v.n[1], v.n[2]};
        // Removes the part of the summed tangent that lies along the normal, leaving it in the
        // surface.
        Vector3 t = tan[i] - n * Vector3::Dot(n, tan[i]);
        // A vertex with no usable sum still needs some tangent across its normal. Up cross normal
        // supplies one, except near vertical normals, where that product shrinks to nothing and
        // the x axis is used.
        if (t.sqrMagnitude() < 1e-12f) t = std::fabs(n.y) < 0.9f ? Vector3::Cross(Vector3::up(), n) : Vector3::right();
        t = t.normalized();
        // The sign tells whether the bitangent is cross(n, t) or its opposite; it is -1 where the
        // texture is mirrored.
        const float w = Vector3::Dot(Vector3::Cross(n, t), bit[i]) < 0 ? -1.0f : 1.0f;
        v.t[0] = t.x, v.t[1] = t.y, v.t[2] = t.z, v.t[3] = w;
    }
}

// Appends one part with its vertices already in model space, so drawing needs no node matrices. A
// primitive of another mode is skipped and counts as success.
bool AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, const M4& world, ModelData& out,
                  std::string& error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // lines and points are not drawn
    auto attr = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
    };
    std::vector<float> pos, nrm, uv, tan;
    if (!ReadFloats(m, attr("POSITION"), 3, pos)) return error = "a mesh without readable positions", false;
    const size_t n = pos.size() / 3;
    // An optional attribute counts only if it has exactly one entry per vertex; otherwise it is
    // treated as absent and a default or computed value takes its place.
    const bool hasNormals = ReadFloats(m, attr("NORMAL"), 3, nrm) && nrm.size() == n * 3;
    const bool hasUv = ReadFloats(m, attr("TEXCOORD_0"), 2, uv) && uv.size() == n * 2;
    const bool hasTangents = ReadFloats(m, attr("TANGENT"), 4, tan) && tan.size() == n * 4;
    ModelPart part;
    if (!ReadIndices(m, prim.indices, n, part.indices)) return error = "a mesh whose indices do not fit it", false;
    // A missing or out of range material becomes -1, for which MakeGpu supplies a plain one.
    part.material = prim.material >= 0 && prim.material < static_cast<int>(m.materials.size()) ? prim.material : -1;
    part.vertices.resize(n);
    // Normals go through the inverse transpose; for the rotations and scales models use, the
    // matrix with each axis divided by its squared length is the same thing.
    double nm[9];
    for (int c = 0; c < 3; ++c) {
        const double l2 =
            world[c * 4] * world[c * 4] + world[c * 4 + 1] * world[c * 4 + 1] + world[c * 4 + 2] * world[c * 4 + 2];
        // For an x axis scaled by 2 the column (2, 0, 0) has squared length 4 and becomes (0.5, 0,
        // 0), the inverse scale. An axis squashed to zero length gives zeros instead of a division
        // by zero.
        for (int r = 0; r < 3; ++r) nm[c * 3 + r] = l2 > 0 ? world[c * 4 + r] / l2 : 0;
    }
    for (size_t i = 0; i < n; ++i) {
        ModelVertex& v = part.vertices[i];
        const double x = pos[i * 3], y = pos[i * 3 + 1], z = pos[i * 3 + 2];
        for (int r = 0; r < 3; ++r)
            v.p[r] = static_cast<float>(world[r] * x + world[4 + r] * y + world[8 + r] * z + world[12 + r]);
        Vector3 nn{0, 1, 0};
        if (hasNormals) {
            const double a = nrm[i * 3], b = nrm[i * 3 + 1], c = nrm[i * 3 + 2];
            nn = Vector3{static_cast<float>(nm[0] * a + nm[3] * b + nm[6] * c),
                         static_cast<float>(nm[1] * a + nm[4] * b + nm[7] * c),
                         static_cast<float>(nm[2] * a + nm[5] * b + nm[8] * c)}
                     .normalized();
        }
        v.n[0] = nn.x, v.n[1] = nn.y, v.n[2] = nn.z;
        v.uv[0] = hasUv ? uv[i * 2] : 0, v.uv[1] = hasUv ? uv[i * 2 + 1] : 0;
        if (hasTangents) {
            const double ta = tan[i * 4], b = tan[i * 4 + 1], c = tan[i * 4 + 2];
            // Tangents lie in the surface, so they go through the matrix itself rather than the
            // normals' one, and without the translation.
            Vector3 t{static_cast<float>(world[0] * ta + world[4] * b + world[8] * c),
                      static_cast<float>(world[1] * ta + world[5] * b + world[9] * c),
                      static_cast<float>(world[2] * ta + world[6] * b + world[10] * c)};
            t = t.normalized();
            v.t[0] = t.x, v.t[1] = t.y, v.t[2] = t.z, v.t[3] = tan[i * 4 + 3] < 0 ? -1.0f : 1.0f;
        }
    }
    if (!hasTangents) MakeTangents(part);
    if (!hasNormals) {  // flat normals from the faces
        for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
            const float* a = part.vertices[part.indices[i]].p;
            const float* b = part.vertices[part.indices[i + 1]].p;
            const float* c = part.vertices[part.indices[i + 2]].p;
            // By the right hand rule this points to the side from which a, b, c run
            // counter-clockwise, which is the front in glTF. Positions are already in model space
            // here.
            Vector3 f =
                Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]}).normalized();
            for (int k = 0; k < 3; ++k) {
                float* nn = part.vertices[part.indices[i + k]].n;
                nn[0] = f.x, nn[1] = f.y, nn[2] = f.z;
            }
        }
    }
    out.parts.push_back(std::move(part));
    return true;
}

// The matrix is handed down the recursion, so each node combines its own with all those above it.
// The depth limit also ends a file whose nodes form a cycle, which would otherwise recurse without
// end.
bool AddNode(const tinygltf::Model& m, int index, const M4& parent, ModelData& out, std::string& error, int depth) {
    if (index < 0 || index >= static_cast<int>(m.nodes.size()) || depth > 64) return error = "a broken node tree", false;
    const auto& node = m.nodes[static_cast<size_t>(index)];
    const M4 world = Mul(parent, NodeMatrix(node));
    if (node.mesh >= 0) {
        if (node.mesh >= static_cast<int>(m.meshes.size())) return error = "a node naming a mesh that is not there", false;
        for (const auto& prim : m.meshes[static_cast<size_t>(node.mesh)].primitives)
            if (!AddPrimitive(m, prim, world, out, error)) return false;
    } else if (!node.name.empty()) {
        // A named node without a mesh serves as a marker. Only its position is kept, taken from
        // the last column of its world matrix, and a later node of the same name replaces an
        // earlier one.
        out.anchors[node.name] = {static_cast<float>(world[12]), static_cast<float>(world[13]), static_cast<float>(world[14])};
    }
    for (int child : node.children)
        if (!AddNode(m, child, world, out, error, depth + 1)) return false;
    return true;
}

// Formats other than 8 bits with one to four channels, and images with too few bytes, come back as
// an empty image, which LoadModelData recognises by its zero width.
ModelImage ToRgba(const tinygltf::Image& img) {
    ModelImage out;
    if (img.width <= 0 || img.height <= 0 || img.bits != 8 || img.component < 1 || img.component > 4) return out;
    const size_t px = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    if (img.image.size() < px * static_cast<size_t>(img.component)) return out;
    out.w = img.width, out.h = img.height;
    out.rgba.resize(px * 4);
    for (size_t i = 0; i < px; ++i) {
        const unsigned char* s = &img.image[i * static_cast<size_t>(img.component)];
        unsigned char* d = &out.rgba[i * 4];
        d[0] = s[0];
        // One or two channels mean grey, spread over red, green and blue; the second of two is
        // alpha. So (90, 200) becomes (90, 90, 90, 200), and images without alpha become opaque.
        d[1] = img.component >= 3 ? s[1] : s[0];
        d[2] = img.component >= 3 ? s[2] : s[0];
        d[3] = img.component == 4 ? s[3] : img.component == 2 ? s[1] : 255;
    }
    return out;
}

}  // namespace

size_t ModelData::triangles() const {
    size_t n = 0;
    // Divided part by part, so leftover indices that do not fill a triangle are not counted.
    for (const auto& p : parts) n += p.indices.size() / 3;
    return n;
}

// Reads a .glb or .gltf file whole; the error names the file and what went wrong.
static bool ReadGltf(const std::string& path, tinygltf::Model& m, std::string& error) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    // Only a name ending in exactly ".glb" is read as binary; anything else is parsed as glTF's
    // JSON form. The length test keeps the start position passed to compare from wrapping below
    // zero.
    const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&m, &err, &warn, path) : loader.LoadASCIIFromFile(&m, &err, &warn, path);
    if (!ok) {
        // tinygltf's messages run over lines; the first says what went wrong.
        std::string first = err.substr(0, err.find('\n'));
        error = path + ": " + (first.empty() ? "not a glTF file" : first);
    }
    return ok;
}

// Resets `out` first and fills it as it goes, so after a failure it can hold part of the model and
// should not be used.
bool LoadModelData(const std::string& path, ModelData& out, std::string& error) {
    out = ModelData{};
    tinygltf::Model m;
    if (!ReadGltf(path, m, error)) return false;
    // Unusable images are kept as empty entries, so positions in out.images still match the
    // file's. This must run before the materials, whose texture lookup tests these entries.
    for (const auto& img : m.images) out.images.push_back(ToRgba(img));
    // Follows a texture to its source image and returns the image's index, or -1 when any link is
    // missing or the image could not be converted.
    auto texture = [&](int texIndex) {
        if (texIndex < 0 || texIndex >= static_cast<int>(m.textures.size())) return -1;
        const int src = m.textures[static_cast<size_t>(texIndex)].source;
        if (src < 0 || src >= static_cast<int>(out.images.size()) || out.images[static_cast<size_t>(src)].w == 0) return -1;
        return src;
    };
    for (const auto& mat : m.materials) {
        ModelMaterial mm;
        mm.name = mat.name;
        const auto& pbr = mat.pbrMetallicRoughness;
        for (size_t i = 0; i < 4 && i < pbr.baseColorFactor.size(); ++i)
            mm.baseColor[i] = static_cast<float>(pbr.baseColorFactor[i]);
        mm.metallic = static_cast<float>(pbr.metallicFactor);
        mm.roughness = static_cast<float>(pbr.roughnessFactor);
        for (size_t i = 0; i < 3 && i < mat.emissiveFactor.size(); ++i)
            mm.emissive[i] = static_cast<float>(mat.emissiveFactor[i]);
        mm.baseTexture = texture(pbr.baseColorTexture.index);
        mm.normalTexture = texture(mat.normalTexture.index);
        out.materials.push_back(mm);
    }
    // A missing or invalid default scene falls back to the first one.
    const int scene = m.defaultScene >= 0 && m.defaultScene < static_cast<int>(m.scenes.size()) ? m.defaultScene : 0;
    if (!m.scenes.empty()) {
        for (int node : m.scenes[static_cast<size_t>(scene)].nodes)
            if (!AddNode(m, node, Identity(), out, error, 0)) return error = path + ": " + error, false;
    } else {
        // Without scenes there are no placed nodes to follow, so each mesh is taken once,
        // untransformed, and no anchors are recorded.
        for (const auto& mesh : m.meshes)
            for (const auto& prim : mesh.primitives)
                if (!AddPrimitive(m, prim, Identity(), out, error)) return error = path + ": " + error, false;
    }
    if (out.parts.empty()) return error = path + ": no triangles in it", false;
    bool first = true;
    for (const auto& p : out.parts)
        for (const auto& v : p.vertices) {
            Vector3 q{v.p[0], v.p[1], v.p[2]};
            // The first vertex seeds both corners, so the box does not stretch to include the
            // origin.
            if (first) out.min = out.max = q, first = false;
            out.min = Vector3::Min(out.min, q), out.max = Vector3::Max(out.max, q);
        }
    return true;
}

// Uses only the file's first skin and merges all primitives bound to it into one vertex and index
// list. Node transforms are not applied to the vertices, since in glTF the joints alone place a
// skinned mesh.
bool LoadSkinData(const std::string& path, SkinData& out, std::string& error) {
    out = SkinData{};
    tinygltf::Model m;
    if (!ReadGltf(path, m, error)) return false;
    if (m.skins.empty() || m.skins[0].joints.empty()) return error = path + ": no skin in it", false;
    const auto& skin = m.skins[0];
    const size_t joints = skin.joints.size();
    std::vector<float> ibm;
    if (!ReadFloats(m, skin.inverseBindMatrices, 16, ibm) || ibm.size() != joints * 16)
        return error = path + ": the skin's inverse bind matrices do not fit its joints", false;
    // Maps a node's index to its place in the skin's joint list, with -1 for nodes that are not
    // joints. Vertices and parents refer to joints by that place, not by node.
    std::vector<int> jointOfNode(m.nodes.size(), -1);
    for (size_t j = 0; j < joints; ++j) {
        const int node = skin.joints[j];
        if (node < 0 || node >= static_cast<int>(m.nodes.size())) return error = path + ": a joint that is no node", false;
        jointOfNode[static_cast<size_t>(node)] = static_cast<int>(j);
        out.joints.push_back(m.nodes[static_cast<size_t>(node)].name);
        std::array<float, 16> mat;
        std::copy(ibm.begin() + static_cast<long>(j * 16), ibm.begin() + static_cast<long>(j * 16 + 16), mat.begin());
        out.inverseBind.push_back(mat);
    }
    // glTF stores children, not parents, so the links are turned round here. With joints at nodes
    // 5 and 7, and 7 a child of 5, parents becomes {-1, 0}. A joint under a node that is not a
    // joint also keeps -1 and counts as a root.
    out.parents.assign(joints, -1);
    for (size_t n = 0; n < m.nodes.size(); ++n)
        for (int child : m.nodes[n].children)
            if (child >= 0 && child < static_cast<int>(m.nodes.size()) && jointOfNode[static_cast<size_t>(child)] >= 0)
                out.parents[static_cast<size_t>(jointOfNode[static_cast<size_t>(child)])] = jointOfNode[n];
    for (const auto& node : m.nodes) {
        // Leaves out unskinned meshes and those bound to another skin, whose joint numbers would
        // mean something else.
        if (node.skin != 0 || node.mesh < 0 || node.mesh >= static_cast<int>(m.meshes.size())) continue;
        for (const auto& prim : m.meshes[static_cast<size_t>(node.mesh)].primitives) {
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
            auto attr = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            std::vector<float> pos, nrm, col, jnt, wts;
            if (!ReadFloats(m, attr("POSITION"), 3, pos)) return error = path + ": a mesh without readable positions", false;
            const size_t n = pos.size() / 3;
            // Unlike normals and colours, joints and weights are required, because a vertex
            // without them could not be posed.
            if (!ReadFloats(m, attr("JOINTS_0"), 4, jnt) || jnt.size() != n * 4 || !ReadFloats(m, attr("WEIGHTS_0"), 4, wts) ||
                wts.size() != n * 4)
                return error = path + ": a skinned mesh without its joints and weights", false;
            const bool hasNormals = ReadFloats(m, attr("NORMAL"), 3, nrm) && nrm.size() == n * 3;
            const int colourAt = attr("COLOR_0");
            // Colours may have three or four components. Asking for four from a three component
            // accessor would make ReadFloats refuse it, so the count follows the accessor's type.
            const int colourComps = colourAt >= 0 && colourAt < static_cast<int>(m.accessors.size()) &&
                                            m.accessors[static_cast<size_t>(colourAt)].type == TINYGLTF_TYPE_VEC3
                                        ? 3
                                        : 4;
            const bool hasColour =
                ReadFloats(m, attr("COLOR_0"), colourComps, col) && col.size() == n * static_cast<size_t>(colourComps);
            // The material's base colour is multiplied into every vertex colour below, with white
            // standing in when there is no material.
            float base[4] = {1, 1, 1, 1};
            if (prim.material >= 0 && prim.material < static_cast<int>(m.materials.size())) {
                const auto& f = m.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
                for (size_t i = 0; i < 4 && i < f.size(); ++i) base[i] = static_cast<float>(f[i]);
            }
            std::vector<uint32_t> idx;
            if (!ReadIndices(m, prim.indices, n, idx)) return error = path + ": a mesh whose indices do not fit it", false;
            // Where this primitive's vertices start in the merged list. Its indices count from
            // zero and are shifted by this much at the end of the loop.
            const uint32_t first = static_cast<uint32_t>(out.vertices.size());
            for (size_t i = 0; i < n; ++i) {
                SkinVertex v{};
                // The two heaviest of the four influences, their weights made to sum to one.
                float bestW[2] = {0, 0}, bestJ[2] = {0, 0};
                for (int k = 0; k < 4; ++k) {
                    const float j = jnt[i * 4 + static_cast<size_t>(k)], w = wts[i * 4 + static_cast<size_t>(k)];
                    // Unused slots are passed over before the joint check, so whatever joint
                    // number they hold cannot fail the file.
                    if (w <= 0) continue;
                    if (j < 0 || j >= static_cast<float>(joints))
                        return error = path + ": a vertex bound to a joint the skin does not have", false;
                    // A new heaviest influence pushes the old one into second place. Weights 0.5,
                    // 0.3, 0.15 and 0.05 keep the first two, which the division by 0.8 turns into
                    // 0.625 and 0.375.
                    if (w > bestW[0])
                        bestW[1] = bestW[0], bestJ[1] = bestJ[0], bestW[0] = w, bestJ[0] = j;
                    else if (w > bestW[1])
                        bestW[1] = w, bestJ[1] = j;
                }
                const float sum = bestW[0] + bestW[1];
                // Guards the division that follows when no slot carried real weight.
                if (sum <= 1e-6f) return error = path + ": a vertex bound to no joint", false;
                for (int k = 0; k < 2; ++k) v.joints[k] = bestJ[k], v.weights[k] = bestW[k] / sum;
                for (int k = 0; k < 3; ++k) v.p[k] = pos[i * 3 + static_cast<size_t>(k)];
                Vector3 nn = hasNormals ? Vector3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}.normalized() : Vector3::up();
                v.n[0] = nn.x, v.n[1] = nn.y, v.n[2] = nn.z;
                // The fourth value of a three component colour counts as 1, leaving the material's
                // alpha as it is.
                for (int k = 0; k < 4; ++k)
                    v.c[k] = base[k] * (hasColour && k < colourComps
                                            ? col[i * static_cast<size_t>(colourComps) + static_cast<size_t>(k)]
                                            : 1.0f);
                out.vertices.push_back(v);
            }
            for (uint32_t k : idx) out.indices.push_back(first + k);
        }
    }
    if (out.indices.empty()) return error = path + ": no skinned triangles in it", false;
    // Reading the first vertex is valid here, because the index list is not empty and each index
    // was checked against its vertices.
    out.min = out.max = Vector3{out.vertices[0].p[0], out.vertices[0].p[1], out.vertices[0].p[2]};
    for (const auto& v : out.vertices) {
        const Vector3 q{v.p[0], v.p[1], v.p[2]};
        out.min = Vector3::Min(out.min, q), out.max = Vector3::Max(out.max, q);
    }
    return true;
}

// Builds a cube with sides of one unit, centred on the origin. Each face has its own four
// vertices, so normals and texture coordinates can differ across the edges.
ModelData StandInModel() {
    ModelData d;
    ModelPart part;
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (auto& f : n) {
        Vector3 nn{f[0], f[1], f[2]};
        // Picks an in-plane axis that is not parallel to the normal; otherwise the cross product
        // below would be zero and the face would collapse.
        Vector3 u = std::fabs(nn.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 w = Vector3::Cross(nn, u);
        const uint32_t base = static_cast<uint32_t>(part.vertices.size());
        for (auto [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            // The corner lies half a unit out along the normal and half a unit either way along
            // the two face axes. The same a and b, moved from -1..1 to 0..1, become the texture
            // coordinates.
            Vector3 p = nn * 0.5f + u * (a * 0.5f) + w * (b * 0.5f);
            part.vertices.push_back(
                {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {a * 0.5f + 0.5f, b * 0.5f + 0.5f}, {u.x, u.y, u.z, 1}});
        }
        // Wound so the outside faces front whichever way the face's axes turn.
        static const uint32_t kCcw[6] = {0, 1, 2, 0, 2, 3}, kCw[6] = {0, 2, 1, 0, 3, 2};
        const uint32_t* order = Vector3::Dot(Vector3::Cross(u, w), nn) > 0 ? kCcw : kCw;
        for (int i = 0; i < 6; ++i) part.indices.push_back(base + order[i]);
    }
    // Refers to the magenta material, the only one, added just below.
    part.material = 0;
    d.parts.push_back(std::move(part));
    ModelMaterial magenta;
    magenta.name = "missing";
    magenta.baseColor[0] = 0.9f, magenta.baseColor[1] = 0.05f, magenta.baseColor[2] = 0.8f;
    d.materials.push_back(magenta);
    d.min = {-0.5f, -0.5f, -0.5f}, d.max = {0.5f, 0.5f, 0.5f};
    return d;
}

ModelCache::ModelCache() = default;

ModelCache::~ModelCache() {
    // The context may be gone already at exit; GL objects die with it.
}

// Colour images are stored as sRGB so that sampling returns linear light. Normal maps hold
// directions, not colours, and must be uploaded with `srgb` false or they would be bent.
unsigned ModelCache::UploadTexture(const ModelImage& image, bool srgb) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, image.w, image.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // half the lookups of trilinear
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

GpuModel ModelCache::MakeGpu(const ModelData& data) {
    // The shared objects are made with the first model rather than in the constructor, which
    // therefore needs no GL context. A set white_ marks all three as present.
    if (!white_) {
        // One white texel leaves a multiplied colour unchanged, and (128, 128, 255) decodes to a
        // normal pointing almost straight out of the surface.
        ModelImage w{1, 1, {255, 255, 255, 255}}, n{1, 1, {128, 128, 255, 255}};
        white_ = UploadTexture(w, true);
        flatNormal_ = UploadTexture(n, false);
        glGenBuffers(1, &instanceBuffer_);
    }
    GpuModel g;
    // One slot per image, 0 meaning not uploaded yet, so materials that share an image share a
    // texture. Colour and normal uses are kept apart because an image used as both needs two
    // storage formats.
    std::vector<unsigned> baseTex(data.images.size(), 0), normalTex(data.images.size(), 0);
    for (const auto& mat : data.materials) {
        GpuMaterial gm;
        std::copy(std::begin(mat.baseColor), std::end(mat.baseColor), gm.baseColor);
        std::copy(std::begin(mat.emissive), std::end(mat.emissive), gm.emissive);
        gm.metallic = mat.metallic, gm.roughness = mat.roughness;
        // Materials without images get these defaults, so a shader can sample both textures
        // without a special case.
        gm.baseTexture = white_, gm.normalTexture = flatNormal_;
        if (mat.baseTexture >= 0) {
            unsigned& t = baseTex[static_cast<size_t>(mat.baseTexture)];
            if (!t) t = UploadTexture(data.images[static_cast<size_t>(mat.baseTexture)], true);
            gm.baseTexture = t;
        }
        if (mat.normalTexture >= 0) {
            unsigned& t = normalTex[static_cast<size_t>(mat.normalTexture)];
            if (!t) t = UploadTexture(data.images[static_cast<size_t>(mat.normalTexture)], false);
            gm.normalTexture = t;
        }
        g.materials.push_back(gm);
    }
    // The index just past the file's own materials. Parts without a material point there, and the
    // plain one is appended after the loop only if some part needed it.
    const int plain = static_cast<int>(g.materials.size());
    bool needPlain = false;
    for (const auto& p : data.parts) {
        GpuPart gp;
        glGenVertexArrays(1, &gp.vao);
        // The attribute layout and the index buffer below are recorded in whichever vertex array
        // is bound, so it has to be bound first and released only after both are set.
        glBindVertexArray(gp.vao);
        glGenBuffers(1, &gp.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, gp.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size() * sizeof(ModelVertex)), p.vertices.data(),
                     GL_STATIC_DRAW);
        const GLsizei stride = sizeof(ModelVertex);
        glEnableVertexAttribArray(0);
        // Locations 0 to 3 are position, normal, texture coordinates and tangent; a vertex shader
        // used with these parts must declare the same ones.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, p)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, n)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, t)));
        glGenBuffers(1, &gp.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gp.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(uint32_t)), p.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        gp.count = static_cast<int>(p.indices.size());
        gp.material = p.material >= 0 ? p.material : plain;
        needPlain = needPlain || p.material < 0;
        g.parts.push_back(gp);
    }
    if (needPlain) {
        GpuMaterial gm;
        gm.baseTexture = white_, gm.normalTexture = flatNormal_;
        g.materials.push_back(gm);
    }
    g.min = data.min, g.max = data.max;
    g.triangles = data.triangles();
    return g;
}

const GpuModel& ModelCache::Get(const std::string& name) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    ModelData data;
    std::string error;
    bool standIn = false;
    if (!LoadModelData(AssetPath("models/" + name), data, error)) {
        log_.push_back("model not loaded, drawn as a stand-in: " + error);
        data = StandInModel();
        standIn = true;
    }
    GpuModel g = MakeGpu(data);
    g.standIn = standIn;
    return models_.emplace(name, std::move(g)).first->second;
}

// A name already present keeps its model and the new data is ignored, whether it came from Get or
// from an earlier Put.
const GpuModel& ModelCache::Put(const std::string& name, const ModelData& data) {
    auto it = models_.find(name);
    if (it != models_.end()) return it->second;
    return models_.emplace(name, MakeGpu(data)).first->second;
}

// Fills the cache ahead of use, so file reading and uploads do not fall in the middle of drawing.
void ModelCache::Preload(const std::vector<std::string>& names) {
    for (const auto& n : names) Get(n);
}

std::vector<std::string> ModelCache::TakeLog() {
    std::vector<std::string> out;
    // Swapping with an empty list hands each message out once and clears the log in the same step.
    out.swap(log_);
    return out;
}

// Replaces the whole content of the shared instance buffer, so draws that rely on an earlier
// upload must be issued before the next one.
void ModelCache::Upload(const ModelInstance* instances, int count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(static_cast<size_t>(count) * sizeof(ModelInstance)), instances,
                 GL_STREAM_DRAW);
}

// Draws `count` instances starting at `first`, read from `buffer`, or from the shared buffer that
// Upload fills when `buffer` is 0.
void ModelCache::DrawPart(const GpuPart& part, int count, unsigned buffer, int first) {
    glBindVertexArray(part.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer ? buffer : instanceBuffer_);
    // The starting instance is expressed as a byte offset into the buffer, so one upload can hold
    // the instances of several draws.
    const uintptr_t base = static_cast<uintptr_t>(first) * sizeof(ModelInstance);
    // Per-instance data is read as five vec4 attributes, 16 bytes apart. They are set again on
    // each draw because the vertex array remembers the buffer and offset of the previous one.
    for (unsigned i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kInstanceAttrib + i);
        glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, sizeof(ModelInstance),
                              reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
        // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstanceAttrib + i, 1);
    }
    // With an index buffer bound through the vertex array, the null pointer means offset zero in
    // that buffer.
    glDrawElementsInstanced(GL_TRIANGLES, part.count, GL_UNSIGNED_INT, nullptr, count);
    ++drawCalls_;
    // Counts triangles over all instances: a part with 36 indices drawn 10 times adds 120.
    triangles_ += static_cast<size_t>(part.count / 3) * static_cast<size_t>(count);
}

}  // namespace ft::window
