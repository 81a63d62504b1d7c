#include "platform/engine/Physics.h"

#include "content/SceneKit.h"

#include <functional>

#include "TestWorld.h"

namespace ft {
namespace {

// Counts what physics reports to an object.
class ContactLog : public Component {
    FT_COMPONENT(ContactLog)
public:
    // The first two count triggers only; a solid contact shows up in `collisions`, and its end is
    // not counted.
    int enters = 0, exits = 0, collisions = 0;
    std::string lastOther;
    // Kept as a copy, so a test can look at the contact long after the callback has returned.
    Collision lastCollision;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        lastOther = other.gameObject().name;
    }
    void OnTriggerExit(Collider& other) override {
        ++exits;
        lastOther = other.gameObject().name;
    }
    void OnCollisionEnter(Collision& c) override {
        ++collisions;
        lastCollision = c;
    }
};

// The helpers are public because the case tables hold lambdas that call them through a PhysicsTest
// reference from within derived test classes.
class PhysicsTest : public test::WorldTest {
public:
    template <class C> C& Make(const std::string& name, Vector3 pos, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.layer = layer;
        // The object is put in place before the collider is added, so the collider never stands at
        // the origin first.
        o.transform().SetPosition(pos);
        return o.AddComponent<C>();
    }
    SphereCollider& Sphere(const std::string& name, Vector3 pos, float r, int layer = 0) {
        auto& s = Make<SphereCollider>(name, pos, layer);
        // Written after the collider exists, so nearly all tests here also lean on a changed shape
        // being noticed.
        s.radius = r;
        return s;
    }
    BoxCollider& Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0) {
        auto& b = Make<BoxCollider>(name, pos, layer);
        b.size = size;
        return b;
    }
    // One metre thick and centred at -0.5, which puts the top at y 0: a body at rest has its
    // centre at half its own height.
    BoxCollider& Ground() { return Box("Ground", {0, -0.5f, 0}, {100, 1, 100}); }
};

// --- ray geometry --------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RayHitsEachShapeAtItsSurfaceWithTheOutwardNormal) {
    struct Case {
        const char* what;
        std::function<Collider&(PhysicsTest&)> make;
        Vector3 origin, dir;
        float distance;
        Vector3 normal;
    };
    const float s2 = std::sqrt(2.0f);
    // Distances run to the surface: 10 - 2 = 8 for the first sphere. Directions need not have unit
    // length, as the ones with {1, 0, 1} and {0, 0, 5} show, but the distance is still in metres.
    std::vector<Case> cases = {
        {"sphere",
         [](PhysicsTest& t) -> Collider& {
             return t.Sphere("S", {0, 0, 10}, 2);
         },
         {0, 0, 0},
         {0, 0, 1},
         8,
         {0, 0, -1}},
        {"scaled sphere",
         [](PhysicsTest& t) -> Collider& {
             auto& s = t.Sphere("S", {0, 0, 10}, 1);
             s.transform().SetLocalScale({1, 3, 1});  // largest axis wins
             return s;
         },
         {0, 0, 0},
         {0, 0, 1},
         7,
         {0, 0, -1}},
        {"long box stood up by a 90 degree turn about X",
         [](PhysicsTest& t) -> Collider& {
             // The turn brings the 4 m side upright and leaves 1 m along the ray, so the surface
             // is at 10 - 0.5 = 9.5. Without the rotation the answer would be 8.
             auto& b = t.Box("B", {0, 0, 10}, {1, 1, 4});
             b.transform().SetEulerAngles({90, 0, 0});
             return b;
         },
         {0, 0, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1}},
        {"box, rotated 45 about Y: hits a face",
         [](PhysicsTest& t) -> Collider& {
             // The ray runs from (-10, 0, 0) to the centre at (0, 0, 10), which is 10√2 away, and
             // meets the turned face head on, 1 m before the centre.
             auto& b = t.Box("B", {0, 0, 10}, {2, 2, 2});
             b.transform().SetEulerAngles({0, 45, 0});
             return b;
         },
         {-10, 0, 0},
         {1, 0, 1},
         10 * s2 - 1,
         {-1 / s2, 0, -1 / s2}},
        {"box with offset centre and scale",
         [](PhysicsTest& t) -> Collider& {
             auto& b = t.Box("B", {0, 0, 10}, {1, 1, 1});
             // The offset is scaled with the object: 10 + 1 × 2 = 12 for the centre, and half of
             // the doubled size is 1, so the near face is at 11.
             b.center = {0, 0, 1};
             b.transform().SetLocalScale({2, 2, 2});  // world box: z from 11 to 13
             return b;
         },
         {0, 0, 0},
         {0, 0, 5},
         11,
         {0, 0, -1}},
        {"upright capsule, side",
         [](PhysicsTest& t) -> Collider& {
             // Left at its default size, which the expected values show to be a radius of 0.5 and
             // a height of 2.
             return t.Make<CapsuleCollider>("C", {0, 0, 10});
         },
         {0, 0.5f, 0},
         {0, 0, 1},
         9.5f,
         {0, 0, -1}},
        {"upright capsule, from above onto the cap",
         [](PhysicsTest& t) -> Collider& {
             // The cap tops out at y 1, hence 10 - 1 = 9 from above.
             return t.Make<CapsuleCollider>("C", {0, 0, 10});
         },
         {0, 10, 10},
         {0, -1, 0},
         9,
         {0, 1, 0}},
        {"capsule along X, end cap",
         [](PhysicsTest& t) -> Collider& {
             auto& c = t.Make<CapsuleCollider>("C", {10, 0, 0});
             c.direction = 0;
             c.height = 4;  // ends at x 8 and 12
             return c;
         },
         {0, 0, 0},
         {1, 0, 0},
         8,
         {-1, 0, 0}},
        {"mesh collider as a box",
         [](PhysicsTest& t) -> Collider& {
             auto& m = t.Make<MeshCollider>("M", {0, 0, 10});
             m.size = {4, 4, 4};
             return m;
         },
         {0, 0, 0},
         {0, 0, 1},
         8,
         {0, 0, -1}},
    };
    for (auto& c : cases) {
        Collider& col = c.make(*this);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world, c.origin, c.dir, hit)) << c.what;
        EXPECT_EQ(hit.collider.get(), &col) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The hit point is checked against the normalised direction, as the distance counts metres
        // and not multiples of `dir`.
        EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.dir.normalized() * c.distance), 0, 1e-3f) << c.what;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-3f) << c.what;
        // Each shape goes before the next case begins; most of them stand near the same spot and
        // would otherwise hide one another.
        world.Destroy(&col.gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, RayMissesBesideAShapeAndStopsAtMaxDistance) {
    Sphere("S", {0, 0, 10}, 1);
    // A default capsule, reaching up to y 1, so the rays at 1.1 and 0.9 pass just over and just
    // under its top.
    auto& cap = Make<CapsuleCollider>("C", {5, 0, 10});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(world, {1.01f, 0, 0}, {0, 0, 1}, hit));  // grazes past the sphere
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, 8.9f));  // surface at 9
    EXPECT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, 9.1f));
    EXPECT_FALSE(Physics::Raycast(world, {5, 1.1f, 0}, {0, 0, 1}, hit));  // over the capsule's top
    EXPECT_TRUE(Physics::Raycast(world, {5, 0.9f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &cap);
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 0}, hit));  // no direction
}

TEST_F(PhysicsTest, RayStartingInsideAColliderPassesThroughIt) {
    // A blast's line of sight starts inside the explosive's own collider.
    auto& own = Box("Barrel", {0, 0, 0}, {1, 1, 1});
    auto& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider.get(), &wall);
    EXPECT_NE(hit.collider.get(), &own);
    // The list form leaves out the surrounding box as well, so only the wall is counted.
    EXPECT_EQ(Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}).size(), 1u);
}

