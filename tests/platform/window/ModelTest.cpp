// The model files the game ships, read as the window reads them, and what a bad file does.
#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/window/Assets.h"
#include "platform/window/Model.h"
#include "platform/window/Skinning.h"
#include "platform/window/SoldierPose.h"

namespace ft::window {
namespace {

std::vector<std::string> ShippedModels() {
    std::vector<std::string> names;
    for (const std::string folder : {"", "guns/"})
        if (DIR* d = opendir(AssetPath("models/" + folder).c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n.size() > 4 && n.substr(n.size() - 4) == ".glb") names.push_back(folder + n);
            }
            closedir(d);
        }
    return names;
}

// Every shipped model reads, has triangles within its budget, bounds that stand it on the
// ground, and materials whose textures decoded.
TEST(ModelTest, EveryShippedModelReadsWithinItsBudget) {
    const auto names = ShippedModels();
    ASSERT_GE(names.size(), 10u) << "no models found under " << AssetsDir();
    for (const std::string& name : names) {
        ModelData m;
        std::string error;
        ASSERT_TRUE(LoadModelData(AssetPath("models/" + name), m, error)) << error;
        // Distant scenery is a few big meshes; a prop or a building stays under 3k triangles.
        const bool scenery = name == "hills.glb" || name == "skyline.glb";
        EXPECT_GT(m.triangles(), 4u) << name;
        EXPECT_LE(m.triangles(), scenery ? 6000u : name.starts_with("guns/") ? 2000u : 3000u) << name;
        EXPECT_GT(m.max.y - m.min.y, 0.01f) << name;
        for (const auto& mat : m.materials) {
            if (mat.baseTexture >= 0) {
                EXPECT_GT(m.images[static_cast<size_t>(mat.baseTexture)].w, 0) << name;
            }
            if (mat.normalTexture >= 0) {
                EXPECT_GT(m.images[static_cast<size_t>(mat.normalTexture)].w, 0) << name;
            }
        }
        for (const auto& part : m.parts)
            for (const auto& v : part.vertices) {
                const float len2 = v.n[0] * v.n[0] + v.n[1] * v.n[1] + v.n[2] * v.n[2];
                ASSERT_NEAR(len2, 1.0f, 0.02f) << name;
            }
    }
}

// The figures: each soldier kind (both sides), the villager and the animals is one skinned mesh
// whose joints are the skeleton the window poses, every vertex bound with weights summing to one.
TEST(ModelTest, EveryFigureIsOneSkinnedMeshOnItsSkeleton) {
    struct Case {
        const char* file;
        bool humanoid;
    };
    const Case cases[] = {{"soldier_rifleman.glb", true},
                          {"soldier_rifleman_ally.glb", true},
                          {"soldier_swat.glb", true},
                          {"soldier_swat_ally.glb", true},
                          {"soldier_deathsparrow.glb", true},
                          {"soldier_deathsparrow_ally.glb", true},
                          {"soldier_commander.glb", true},
                          {"soldier_commander_ally.glb", true},
                          {"villager.glb", true},
                          {"goat.glb", false},
                          {"camel.glb", false}};
    for (const Case& c : cases) {
        SkinData skin;
        std::string error;
        ASSERT_TRUE(LoadSkinData(AssetPath(std::string("models/") + c.file), skin, error)) << error;
        EXPECT_LE(skin.joints.size(), static_cast<size_t>(kMostSkinJoints)) << c.file;
        if (c.humanoid) {
            ASSERT_EQ(skin.joints.size(), static_cast<size_t>(kBoneCount)) << c.file;
            for (int b = 0; b < kBoneCount; ++b) {
                EXPECT_EQ(skin.joints[static_cast<size_t>(b)], BoneName(b)) << c.file;
                const int parent = b == kHips ? -1 : BoneParent(b);
                EXPECT_EQ(skin.parents[static_cast<size_t>(b)], parent) << c.file << " " << BoneName(b);
            }
            EXPECT_NEAR(skin.min.y, 0.0f, 0.01f) << c.file << " stands on the ground";
            EXPECT_GT(skin.max.y, 1.65f) << c.file;
        }
        EXPECT_GT(skin.triangles(), 200u) << c.file;
        EXPECT_LT(skin.triangles(), 4000u) << c.file;
        for (const SkinVertex& v : skin.vertices) {
            float sum = 0;
            for (float w : v.weights) sum += w;
            ASSERT_NEAR(sum, 1.0f, 1e-3f) << c.file;
        }
    }
    // A model with no skin is no figure: a clear error, not a crash.
    SkinData none;
    std::string error;
    EXPECT_FALSE(LoadSkinData(AssetPath("models/crate.glb"), none, error));
    EXPECT_NE(error.find("no skin"), std::string::npos) << error;
}

TEST(ModelTest, ATexturedModelBringsItsColourAndNormalMaps) {
    ModelData m;
    std::string error;
    ASSERT_TRUE(LoadModelData(AssetPath("models/crate.glb"), m, error)) << error;
    bool base = false, normal = false;
    for (const auto& mat : m.materials) base |= mat.baseTexture >= 0, normal |= mat.normalTexture >= 0;
    EXPECT_TRUE(base);
    EXPECT_TRUE(normal);
}

// A missing file, an empty one, a truncated one and one that is not glTF at all each fail with
// a one-line reason naming the file; the stand-in is what the cache draws instead.
TEST(ModelTest, MissingOrDamagedFilesFailWithOneLine) {
    const std::string dir = ::testing::TempDir();
    std::ifstream good(AssetPath("models/crate.glb"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    const std::pair<std::string, std::string> files[] = {
        {"empty.glb", ""},
        {"truncated.glb", bytes.substr(0, bytes.size() / 2)},
        {"text.glb", "this is not a model\n"},
        {"json.gltf", "{\"asset\":{\"version\":\"2.0\"},\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":7}}]}]}"},
    };
    for (const auto& [name, content] : files) std::ofstream(dir + "/" + name, std::ios::binary) << content;
    for (const std::string name : {"nowhere.glb", "empty.glb", "truncated.glb", "text.glb", "json.gltf"}) {
        ModelData m;
        std::string error;
        EXPECT_FALSE(LoadModelData(dir + "/" + name, m, error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    const ModelData standIn = StandInModel();
    EXPECT_EQ(standIn.triangles(), 12u);
}

}  // namespace
}  // namespace ft::window
