// The chain of scenes: every scene the game loads by name or by build index is shipped, under
// the index the level screen's "GameSceneNo" and the start-up steps use.
#include <set>

#include "TestWorld.h"
#include "content/Scenes.h"

namespace ft::test {
namespace {

class SceneTableTest : public WorldTest {};

TEST_F(SceneTableTest, EverySceneTheChainLoadsIsShippedUnderItsIndex) {
    content::RegisterScenes(world);
    struct Row {
        const char* name;
        int index;
        bool pending;  // not built yet: checked once it is registered
    };
    const Row rows[] = {
        {content::kConsentScene, 0, false},   {"MainMenu", 1, false},
        {"LevelSelection", 2, false},         {"GunSelection", 3, false},
        {"GamePlayLevelBased", 4, false},     {"GamePlayLevelBased1", 5, false},
        {"GamePlayLevelBased2", 6, false},    {"TDM", 7, false},
        {"GamePlayLevelBased3", 8, false},    {"GamePlayLevelBased4", 9, false},
        {"GamePlayFree", 10, true},           {content::kSplashScene, 11, false},
        {content::kNextModeScene, 12, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SceneInfo* info = world.scenes().Find(row.name);
        if (!info && row.pending) continue;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->buildIndex, row.index);
        EXPECT_EQ(world.scenes().Find(row.index), info);
    }
    std::set<std::string> names;
    std::set<int> indices;
    for (const SceneInfo& s : world.scenes().scenes()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
        EXPECT_TRUE(indices.insert(s.buildIndex).second) << "index " << s.buildIndex << " twice";
    }
}

}  // namespace
}  // namespace ft::test