TEST_F(PhysicsTest, SightLinePassesOverItsOwnBodyAndTellsWhenItBlocksTheView) {
    // A soldier's head and chest as children of its root, and a column of ten small parts.
    auto body = [&](const char* name, const std::vector<std::pair<Vector3, float>>& parts) -> GameObject& {
        // The colliders sit on children while the test passes the root as `self`, so a part has to
        // be recognised through its parent.
        GameObject& root = world.CreateObject(name);
        for (auto [at, r] : parts) {
            GameObject& p = world.CreateObject("Part", &root);
            p.transform().SetPosition(at);
            p.AddComponent<SphereCollider>().radius = r;
        }
        return root;
    };
    GameObject& soldier = body("Soldier", {{{0, 1.7f, 0}, 0.2f}, {{0, 1.4f, 0}, 0.5f}});
    std::vector<std::pair<Vector3, float>> beads;
    for (int i = 0; i < 10; ++i) beads.push_back({{20, 1.6f, static_cast<float>(i)}, 0.3f});
    GameObject& column = body("Column", beads);
    auto& crate = Box("Crate", {0, 1.6f, 6}, {1, 1, 1});
    auto& wall = Box("Wall", {0, 1.6f, 12}, {4, 4, 1});
    auto& farWall = Box("FarWall", {20, 1.6f, 30}, {4, 4, 1});
    struct Case {
        const char* what;
        GameObject* self;
        Vector3 from, dir;
        float reach;
        // The number of the body's own parts that the ray must cross before the view counts as
        // blocked.
        int blindAt;
        Collider* expected;
        bool blinded;
    };
    const Vector3 ahead{0, 0, 1}, back{0, 0, -1};
    // From z -3 the ray enters the chest at about 2.5 m and the head at about 2.8 m, so a reach of
    // 3.2 m crosses both and still falls short of the crate at 8.5 m. From z 16 backwards the wall
    // is met first, and the parts behind it do not count.
    const std::vector<Case> cases = {
        {"from the eye, inside both parts", &soldier, {0, 1.6f, 0}, ahead, 20, 1, &crate, false},
        {"from behind, through both parts", &soldier, {0, 1.6f, -3}, ahead, 20, 2, &crate, true},
        {"from behind, three parts wanted", &soldier, {0, 1.6f, -3}, ahead, 20, 3, &crate, false},
        {"from behind, short of the crate", &soldier, {0, 1.6f, -3}, ahead, 3.2f, 2, nullptr, true},
        {"its parts beyond the first thing in the way", &soldier, {0, 1.6f, 16}, back, 20, 1, &wall, false},
        {"down the column: ten parts, nine wanted", &column, {20, 1.6f, -3}, ahead, 40, 9, &farWall, true},
        {"down the column: ten parts, eleven wanted", &column, {20, 1.6f, -3}, ahead, 40, 11, &farWall, false},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // Starts as the opposite of the expected answer, so a call that never writes it fails the
        // check.
        bool blinded = !c.blinded;
        const bool found = Physics::RaycastIgnoring(world, c.from, c.dir, *c.self, c.blindAt, hit, blinded, c.reach);
        EXPECT_EQ(found, c.expected != nullptr) << c.what;
        if (found) {
            EXPECT_EQ(hit.collider.get(), c.expected) << c.what;
        }
        EXPECT_EQ(blinded, c.blinded) << c.what;
    }
    RaycastHit hit;
    bool blinded = true;
    ASSERT_TRUE(Physics::RaycastIgnoring(world, {0, 1.6f, 0}, ahead, soldier, 1, hit, blinded, 20));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    // With the crate switched off the same ray must go on to the wall behind it, with no frame in
    // between.
    crate.SetEnabled(false);
    ASSERT_TRUE(Physics::RaycastIgnoring(world, {0, 1.6f, 0}, ahead, soldier, 1, hit, blinded, 20));
    EXPECT_EQ(hit.collider.get(), &wall);
    EXPECT_FALSE(Physics::RaycastIgnoring(world, {0, 1.6f, 0}, {0, 0, 0}, soldier, 1, hit, blinded, 5));  // no direction
}

// --- masks and triggers -------------------------------------------------------------------------------

TEST_F(PhysicsTest, LayerMasksAndTriggerHandlingChooseWhatARayHits) {
    auto& trigger = Sphere("Trigger", {0, 0, 3}, 0.5f, 0);
    trigger.isTrigger = true;
    auto& soldier = Sphere("Soldier", {0, 0, 6}, 0.5f, 13);
    auto& prop = Sphere("Prop", {0, 0, 9}, 0.5f, 0);
    auto& ignored = Sphere("IgnoreRaycast", {0, 0, 1.5f}, 0.5f, 2);
    // The setting changed below belongs to the world and applies only where a query asks for
    // UseGlobal; the other rows show it being overruled.
    auto& pw = world.System<PhysicsWorld>();
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        Collider* expected;
    };
    const auto Ignore = QueryTriggerInteraction::Ignore, Collide = QueryTriggerInteraction::Collide,
               Global = QueryTriggerInteraction::UseGlobal;
    // The spheres stand in a row at z 1.5, 3, 6 and 9, so the expected collider is the nearest one
    // that survives the filters. The one on layer 2 is the nearest of all, yet it appears only
    // with AllLayers, because the default mask leaves that layer out.
    std::vector<Case> cases = {
        {Physics::DefaultRaycastLayers, Collide, true, &trigger},
        {Physics::DefaultRaycastLayers, Ignore, true, &soldier},
        {Physics::DefaultRaycastLayers, Global, true, &trigger},
        {Physics::DefaultRaycastLayers, Global, false, &soldier},
        {Physics::AllLayers, Ignore, true, &ignored},
        {~LayerMask::GetMask({13}) & Physics::DefaultRaycastLayers, Ignore, true, &prop},
        {LayerMask::GetMask({13}), Collide, true, &soldier},
        {LayerMask::GetMask({11, 20}), Collide, true, nullptr},
        {0, Collide, true, nullptr},
    };
    for (auto& c : cases) {
        pw.queriesHitTriggers = c.globalHitsTriggers;
        // A new hit for each case, so its collider is null when nothing is found and no earlier
        // answer can pass for this one.
        RaycastHit hit;
        bool got = Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
        EXPECT_EQ(got, c.expected != nullptr) << "mask " << c.mask;
        EXPECT_EQ(hit.collider.get(), c.expected) << "mask " << c.mask;
    }
    EXPECT_EQ(LayerMask::GetMask({0, 13, 40, -1}), 1 | (1 << 13));  // out-of-range layers left out
}

TEST_F(PhysicsTest, DisabledOrInactiveOrDestroyedCollidersAreNotHit) {
    auto& a = Sphere("A", {0, 0, 3}, 0.5f);
    auto& b = Sphere("B", {0, 0, 6}, 0.5f);
    auto& c = Sphere("C", {0, 0, 9}, 0.5f);
    Sphere("D", {0, 0, 12}, 0.5f);
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    world.Destroy(&c.gameObject());  // marked: gone for queries at once, removed at frame end
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "D");
    // Switching it back on needs no frame either: the nearest sphere is found by the very next
    // ray.
    a.SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name, "A");
}

