// Who is where: the senses' grid must name the same soldiers, nearest first, as a walk over
// every soldier would, wherever the question is asked from (inside the crowd, at its edge, far
// outside it) and for either side.
#include "platform/framework/NpcSenses.h"

#include <algorithm>

#include "TestWorld.h"
#include "combat/SoldierFixture.h"
#include "content/SceneKit.h"

namespace ft::test {
namespace {

class NpcSensesTest : public WorldTest {};

TEST_F(NpcSensesTest, NearestNamesTheSameSoldiersAsAWalkOverAll) {
    content::SolidBox(world, "Ground", {0, -0.5f, 0}, {400, 1, 400});
    uint32_t seed = 11;
    auto rnd = [&](float a, float b) {
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // Both sides spread over many cells, a few stragglers far out, some of them fallen.
    std::vector<Soldier> all;
    for (int i = 0; i < 80; ++i) {
        const bool far = i % 20 == 0;
        const Vector3 at{rnd(-60, 60) + (far ? 130.0f : 0.0f), 0, rnd(-50, 50) - (far ? 90.0f : 0.0f)};
        all.push_back(MakeSoldier(world, {"Soldier", at, i % 3 == 0}));
        if (i % 11 == 5) all.back().health->dead = true;
    }
    NpcSenses& senses = NpcSenses::Of(world);
    auto walk = [&](int side, Vector3 at, float range, int capacity, const NpcBrain* except) {
        std::vector<std::pair<float, NpcBrain*>> near;
        for (const Soldier& s : all)
            if (s.brain != except && s.brain->alive() && s.brain->side() == side) {
                const float d = Vector3::Distance(at, s.root->transform().position());
                if (d <= range) near.emplace_back(d, s.brain);
            }
        std::stable_sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<NpcBrain*> out;
        for (size_t i = 0; i < near.size() && static_cast<int>(i) < capacity; ++i) out.push_back(near[i].second);
        return out;
    };
    struct Case {
        Vector3 at;
        float range;
        int capacity;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, 25, 4},       {{0, 0, 0}, 140, 8},      {{3, 0, -7}, 500, 1},   {{59, 0, 49}, 30, 6},
        {{-300, 0, 250}, 140, 4}, {{-300, 0, 250}, 500, 3}, {{130, 0, -90}, 15, 8}, {{0, 0, 0}, 0.5f, 4},
    };
    auto check = [&](const char* spread) {
        for (int side : {side::kEnemy, side::kPlayer})
            for (const Case& c : cases)
                for (const NpcBrain* except :
                     {static_cast<const NpcBrain*>(nullptr), static_cast<const NpcBrain*>(all[3].brain)}) {
                    NpcBrain* got[8];
                    const int n = senses.Nearest(side, c.at, c.range, got, c.capacity, except);
                    EXPECT_EQ(std::vector<NpcBrain*>(got, got + n), walk(side, c.at, c.range, c.capacity, except))
                        << spread << ": side " << side << " from " << c.at.x << "," << c.at.z << " within " << c.range;
                }
    };
    check("a few hundred metres");
    // One of each side five kilometres out: the grid spans them and still answers the same.
    for (bool friendSide : {false, true}) all.push_back(MakeSoldier(world, {"Soldier", {5000, 0, -5000}, friendSide}));
    check("five kilometres");
    NpcBrain* none[1];
    EXPECT_EQ(senses.Nearest(side::kEnemy, {}, 100, none, 0), 0);
}

TEST_F(NpcSensesTest, CoverSpotsLieBesideTheSolidsAndFollowTheirComingAndGoing) {
    content::SolidBox(world, "Ground", {0, -0.5f, 0}, {120, 1, 120});
    content::SolidBox(world, "Crate", {0, 0.6f, 0}, {2.4f, 1.2f, 1.2f});
    MakeSoldier(world, {"Soldier", {-20, 0, -20}, false});
    Frames(2);  // the mesh, and the spots found as the soldier arrived
    NpcSenses& senses = NpcSenses::Of(world);
    CoverSpot all[64];
    const int n = senses.CoverNear({0, 0, 0}, 1000, all, 64);
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) EXPECT_LT(Vector3::Distance(all[i].position, {0, 0, 0}), 2.5f) << i;  // beside the crate
    // Near a point, the nearest of them first, as a walk over all of them would name them.
    struct Case {
        Vector3 at;
        float radius;
        int capacity;
    };
    for (Case c : {Case{{1, 0, 1}, 3, 2}, Case{{-14, 0, 3}, 20, 64}, Case{{-14, 0, 3}, 12, 64}, Case{{0, 0, 0}, 0.1f, 4}}) {
        std::vector<std::pair<float, Vector3>> want;
        for (int i = 0; i < n; ++i)
            if (const float d = Vector3::Distance(c.at, all[i].position); d <= c.radius) want.emplace_back(d, all[i].position);
        std::stable_sort(want.begin(), want.end(), [](auto& a, auto& b) { return a.first < b.first; });
        CoverSpot got[64];
        const int k = senses.CoverNear(c.at, c.radius, got, c.capacity);
        ASSERT_EQ(k, std::min<int>(static_cast<int>(want.size()), c.capacity)) << c.at.x << " within " << c.radius;
        for (int i = 0; i < k; ++i) EXPECT_EQ(got[i].position, want[static_cast<size_t>(i)].second) << i;
    }
    // A second crate brings its own spots; taking the first away takes its spots with it.
    GameObject& shed = content::SolidBox(world, "Shed", {30, 1.5f, 30}, {4, 3, 4});
    Frames(1);
    CoverSpot near[8];
    EXPECT_GT(senses.CoverNear({30, 0, 30}, 5, near, 8), 0);
    world.Destroy(&shed);
    Frames(1);
    EXPECT_EQ(senses.CoverNear({30, 0, 30}, 5, near, 8), 0);
    EXPECT_EQ(senses.coverCount(), n);
}

}  // namespace
}  // namespace ft::test
