// Instantiate taking kept storage (a copy destroyed whole, or one made ready while a level
// loads) must hand out a copy no one can tell from a new one.
#include <cstdint>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"

namespace ft::test {
namespace {

using Journal = std::vector<std::string>;

// State of every kind a copy carries: a value, a text, a list, references in and out of the
// copy, and what it does at run time (which the template never does).
class Trooper : public Component {
    FT_COMPONENT(Trooper)
public:
    Journal* journal = nullptr;
    int value = 0;
    std::string call = "alpha";
    std::vector<int> marks{1, 2};
    Ref<GameObject> head;
    Ref<GameObject> outside;
    Ref<Trooper> self;
    int updates = 0;
    void Note(const char* what) {
        if (journal) journal->push_back(gameObject().name + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Plays a copy hard: its state moves away from the template's in every field.
void Wear(GameObject& copy) {
    auto& t = *copy.GetComponent<Trooper>();
    t.value = 99;
    t.call = "a much longer call sign than the template's";
    t.marks.assign(40, 3);
    t.head = nullptr;
    copy.name = "Renamed";
    copy.tag = "Player";
    copy.layer = 5;
    copy.transform().SetPosition({-20, 0, 0});
}

// How the copy under test comes about.
enum class Way { New, MadeReady, AfterOneDestroyed };

TEST(KeptCopiesTest, AKeptCopyIsANewCopyInEveryRespect) {
    for (Way way : {Way::New, Way::MadeReady, Way::AfterOneDestroyed}) {
        SCOPED_TRACE(static_cast<int>(way));
        TestServices services;
        Journal j;
        {
            World w(services.Make());
            GameObject& out = w.CreateObject("outsider");
            GameObject& t = w.CreateTemplate("Soldier");
            GameObject& h = w.CreateObject("Head", &t);
            h.transform().SetLocalPosition({0, 1.7f, 0});
            h.AddComponent<BoxCollider>();
            auto& tr = t.AddComponent<Trooper>();
            tr.journal = &j;
            tr.value = 7;
            tr.head = &h;
            tr.outside = &out;
            tr.self = &tr;

            if (way == Way::MadeReady) {
                w.KeepCopiesReady(t, 1);
                EXPECT_EQ(w.readyCopies(t), 1);
            }
            // Every way makes and ends one object first, so that ids and order run alike.
            GameObject& first = way == Way::AfterOneDestroyed ? w.Instantiate(t) : w.CreateObject("stand-in");
            Ref<GameObject> old = &first;
            Ref<Trooper> oldTrooper = first.GetComponent<Trooper>();
            const uint64_t oldId = first.instanceId();
            const auto oldStorage = reinterpret_cast<uintptr_t>(&first);
            if (way == Way::AfterOneDestroyed) {
                Wear(first);
                w.TickFrames(3, 1.0f / 60.0f);
                first.children()[0]->SetActive(false);
            }
            w.Destroy(&first);
            w.TickFrames(1, 1.0f / 60.0f);
            EXPECT_FALSE(old);
            EXPECT_FALSE(oldTrooper);
            EXPECT_EQ(w.readyCopies(t), way == Way::New ? 0 : 1);
            tr.value = 8;  // the template may change after its storage was made: the copy takes it now
            j.clear();

            GameObject& copy = w.Instantiate(t, Vector3{5, 0, 0}, Quaternion::identity());
            EXPECT_EQ(w.readyCopies(t), 0);
            if (way == Way::AfterOneDestroyed) {
                EXPECT_EQ(reinterpret_cast<uintptr_t>(&copy), oldStorage);
            }
            EXPECT_FALSE(old);  // the old copy's references stay dead though its storage lives on
            EXPECT_FALSE(oldTrooper);
            EXPECT_GT(copy.instanceId(), oldId);
            EXPECT_EQ(copy.name, "Soldier(Clone)");
            EXPECT_EQ(copy.tag, "Untagged");
            EXPECT_EQ(copy.layer, 0);
            ASSERT_EQ(copy.children().size(), 1u);
            GameObject& head = *copy.children()[0];
            EXPECT_EQ(head.name, "Head");
            EXPECT_EQ(head.parent(), &copy);
            EXPECT_TRUE(head.activeInHierarchy());
            EXPECT_NEAR(head.transform().position().x, 5.0f, 1e-5f);
            EXPECT_NEAR(head.transform().position().y, 1.7f, 1e-5f);
            auto* c = copy.GetComponent<Trooper>();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->value, 8);
            EXPECT_EQ(c->call, "alpha");
            EXPECT_EQ(c->marks, (std::vector<int>{1, 2}));
            EXPECT_EQ(c->head.get(), &head);
            EXPECT_EQ(c->outside.get(), &out);
            EXPECT_EQ(c->self.get(), c);
            EXPECT_EQ(c->updates, 0);
            EXPECT_TRUE(c->awoken());
            EXPECT_FALSE(c->started());
            EXPECT_EQ(w.FindObjectsOfType<Trooper>(), (std::vector<Trooper*>{c}));
            EXPECT_EQ(w.objectCount(), 5u);  // the outsider, the template and its head, the copy and its head
            w.TickFrames(1, 1.0f / 60.0f);
            EXPECT_EQ(j, (Journal{"Soldier(Clone):Awake", "Soldier(Clone):OnEnable", "Soldier(Clone):Start"}));
            EXPECT_EQ(c->updates, 1);
            // Its collider stands where the copy stands, not where the old one was.
            EXPECT_EQ(w.System<PhysicsWorld>().colliders().size(), 1u);
            EXPECT_FALSE(head.GetComponent<BoxCollider>()->moved());
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(w, {5, 1.7f, -5}, {0, 0, 1}, hit));
            EXPECT_EQ(hit.gameObject(), &head);
            j.clear();
        }
        EXPECT_EQ(j, (Journal{"Soldier(Clone):OnDestroy"}));  // the kept storage has no callbacks left
    }
}

// Storage is only taken while it has the template's shape, and a copy that did not go whole
// (a part taken away first) is not kept.
TEST(KeptCopiesTest, StorageThatNoLongerFitsIsNotUsed) {
    TestServices services;
    World w(services.Make());
    GameObject& t = w.CreateTemplate("Crate");
    w.CreateObject("Lid", &t);
    t.AddComponent<Trooper>();
    w.KeepCopiesReady(t, 1);
    t.AddComponent<BoxCollider>();  // the template changed shape after its storage was made
    GameObject& a = w.Instantiate(t);
    EXPECT_NE(a.GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(w.readyCopies(t), 0);

    GameObject* lid = a.children()[0];
    lid->SetParent(nullptr);
    w.Destroy(&a);
    w.TickFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(w.readyCopies(t), 0);  // its lid lives on elsewhere: not whole
    EXPECT_EQ(lid->name, "Lid");

    GameObject& b = w.Instantiate(t);
    w.Destroy(&b);
    w.Destroy(&t);  // a template that goes takes its kept storage with it
    w.TickFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(w.readyCopies(*lid), 0);
}

}  // namespace
}  // namespace ft::test