TEST_F(PhysicsTest, RaycastAllReturnsEveryHitNearestFirstAndLinecastStopsAtTheEnd) {
    // Created far to near, so registration order is not the answer.
    Sphere("Far", {0, 0, 20}, 1);
    Sphere("Mid", {0, 0, 10}, 1);
    Box("Near", {0, 0, 4}, {1, 1, 1});
    auto& big = Box("Big", {0, 0, 15}, {50, 50, 1});  // spans many grid cells
    (void)big;
    // The near surfaces lie at 3.5, 9, 14.5 and 19, which gives the order below, and a reach of 12
    // takes in the first two.
    auto hits = Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}, 100);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid", "Big", "Far"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}, 12).size(), 2u);
    // The caller's-list form writes over what the list held before.
    std::vector<RaycastHit> reused = hits;
    EXPECT_EQ(Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}, reused, 12), 2);
    ASSERT_EQ(reused.size(), 2u);
    EXPECT_EQ(reused[1].gameObject()->name, "Mid");
    EXPECT_EQ(Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 0}, reused, 12), 0);  // no direction: nothing
    EXPECT_TRUE(reused.empty());

    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast(world, {0, 0, 0}, {0, 0, 9.5f}, hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    // Starts behind the near box, whose far face is at 4.5. The next surface is at z 9, so a
    // segment ending at 8.9 stops short and one ending at 9.1 touches it.
    EXPECT_FALSE(Physics::Linecast(world, {0, 0, 5}, {0, 0, 8.9f}));
    EXPECT_TRUE(Physics::Linecast(world, {0, 0, 5}, {0, 0, 9.1f}));
}

// --- overlap sphere ---------------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapSphereTestsShapesNotCentres) {
    Sphere("Touching", {5, 0, 0}, 1);  // surface at 4
    Sphere("Beyond", {-5.02f, 0, 0}, 1);  // surface at 4.02
    Box("Wall", {0, 0, 8}, {20, 2, 8});  // centre 8 away, near face at 4
    auto& trig = Sphere("Pickup", {0, 3, 0}, 0.5f);
    trig.isTrigger = true;
    auto& soldier = Make<CapsuleCollider>("Soldier", {0, 0, -4.4f}, 13);  // side at 3.9
    (void)soldier;
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    // The names come in the order the colliders were added, not by distance. A surface lying
    // exactly on the radius, such as the two at 4, counts as touching.
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 4.0f)),
              (std::vector<std::string>{"Touching", "Wall", "Pickup", "Soldier"}));
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 4.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Touching", "Wall", "Soldier"}));
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 4.0f, LayerMask::GetMask({13}))),
              (std::vector<std::string>{"Soldier"}));
    // Only the pickup's surface, at 3 - 0.5 = 2.5, is within 3.8; the soldier's side at 3.9 is
    // just out.
    EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 3.8f)), (std::vector<std::string>{"Pickup"}));
    EXPECT_TRUE(Physics::OverlapSphere(world, {0, 0, 0}, -1).empty());
    // The small sphere lies wholly inside the collider and touches none of its surface, which
    // still counts as an overlap.
    EXPECT_TRUE(Physics::CheckSphere(world, {5, 0, 0}, 0.1f));
}

TEST_F(PhysicsTest, BroadPhaseNarrowsQueriesOnAFullLevel) {
    // 400 props on a 20 x 20 grid, 5 m apart.
    for (int x = 0; x < 20; ++x)
        for (int z = 0; z < 20; ++z) Sphere("Prop", {x * 5.0f, 0, z * 5.0f}, 0.5f);
    auto& pw = world.System<PhysicsWorld>();
    RaycastHit hit;
    // Hits nothing and is asked only to have the index built before the counter is read, so the
    // setup does not count towards the figure below.
    Physics::Raycast(world, {-10, 5, -10}, {0, -1, 0}, hit);  // warms the grid
    uint64_t before = pw.narrowTests();
    // x 50 is the line of the eleventh column, so the ray passes through the centres of 20 props.
    // The first surface is at z 0 - 0.5.
    ASSERT_TRUE(Physics::Raycast(world, {50, 0, -10}, {0, 0, 1}, hit, 1000));
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(world, {50, 0, -10}, {0, 0, 1}, 1000).size(), 20u);
    EXPECT_EQ(Physics::OverlapSphere(world, {50, 0, 50}, 1).size(), 1u);
    EXPECT_LT(pw.narrowTests() - before, 100u);  // against 3 × 400 without the grid
}

// The index behind the queries must answer as testing every collider in turn would, while
// colliders join, leave, move by their transforms and ride on bodies.
TEST_F(PhysicsTest, QueriesAgreeWithEveryColliderTestedInTurn) {
    // A fixed seed gives the same scene and the same rays on each run, so a failing round and ray
    // number can be found again.
    uint32_t seed = 7;
    auto rnd = [&](float a, float b) {
        // The 32-bit product wraps, which unsigned arithmetic allows. Dropping the low 8 bits
        // leaves 24, which a float holds exactly, so the fraction is at least 0 and stays below 1.
        seed = seed * 1664525u + 1013904223u;
        return a + (b - a) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Collider*> made;
    auto add = [&](int i) {
        Vector3 at{rnd(-40, 40), rnd(0, 3), rnd(-40, 40)};
        Collider* c;
        if (i % 3 == 0) {
            c = &Sphere("S", at, rnd(0.2f, 2));
        } else if (i % 3 == 1) {
            c = &Box("B", at, {rnd(0.2f, 6), rnd(0.2f, 3), rnd(0.2f, 6)});
            c->transform().SetRotation(Quaternion::Euler(0, rnd(0, 90), 0));
        } else {
            auto& cap = Make<CapsuleCollider>("C", at);
            cap.radius = 0.3f;
            cap.height = 1.8f;
            c = &cap;
        }
        // A quarter of the colliders ride on kinematic bodies, so both the movers and the plain
        // colliders of the index take part.
        if (i % 4 == 0) c->gameObject().AddComponent<Rigidbody>().isKinematic = true;
        made.push_back(c);
    };
    for (int i = 0; i < 300; ++i) add(i);
    auto& pw = world.System<PhysicsWorld>();
    for (int round = 0; round < 6; ++round) {
        // Lets physics take in the moves, arrivals and departures of the round before, so the
        // index is up to date when the questions start.
        Frames(1);
        for (int q = 0; q < 60; ++q) {
            Vector3 o{rnd(-45, 45), rnd(0.2f, 3), rnd(-45, 45)};
            float a = rnd(0, 6.2831853f);
            // Every fifth ray runs along an axis, where a slab test divides by zero.
            Vector3 d = q % 5 == 0 ? Vector3{0, 0, q % 2 ? 1.0f : -1.0f} : Vector3{std::cos(a), rnd(-0.1f, 0.1f), std::sin(a)};
            float reach = rnd(5, 90);
            std::vector<std::pair<float, Collider*>> want;
            std::vector<Collider*> inSphere;
            float r = rnd(0.5f, 6);
            // The reference answer: each registered collider is asked by itself, with no index
            // between. The direction is normalised because `reach` is in metres.
            for (Collider* c : pw.colliders()) {
                float t;
                Vector3 n;
                if (c->IntersectRay(o, d.normalized(), reach, t, n)) want.emplace_back(t, c);
                // Includes a collider exactly at the radius, as the overlap query does.
                if ((c->ClosestPoint(o) - o).sqrMagnitude() <= r * r) inSphere.push_back(c);
            }
            // Only the ray hits are sorted. The sphere's list keeps the order of registration and
            // is later compared as a whole, order included.
            std::sort(want.begin(), want.end(), [](auto& x, auto& y) { return x.first < y.first; });
            auto all = Physics::RaycastAll(world, o, d, reach);
            // Must stop here on a mismatch, because the loop below reads both lists with one
            // index.
            ASSERT_EQ(all.size(), want.size()) << "round " << round << " ray " << q;
            // Compares distances and not colliders, as two hits at the same distance may come in
            // either order.
            for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].distance, want[i].first, 1e-4f);
            RaycastHit hit;
            ASSERT_EQ(Physics::Raycast(world, o, d, hit, reach), !want.empty());
            if (!want.empty()) {
                // The single-hit query has to agree with the front of the sorted list, although it
                // may give up its search early.
                EXPECT_NEAR(hit.distance, want.front().first, 1e-4f);
            }
            EXPECT_EQ(Physics::Raycast(world, o, d, reach), !want.empty());
            if (!want.empty()) {
                // Past the nearest object: the next hit is the answer, and the first one is on the line.
                bool blinded = false;
                // The objects carry one collider each, so leaving out the nearest object removes
                // exactly the first entry. With a limit of one part, that entry alone is enough to
                // block the view.
                ASSERT_EQ(Physics::RaycastIgnoring(world, o, d, want.front().second->gameObject(), 1, hit, blinded, reach),
                          want.size() > 1);
                EXPECT_TRUE(blinded);
                if (want.size() > 1) {
                    EXPECT_EQ(hit.collider.get(), want[1].second);
                }
            }
            EXPECT_EQ(Physics::OverlapSphere(world, o, r), inSphere) << "round " << round << " sphere " << q;
        }
        // Between rounds: the same ones walk off each time (bodies and plain transforms alike);
        // every other time some also go and some come.
        for (size_t i = 0; i < 300; i += 5)
            if (made[i]) made[i]->transform().SetPosition(made[i]->transform().position() + Vector3{rnd(-8, 8), 0, rnd(-8, 8)});
        // Colliders come and go only after the odd rounds, so the rounds after the even ones test
        // movement by itself.
        if (round % 2 == 0) continue;
        for (size_t i = 3; i < made.size(); i += 17)
            if (made[i]) {
                world.Destroy(&made[i]->gameObject());
                // The entry stays as null, which keeps the positions of the others and stops later
                // rounds from touching a destroyed object.
                made[i] = nullptr;
            }
        // Indices 0 to 9 give a mix of the three shapes again, some with bodies.
        for (int i = 0; i < 10; ++i) add(i);
    }
}

// A level's still colliders go into the broadphase's tree of things that do not move at once.
// What walks beside them, by body or by bare transform, stays found frame after frame while the
// moving tree is refitted and rebuilt, and a falling body still lands on a still one.
TEST_F(PhysicsTest, WalkersBesideAFieldOfStillCollidersStayFoundAndABodyLandsOnIt) {
    for (int i = 0; i < 120; ++i) Box("Still", {(i % 12) * 4.0f, 0.5f, (i / 12) * 4.0f}, {1, 1, 1});
    std::vector<Collider*> walkers;
    for (int i = 0; i < 8; ++i) {
        auto& s = Sphere("Walker", {i * 5.0f, 5, -10}, 0.5f);
        if (i % 2) s.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        walkers.push_back(&s);
    }
    auto& crate = Box("Falling", {8, 3, 8}, {0.5f, 0.5f, 0.5f});  // over the still box at (8, 8)
    crate.gameObject().AddComponent<Rigidbody>();
    for (int f = 0; f < 200; ++f) {
        const float z = -10 + f * 0.1f;
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->transform().SetPosition({i * 5.0f, 5, z});
        Frames(1);
        for (size_t i = 0; i < walkers.size(); ++i) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(world, {i * 5.0f, 20, z}, {0, -1, 0}, hit)) << "frame " << f << " walker " << i;
            EXPECT_EQ(hit.collider.get(), walkers[i]);
        }
    }
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.02f);
}

// A level leaving at once goes whole from the physics world, and nothing of it is hit; part of
// a level leaving goes as well; what rested on a level falls, and the next level is hit and
// landed on.
TEST_F(PhysicsTest, ALevelLeavingAtOnceLeavesNothingBehindAndTheNextOneStands) {
    auto level = [&](const char* name, float y) {
        GameObject& root = world.CreateObject(name);
        std::vector<BoxCollider*> crates;
        for (int i = 0; i < 100; ++i)
            crates.push_back(content::SolidBox(world, "Crate", {(i % 10) * 3.0f, y, (i / 10) * 3.0f}, {1, 1, 1}, &root)
                                 .GetComponent<BoxCollider>());
        content::SolidBox(world, "Floor", {0, y - 1, 0}, {200, 1, 200}, &root);
        return std::pair{&root, crates};
    };
    auto hits = [&](Vector3 at) {
        RaycastHit hit;
        return Physics::Raycast(world, at + Vector3{0, 30, 0}, {0, -1, 0}, hit, 100) ? hit.collider.get() : nullptr;
    };
    // Alone in the world: it all goes at once.
    auto [first, firstCrates] = level("First", 0);
    Frames(3);
    ASSERT_NE(hits({3, 0, 0}), nullptr);
    world.Destroy(first);
    Frames(2);
    EXPECT_EQ(hits({3, 0, 0}), nullptr);  // where a crate stood
    EXPECT_EQ(hits({50, 0, 50}), nullptr);  // and the floor

    // With a barrel asleep on its floor, outside the level.
    auto [second, secondCrates] = level("Second", 0);
    auto& barrel = Box("Barrel", {31, 0, 31}, {1, 1, 1});
    auto& body = barrel.gameObject().AddComponent<Rigidbody>();
    Seconds(4);
    ASSERT_TRUE(body.IsSleeping());
    std::vector<Vector3> at;
    for (BoxCollider* c : secondCrates) at.push_back(c->transform().position());
    for (size_t i = 0; i < 100; i += 2) world.Destroy(&secondCrates[i]->gameObject());
    Frames(2);
    for (size_t i = 0; i < 100; ++i) {
        Collider* got = hits(at[i]);
        ASSERT_NE(got, nullptr);
        if (i % 2) {
            EXPECT_EQ(got, secondCrates[i]);
        } else {
            EXPECT_EQ(got->gameObject().name, "Floor") << "crate " << i;
        }
    }
    world.Destroy(second);
    Frames(20);
    EXPECT_LT(barrel.transform().position().y, -0.2f);  // it falls, woken
    auto [third, thirdCrates] = level("Third", -20);
    Seconds(4);
    EXPECT_NEAR(barrel.transform().position().y, -20.0f, 0.05f);  // on the new floor
    for (size_t i = 0; i < 100; i += 9) EXPECT_EQ(hits(thirdCrates[i]->transform().position()), thirdCrates[i]);
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedSinceTheLastStep) {
    // No frame passes in this test, so only the explicit sync further down can bring the index up
    // to date.
    auto& s = Sphere("Runner", {0, 0, 10}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    s.transform().SetPosition({0, 0, 10.6f});  // within the grid's margin: seen at once
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 10.1f, 1e-4f);
    s.transform().SetPosition({40, 0, 40});  // a teleport: seen after a sync or the next phase
    Physics::SyncTransforms(world);
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast(world, {40, 0, 0}, {0, 0, 1}, hit));
}

// Physics re-places only what lies under a written transform: every way of moving a collider,
// directly or through its parents, and a change to its shape, must reach the next query.
TEST_F(PhysicsTest, EveryWayOfMovingOrReshapingAColliderIsSeenByTheNextQuery) {
    // A sphere of radius 0.5 on "Child", 10 ahead of "Parent" at the origin; "Far" stands at z 30.
    struct Rig {
        // References to objects that live for one case; the rig itself owns nothing.
        GameObject &parent, &child, &far;
        SphereCollider& sphere;
    };
    // Each ray passes only where the sphere went, clear of its old place: a collider left where
    // it was in the index would not be found.
    struct Case {
        const char* what;
        std::function<void(Rig&)> change;
        Vector3 origin, dir;
        float distance;
    };
    const Vector3 down{0, -1, 0};
    // Rays from y 10 down to a sphere of radius 0.5 give 9.5. Scaling the parent by 3 moves the
    // child to z 30 and grows the radius to 1.5, hence 8.5. With the radius at 3 the ray at z 12
    // passes 2 m beside the centre, and half its chord is √(9 - 4) = √5.
    const std::vector<Case> cases = {
        {"own position set",
         [](Rig& r) {
             r.child.transform().SetPosition({0, 0, 40});
         },
         {0, 10, 40},
         down,
         9.5f},
        {"own local position set",
         [](Rig& r) {
             r.child.transform().SetLocalPosition({0, 0, 25});
         },
         {0, 10, 25},
         down,
         9.5f},
        {"parent moved",
         [](Rig& r) {
             r.parent.transform().Translate({0, 0, 20});
         },
         {0, 10, 30},
         down,
         9.5f},
        {"parent turned",
         [](Rig& r) {
             r.parent.transform().Rotate({0, 180, 0});
         },
         {0, 10, -10},
         down,
         9.5f},
        {"parent scaled",
         [](Rig& r) {
             r.parent.transform().SetLocalScale({3, 3, 3});
         },
         {0, 10, 30},
         down,
         8.5f},
        {"moved to a new parent", [](Rig& r) { r.child.SetParent(&r.far, false); }, {0, 10, 40}, down, 9.5f},
        {"radius written", [](Rig& r) { r.sphere.radius = 3; }, {-10, 0, 12}, {1, 0, 0}, 10 - std::sqrt(5.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = world.CreateObject("Parent");
        GameObject& child = world.CreateObject("Child");
        child.SetParent(&parent);
        child.transform().SetLocalPosition({0, 0, 10});
        GameObject& far = world.CreateObject("Far");
        far.transform().SetPosition({0, 0, 30});
        Rig rig{parent, child, far, child.AddComponent<SphereCollider>()};
        rig.sphere.radius = 0.5f;
        // The frame and the ray after it make sure the collider is first indexed at its old place;
        // a collider indexed only after the change would prove nothing.
        Frames(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
        c.change(rig);
        Physics::SyncTransforms(world);
        ASSERT_TRUE(Physics::Raycast(world, c.origin, c.dir, hit));
        EXPECT_EQ(hit.collider.get(), &rig.sphere);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The child goes along with whichever of the two it hangs under, as one case moves it from
        // the parent to the far object.
        world.Destroy(&parent);
        world.Destroy(&far);
        Frames(1);
    }
}

// Between two syncs a moving body is found through its margin; what it was last placed as must not
// hide it once it moved or grew.
TEST_F(PhysicsTest, AMoverMovedOrGrownSinceTheLastSyncIsStillHit) {
    struct Case {
        const char* what;
        std::function<void(SphereCollider&)> change;
        float x;  // where the ray runs, beside where the sphere was
        float distance;
    };
    // Moved aside, the ray passes through the centre: 10 - 0.5 = 9.5. Grown to 1.2, the ray passes
    // 0.9 beside the centre, and half its chord is √(1.44 - 0.81), about 0.79, so the distance is
    // about 9.21.
    const std::vector<Case> cases = {
        {"moved aside",
         [](SphereCollider& s) {
             s.transform().SetPosition({0.8f, 0, 10});
         },
         0.8f, 9.5f},
        {"grown", [](SphereCollider& s) { s.radius = 1.2f; }, 0.9f, 10 - std::sqrt(1.2f * 1.2f - 0.81f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Sphere("Mover", {0, 0, 10}, 0.5f);
        // The body is what makes it a mover to physics; without one it would be indexed as a plain
        // collider.
        s.gameObject().AddComponent<Rigidbody>().isKinematic = true;
        Frames(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));  // synced: the phase's first query
        // Shows that the ray misses the sphere as it was, so the hit below can come only from the
        // change.
        ASSERT_FALSE(Physics::Raycast(world, {c.x, 0, 0}, {0, 0, 1}, hit));
        c.change(s);
        // Asked with no sync and no frame after the change, as the margin has to cover it.
        ASSERT_TRUE(Physics::Raycast(world, {c.x, 0, 0}, {0, 0, 1}, hit));
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        world.Destroy(&s.gameObject());
        Frames(1);
    }
}

TEST_F(PhysicsTest, ABodyCarriesTheCollidersOfItsChildrenAndAMovedObjectMayBeDestroyedBeforeAQuery) {
    GameObject& body = world.CreateObject("Body");
    body.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& arm = world.CreateObject("Arm");
    arm.SetParent(&body);
    arm.transform().SetLocalPosition({0, 0, 10});
    arm.AddComponent<BoxCollider>();
    GameObject& gone = world.CreateObject("Gone");
    gone.AddComponent<SphereCollider>();
    Frames(1);
    // Only the body's own transform is written. The arm is 10 ahead of it and must turn up at (30,
    // 0, 10), with its near face at 9.5.
    body.transform().SetPosition({30, 0, 0});
    gone.transform().SetPosition({0, 0, 5});  // written, then gone before physics looks
    world.Destroy(&gone);
    Frames(1);
    RaycastHit hit;
    // Covers both objects at once: the arm has left its old place, and the destroyed sphere has
    // not come back at the place last written to it.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast(world, {30, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Arm");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
}

// --- triggers --------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, PlayerWalkingThroughAPickupEntersOnceAndExitsOnce) {
    auto& pickup = Sphere("Pickup", {0, 1, 0}, 1);
    pickup.isTrigger = true;
    auto& pickupLog = pickup.gameObject().AddComponent<ContactLog>();
    auto& player = Make<CapsuleCollider>("Player", {-5, 1, 0});  // no rigid body at all
    player.gameObject().tag = "Player";
    auto& playerLog = player.gameObject().AddComponent<ContactLog>();
    // The static floor touches the pickup but never reports: neither has moved or has a body.
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});

    // Steps of 0.1 m take the player from x -5 to 5. The radii add up to 1.5, so it touches from
    // about step 35 to step 65 and is in the very centre at step 50.
    for (int i = 0; i <= 100; ++i) {  // 10 m at 6 m/s
        player.transform().SetPosition({-5 + i * 0.1f, 1, 0});
        Frames(1);
        if (i == 50) {
            EXPECT_EQ(pickupLog.enters, 1);
            EXPECT_EQ(pickupLog.exits, 0);
        }
    }
    EXPECT_EQ(pickupLog.enters, 1);
    EXPECT_EQ(pickupLog.exits, 1);
    EXPECT_EQ(pickupLog.lastOther, "Player");
    EXPECT_EQ(playerLog.enters, 1);  // both sides hear it
    EXPECT_EQ(playerLog.exits, 1);
    EXPECT_EQ(playerLog.lastOther, "Pickup");
}

// Many pairs at once, some of them trigger against trigger (found from both sides): each pair
// reports one enter and one exit to each side. Three walkers share each spot; on the even
// spots all three are triggers and touch each other too.
TEST_F(PhysicsTest, ACrowdThroughAZoneEntersOnceAndExitsOnceEach) {
    auto& zone = Box("Zone", {0, 0, 0}, {40, 4, 4});
    zone.isTrigger = true;
    auto& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    std::vector<SphereCollider*> crowd;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 120; ++i) {
        // 40 spots 1 m apart with spheres 0.6 m wide, so walkers on neighbouring spots do not
        // touch. As 40 is even, the three who share a spot have indices of the same parity, and
        // are all triggers or all not.
        auto& s = Sphere("Walker", {-19.5f + static_cast<float>(i % 40), 0, -6}, 0.3f);
        s.isTrigger = i % 2 == 0;
        crowd.push_back(&s);
        logs.push_back(&s.gameObject().AddComponent<ContactLog>());
    }
    PhysicsWorld& pw = world.System<PhysicsWorld>();
    // The zone reaches from z -2 to 2: the crowd is inside for three stops and outside at the
    // last. Two frames a stop would show an entry reported twice.
    for (float z : {-1.0f, 0.0f, 1.0f, 6.0f}) {
        for (auto* s : crowd) s->transform().SetPosition({s->transform().position().x, 0, z});
        Frames(2);
        if (z == 1.0f) {
            // 120 walkers with the zone, plus three pairs among the three walkers on each of the
            // 20 even spots: 180 in all.
            EXPECT_EQ(pw.triggerPairCount(), 120u + 20u * 3u);
        }
    }
    EXPECT_EQ(pw.triggerPairCount(), 20u * 3u);  // out of the zone, still side by side
    EXPECT_EQ(zoneLog.enters, 120);
    EXPECT_EQ(zoneLog.exits, 120);
    for (size_t i = 0; i < logs.size(); ++i) {
        // A trigger walker hears the zone and its two companions; a plain one hears only the zone.
        // The companions never part, so the one exit is the zone's.
        EXPECT_EQ(logs[i]->enters, crowd[i]->isTrigger ? 3 : 1) << i;
        EXPECT_EQ(logs[i]->exits, 1) << i;
    }
}

// A pickup that hides itself when the player touches it, as the game's pickups do.
class HideOnPlayer : public Component {
    FT_COMPONENT(HideOnPlayer)
public:
    int enters = 0;
    void OnTriggerEnter(Collider& other) override {
        ++enters;
        // Switches itself off in the middle of the report, while physics is still going through
        // its pairs.
        if (other.CompareTag("Player")) gameObject().SetActive(false);
    }
};

TEST_F(PhysicsTest, HiddenOrDestroyedCollidersLeaveWithoutAnExitAndNothingBreaks) {
    auto& pickup = Sphere("Pickup", {0, 0, 0}, 1);
    pickup.isTrigger = true;
    auto& hide = pickup.gameObject().AddComponent<HideOnPlayer>();
    auto& mine = Sphere("Mine", {10, 0, 0}, 1);
    mine.isTrigger = true;
    auto& mineLog = mine.gameObject().AddComponent<ContactLog>();
    auto& player = Sphere("Player", {-3, 0, 0}, 0.5f);
    player.gameObject().tag = "Player";
    auto& playerLog = player.gameObject().AddComponent<ContactLog>();
    Frames(1);
    player.transform().SetPosition({0, 0, 0});
    // More frames than the entry needs, so a pair that lingered after the pickup hid would show up
    // as a second entry or a late exit.
    Frames(3);
    EXPECT_EQ(hide.enters, 1);
    EXPECT_EQ(playerLog.enters, 1);  // the player hears it although the pickup hid itself
    EXPECT_EQ(playerLog.exits, 0);
    // The pair is dropped together with the hidden collider, so no stale partner is left to
    // compare with.
    EXPECT_EQ(world.System<PhysicsWorld>().triggerPairCount(), 0u);

    player.transform().SetPosition({10, 0, 0});
    Frames(2);
    EXPECT_EQ(mineLog.enters, 1);
    // This time the visitor disappears while the trigger stays, the other way round from the
    // pickup above.
    world.Destroy(&player.gameObject());
    Frames(3);
    EXPECT_EQ(mineLog.exits, 0);
    EXPECT_EQ(world.System<PhysicsWorld>().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, StaticCollidersNeverReportEachOther) {
    // A level built with a trigger already overlapping a wall, and a spawn placed inside it:
    // nothing reports until something moves or carries a body.
    auto& zone = Sphere("Zone", {0, 0, 0}, 2);
    zone.isTrigger = true;
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    Box("Wall", {1, 0, 0}, {1, 4, 4});
    auto& crate = Box("Crate", {-1, 0, 0}, {1, 1, 1});
    Frames(5);
    EXPECT_EQ(log.enters, 0);
    // Adding a body to a box that already overlaps is enough to have it reported, although nothing
    // has moved. Gravity is off so the crate does not drop out of the zone.
    auto& rb = crate.gameObject().AddComponent<Rigidbody>();
    rb.useGravity = false;
    Frames(2);
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(log.lastOther, "Crate");
    // Level geometry added later stays silent too, until it moves; and the zone grown onto a
    // still box it did not reach before reports nothing, onto a moved one it does.
    auto& spawn = Box("Spawn", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    // Its near face is at z 2.75, outside the radius of 2 and inside the later one of 3.5. The box
    // called Moved ends up at the same distance on the other side, so the two differ only in one
    // having been moved.
    auto& far = Box("Far", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
    auto& moved = Box("Moved", {0, 0, -6}, {0.5f, 0.5f, 0.5f});
    Frames(3);
    EXPECT_EQ(log.enters, 1);
    // A shift of 0.1 m within the zone makes the silent box count as having moved, and its overlap
    // is reported then.
    spawn.transform().SetPosition({0, 1.1f, 0});
    Frames(2);
    EXPECT_EQ(log.enters, 2);
    EXPECT_EQ(log.lastOther, "Spawn");
    moved.transform().SetPosition({0, 0, -3});
    Frames(2);
    zone.radius = 3.5f;
    Frames(2);
    EXPECT_EQ(log.enters, 3);
    EXPECT_EQ(log.lastOther, "Moved");
    world.Destroy(&far.gameObject());  // a still neighbour leaving is no event either
    Frames(2);
    EXPECT_EQ(log.enters, 3);
    EXPECT_EQ(log.exits, 0);
}

TEST_F(PhysicsTest, IgnoredPairsReportNothingButRaysStillHit) {
    auto& trig = Sphere("Zone", {0, 0, 0}, 1);
    trig.isTrigger = true;
    auto& log = trig.gameObject().AddComponent<ContactLog>();
    auto& body = Sphere("Body", {5, 0, 0}, 0.5f);
    Physics::IgnoreCollision(trig, body);
    // Asked with the two colliders swapped, as the setting belongs to the pair and not to an
    // order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(body, trig));
    body.transform().SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(log.enters, 0);
    RaycastHit hit;
    // Triggers are left out, so the ray passes through the zone and reaches the body inside it:
    // ignoring a pair has no effect on queries.
    EXPECT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}, hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider.get(), &body);
    Physics::IgnoreCollision(trig, body, false);
    // Moved a little within the zone once the pair counts again, after which the entry is
    // reported.
    body.transform().SetPosition({0, 0.1f, 0});
    Frames(2);
    EXPECT_EQ(log.enters, 1);
}

// --- bodies and collisions --------------------------------------------------------------------------------

TEST_F(PhysicsTest, FallingBodyHitsTheGroundOnceAndComesToRest) {
    auto& ground = Ground();
    auto& groundLog = ground.gameObject().AddComponent<ContactLog>();
    auto& ball = Sphere("Grenade", {0, 5, 0}, 0.25f);
    auto& rb = ball.gameObject().AddComponent<Rigidbody>();
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    rb.velocity = {2, 0, 0};
    Seconds(0.5f);
    // In half a second of free fall the ball drops about 1.23 m; the check asks for half of that,
    // which leaves room for how the steps fall.
    EXPECT_LT(ball.transform().position().y, 5 - 0.5f * 9.81f * 0.25f * 0.5f);  // it is falling
    EXPECT_EQ(ballLog.collisions, 0);
    Seconds(3);
    EXPECT_EQ(ballLog.collisions, 1);
    EXPECT_EQ(groundLog.collisions, 1);
    EXPECT_EQ(ballLog.lastCollision.gameObject->name, "Ground");
    EXPECT_EQ(groundLog.lastCollision.gameObject->name, "Grenade");
    EXPECT_LT(ballLog.lastCollision.relativeVelocity.y, -5);  // it hit going down, about 9.9 m/s
    // Each side gets the velocity with its own sign: what goes down for the ball goes up for the
    // ground.
    EXPECT_GT(groundLog.lastCollision.relativeVelocity.y, 5);
    EXPECT_NEAR(ballLog.lastCollision.point().y, 0, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);  // resting on the ground
    EXPECT_LT(rb.velocity.magnitude(), 0.1f);  // friction stopped the roll
    Vector3 rest = ball.transform().position();
    // Another second checks that the ball neither creeps on nor bounces into a second collision.
    Seconds(1);
    EXPECT_NEAR(Vector3::Distance(ball.transform().position(), rest), 0, 0.02f);
    EXPECT_EQ(ballLog.collisions, 1);
}

TEST_F(PhysicsTest, RotatedBoxBodyRestsOnABoxGround) {
    Ground();
    auto& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    crate.transform().SetEulerAngles({0, 30, 0});
    crate.gameObject().AddComponent<Rigidbody>();
    Seconds(3);
    // The turn is about the upright axis, so the crate still lies flat, with its centre at half
    // its height.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// A crate that came to rest sleeps, without moving or reporting anything, and wakes on each
// thing that should disturb it, then settles again. Each case has its own crate and platform.
TEST_F(PhysicsTest, ARestingBodySleepsAndWakesWhenDisturbed) {
    Box("Floor", {0, -10.5f, 0}, {400, 1, 400});  // where a crate that loses its platform lands
    struct Scene {
        BoxCollider* platform;
        BoxCollider* crate;
        Rigidbody* body;
        ContactLog* log;
    };
    // What the disturbance should do to the crate: wake it where it lies, push it from its place,
    // or take away its support.
    enum Then { Stays, Moves, Falls };
    struct Case {
        const char* name;
        std::function<void(Scene&)> disturb;
        Then then;
        bool settles = true;  // a body touching an awake kinematic one stays awake
    };
    // A point next to the crate, measured from where it is at the moment of the call, so the
    // platforms' different places do not matter.
    auto beside = [](Scene& s, float dx) { return s.crate->transform().position() + Vector3{dx, 0, 0}; };
    std::vector<Case> cases = {
        {"impulse",
         [](Scene& s) {
             s.body->AddForce({0, 0, 3}, ForceMode::Impulse);
         },
         Moves},
        {"velocity write",
         [](Scene& s) {
             s.body->velocity = {0, 3, 0};
         },
         Moves},
        {"force over time",
         [](Scene& s) {
             s.body->AddForce({0, 0, 400});
         },
         Moves},
        {"pose write",
         [](Scene& s) {
             s.crate->transform().SetPosition(s.crate->transform().position() + Vector3{0, 1, 0});
         },
         Moves},
        {"gravity turned on", [](Scene& s) { s.body->useGravity = true; }, Falls},
        {"asked to", [](Scene& s) { s.body->WakeUp(); }, Stays},
        {"platform destroyed", [this](Scene& s) { world.Destroy(&s.platform->gameObject()); }, Falls},
        {"platform moved away by its transform",
         [](Scene& s) {
             s.platform->transform().SetPosition(s.platform->transform().position() + Vector3{0, 0, 5});
         },
         Falls},
        {"a ball thrown at it",
         [&](Scene& s) {
             auto& ball = Sphere("Ball", beside(s, -1.5f), 0.2f);
             auto& rb = ball.gameObject().AddComponent<Rigidbody>();
             rb.mass = 5;
             rb.useGravity = false;
             rb.velocity = {8, 0, 0};
         },
         Moves},
        {"a kinematic body pushed into it",
         [&](Scene& s) {
             // One metre wide, so its face is 0.2 m short of the crate; the later target puts the
             // face 0.4 m inside it. The frames between let it arrive without touching, so the
             // push is the only disturbance.
             auto& pusher = Box("Pusher", beside(s, -1.2f), {1, 0.5f, 1});
             auto& rb = pusher.gameObject().AddComponent<Rigidbody>();
             rb.isKinematic = true;
             Frames(2);
             rb.MovePosition(beside(s, -0.6f));
         },
         Moves, false},
        {"a wall pushed into it by its transform",
         [&](Scene& s) {
             // Its face starts 0.5 m from the crate and is then written 0.2 m into it. The wall
             // has no body, so only the write to its transform can tell physics of it.
             auto& wall = Box("Wall", beside(s, -1.5f), {1, 0.5f, 2});
             Frames(2);
             wall.transform().SetPosition(beside(s, -0.8f));
         },
         Moves},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Platforms are 4 m wide and 20 m apart, which keeps the remains of one case away from the
        // next, as nothing is cleaned up between them.
        x += 20;
        Scene s;
        s.platform = &Box("Platform", {x, -0.5f, 0}, {4, 1, 4});
        s.crate = &Box("Crate", {x, 1.0f, 0}, {1, 1, 1});
        s.body = &s.crate->gameObject().AddComponent<Rigidbody>();
        s.log = &s.crate->gameObject().AddComponent<ContactLog>();
        // This crate must sleep in the air, or turning gravity on would change nothing. From y 3
        // it can fall 2.5 m onto its platform, more than the 2 m the check asks for.
        if (c.then == Falls && std::string(c.name) == "gravity turned on") {
            s.body->useGravity = false;  // it sleeps where it floats
            s.crate->transform().SetPosition({x, 3, 0});
        }
        Seconds(4);
        ASSERT_TRUE(s.body->IsSleeping());
        EXPECT_EQ(s.body->velocity, Vector3{});
        // Taken only once the body sleeps, so it is the reference both for standing still and for
        // how far the disturbance carries the crate.
        const Vector3 rest = s.crate->transform().position();
        const int collisions = s.log->collisions;
        Seconds(1);
        // Compared exactly, with no tolerance, as a sleeping body's transform is not to be written
        // at all.
        EXPECT_EQ(s.crate->transform().position(), rest);  // not a hair of drift
        EXPECT_EQ(s.log->collisions, collisions);

        c.disturb(s);
        Frames(3);
        EXPECT_FALSE(s.body->IsSleeping());
        float farthest = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // The farthest point counts and not the last one, because a crate lifted or thrown
            // straight up comes back to where it lay.
            farthest = std::max(farthest, Vector3::Distance(s.crate->transform().position(), rest));
        }
        switch (c.then) {
            case Stays: EXPECT_LT(farthest, 0.01f); break;
            case Moves: EXPECT_GT(farthest, 0.05f); break;
            case Falls: EXPECT_LT(s.crate->transform().position().y, rest.y - 2); break;
        }
        Seconds(5);
        if (c.settles) {
            EXPECT_TRUE(s.body->IsSleeping());  // and it settles again
        }
    }
}

TEST_F(PhysicsTest, ABodyThatMayNotSleepStaysAwake) {
    Ground();
    auto& ball = Sphere("Barrel", {0, 0.5f, 0}, 0.5f);
    auto& body = ball.gameObject().AddComponent<Rigidbody>();
    // A threshold of 0 forbids sleep altogether, so the barrel keeps being simulated while it
    // rests.
    body.sleepThreshold = 0;
    Seconds(5);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// Sleeping changes nothing of what touches what: no second enter when a sleeper wakes on the
// ground it never left, no exit from a zone it sleeps in, and one exit once it leaves.
TEST_F(PhysicsTest, ContactsHoldThroughSleepAndReportOnceAfterIt) {
    auto& ground = Ground();
    auto& groundLog = ground.gameObject().AddComponent<ContactLog>();
    auto& zone = Box("Zone", {0, 1, 0}, {3, 2, 3});
    zone.isTrigger = true;
    auto& zoneLog = zone.gameObject().AddComponent<ContactLog>();
    auto& crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
    auto& body = crate.gameObject().AddComponent<Rigidbody>();
    auto& crateLog = crate.gameObject().AddComponent<ContactLog>();
    PhysicsWorld& pw = world.System<PhysicsWorld>();
    // Both rounds expect the same totals: waking in place must not repeat the collision or the
    // entry, nor slip in an exit.
    for (int round = 0; round < 2; ++round) {  // asleep, then woken where it lies and asleep again
        Seconds(4);
        ASSERT_TRUE(body.IsSleeping());
        EXPECT_EQ(crateLog.collisions, 1);
        EXPECT_EQ(groundLog.collisions, 1);
        EXPECT_EQ(pw.collisionPairCount(), 1u);  // still touching the ground while asleep
        EXPECT_EQ(zoneLog.enters, 1);
        EXPECT_EQ(zoneLog.exits, 0);
        EXPECT_EQ(pw.triggerPairCount(), 1u);
        // After the second round this leaves the body awake for the throw below.
        body.WakeUp();
    }
    // 5 m/s upwards keeps it in the air for about a second, and at 8 m/s it comes down well past
    // the zone's edge at z 1.5. That makes one exit and a second collision.
    body.AddForce({0, 5, 8}, ForceMode::VelocityChange);  // thrown out of the zone
    Seconds(3);
    EXPECT_GT(crate.transform().position().z, 3);
    EXPECT_EQ(zoneLog.enters, 1);
    EXPECT_EQ(zoneLog.exits, 1);
    EXPECT_EQ(crateLog.exits, 1);
    EXPECT_EQ(crateLog.collisions, 2);  // it left the ground and landed again
}

TEST_F(PhysicsTest, ForceModesAndKinematicBodies) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one fixed step, mass 2, force 10
    };
    // The impulse is divided by the mass, 10 / 2 = 5, and the velocity change is not. The two
    // lasting kinds act for one step of 0.02 s, with the mass, 5 × 0.02 = 0.1, and without it, 10
    // × 0.02 = 0.2.
    std::vector<Case> cases = {{ForceMode::Impulse, 5},
                               {ForceMode::VelocityChange, 10},
                               {ForceMode::Force, 5 * 0.02f},
                               {ForceMode::Acceleration, 10 * 0.02f}};
    for (auto& c : cases) {
        auto& rb = Make<Rigidbody>("Body", {0, 10, 0});
        rb.mass = 2;
        rb.useGravity = false;
        rb.AddForce({10, 0, 0}, c.mode);
        // Exactly one fixed step long, so a lasting force is applied once.
        world.Tick(0.02f);
        EXPECT_NEAR(rb.velocity.x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
        world.Destroy(&rb.gameObject());
    }
    auto& k = Make<Rigidbody>("Kinematic", {0, 10, 0});
    k.isKinematic = true;
    k.AddForce({0, 100, 0}, ForceMode::Impulse);
    Seconds(0.5f);
    EXPECT_EQ(k.transform().position(), (Vector3{0, 10, 0}));  // neither gravity nor forces
    k.MovePosition({1, 10, 0});
    // MovePosition only notes the target, so the transform is unchanged until a fixed step has
    // run; two frames are enough for one.
    EXPECT_EQ(k.transform().position().x, 0);  // moves in the next fixed step
    Frames(2);
    EXPECT_EQ(k.transform().position().x, 1);
}

TEST_F(PhysicsTest, ExplosionPushesAwayWithFalloffAndLift) {
    auto body = [&](Vector3 pos) -> Rigidbody& {
        // The falloff is measured to the nearest point of the collider, so the radius of 0.5
        // shortens each distance.
        auto& s = Sphere("Body", pos, 0.5f);
        auto& rb = s.gameObject().AddComponent<Rigidbody>();
        rb.useGravity = false;
        return rb;
    };
    auto& near = body({2.5f, 0, 0});  // nearest point 2 m from the blast
    auto& far = body({0, 0, -6.5f});  // nearest point 6 m away
    auto& out = body({0, 0, 11});  // beyond the radius
    auto& lifted = body({-2.5f, 0, 0});
    // The velocities are read below without a frame between, so an impulse has to take effect at
    // once.
    for (auto* rb : {&near, &far, &out}) rb->AddExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    lifted.AddExplosionForce(100, {0, 0, 0}, 10, 3, ForceMode::Impulse);

    EXPECT_NEAR(near.velocity.x, 80, 1e-3f);  // 100 × (1 − 2/10)
    EXPECT_NEAR(near.velocity.y, 0, 1e-3f);
    EXPECT_NEAR(far.velocity.z, -40, 1e-3f);  // 100 × (1 − 6/10), away from the blast
    EXPECT_EQ(out.velocity, Vector3{});
    EXPECT_LT(lifted.velocity.x, 0);  // still away from the blast...
    EXPECT_GT(lifted.velocity.y, 50);  // ...and thrown upwards
    // The lift turns the push without adding to it: the body is 2 m away like the first one, so
    // its speed is 80 too.
    EXPECT_NEAR(lifted.velocity.magnitude(), 80, 1e-3f);
}

TEST_F(PhysicsTest, InstantiatedCollidersRegisterOnTheirOwn) {
    GameObject& tmpl = world.CreateTemplate("Barrel");
    tmpl.AddComponent<BoxCollider>();
    GameObject& a = world.Instantiate(tmpl, {0, 0, 5}, Quaternion::identity());
    GameObject& b = world.Instantiate(tmpl, {0, 0, 10}, Quaternion::identity());
    EXPECT_EQ(world.System<PhysicsWorld>().colliders().size(), 2u);  // the template takes no part
    EXPECT_EQ(Physics::RaycastAll(world, {0, 0, 0}, {0, 0, 1}).size(), 2u);
    world.Destroy(&a);
    // The copy leaves at the end of the frame, and the one behind it must then be the first in the
    // way.
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), &b);
}

// A body that leaves gives its Bullet blocks back, and a same-shaped one arriving later is built
// from them alone; both still fall and rest as they should, so no block is shared by two objects.
TEST_F(PhysicsTest, ABodyArrivingAfterOneLeftIsBuiltFromTheBlocksItLeft) {
    Ground();
    auto drop = [&](const std::string& name) -> GameObject& {
        auto& crate = Box(name, {0, 3, 0}, {1, 1, 1});
        crate.gameObject().AddComponent<Rigidbody>();
        // Long enough to fall 2.5 m, which takes about 0.7 s, and come to rest.
        Seconds(2);
        EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << name;
        return crate.gameObject();
    };
    world.Destroy(&drop("First"));
    // The crate is only marked until the frame ends; the frame has to pass before its blocks are
    // back and the counter can be read.
    Frames(1);
    const uint64_t grabs = physics_pool::SlabGrabs();
    GameObject& second = drop("Second");
    // No new slab was taken for the second crate, although it went through its whole fall and
    // landing.
    EXPECT_EQ(physics_pool::SlabGrabs(), grabs);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), &second);

    // Blocks given back are handed out again, each to one taker only.
    void* kept = physics_pool::Allocate(40);
    // `kept` is not released until the end, so the pool always has one block in use that it must
    // not hand out a second time.
    void* a = physics_pool::Allocate(40);
    void* b = physics_pool::Allocate(40);
    physics_pool::Release(a);
    physics_pool::Release(b);
    void* c = physics_pool::Allocate(40);
    void* d = physics_pool::Allocate(40);
    EXPECT_NE(c, d);
    EXPECT_NE(c, kept);
    EXPECT_NE(d, kept);
    // Either order will do: what matters is that both released blocks come back, not which is
    // first.
    EXPECT_TRUE((c == a && d == b) || (c == b && d == a));
    // Gives back the three blocks still held; `a` and `b` were released above and are the same
    // memory as `c` and `d`.
    for (void* p : {kept, c, d}) physics_pool::Release(p);
}

}  // namespace
}  // namespace ft
