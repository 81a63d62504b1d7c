/*
 * Runs small worlds through creation, activation, frames and destruction and checks which
 * component callbacks fire and in what order. Probes append "id:callback" strings to one journal
 * owned by the fixture, and a test compares it with an exact list, clearing it between steps so
 * that an expectation covers one step only. The remaining tests look at state instead: references
 * in copied objects, searches by type, tag and name, systems kept per world, and positions under a
 * parent. Outside a Build call a component on an active object wakes as it is added, so where its
 * fields are set decides what the journal can show.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"

namespace ft::test {
namespace {

// Records every callback into a shared journal.
class Probe : public Component {
    FT_COMPONENT(Probe)
public:
    // While this is null Note drops the callback, so anything that fires before a test sets it
    // leaves no trace.
    std::vector<std::string>* journal = nullptr;
    std::string id = "p";
    void Note(const char* what) {
        if (journal) journal->push_back(id + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

using Journal = std::vector<std::string>;

class LifecycleTest : public WorldTest {
protected:
    // A destructor body runs before the members of its class are destroyed, while the inherited
    // worldPtr would outlive them. Without this reset, probes ending with the world would push
    // into a journal that is already gone.
    ~LifecycleTest() override { worldPtr.reset(); }  // the probes write to j until the world goes
    Journal j;
    // The journal and id are set only after AddComponent returns. Called directly on an active
    // object, Awake and OnEnable have already run unrecorded; called inside Build or under an
    // inactive parent, they are still to come and are recorded under the right id.
    Probe& Make(const std::string& id, GameObject* parent = nullptr) {
        auto& o = world.CreateObject(id, parent);
        auto& p = o.AddComponent<Probe>();
        p.journal = &j;
        p.id = id;
        return p;
    }
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    auto& o = world.CreateObject("a");
    auto& p = o.AddComponent<Probe>();  // journal set after Awake: record only frame callbacks
    p.journal = &j;
    EXPECT_TRUE(p.awoken());
    Frames(1);
    EXPECT_EQ(j, (Journal{"p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, BuildDefersAwakeUntilFieldsAreSet) {
    world.Build([&] {
        Make("a");
        Make("b");
    });
    // Waking goes object by object: a gets both Awake and OnEnable before b gets its Awake.
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
}

TEST_F(LifecycleTest, DeactivateReactivateAndDestroy) {
    Probe* p = nullptr;
    world.Build([&] { p = &Make("a"); });
    Frames(1);
    j.clear();
    p->gameObject().SetActive(false);
    Frames(1);  // no Update while inactive
    p->gameObject().SetActive(true);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnEnable"}));
    j.clear();
    // The Ref turns false once the component is gone, which the raw pointer p cannot tell.
    Ref<Probe> ref(p);
    world.Destroy(&p->gameObject());
    EXPECT_TRUE(ref);  // removed at the end of the frame
    Frames(1);
    EXPECT_FALSE(ref);
    // Destroy on an object leaves it running until the frame ends, so it gets one more Update and
    // LateUpdate before its end callbacks. There is no second Start, because switching off and on
    // again does not restart a component.
    EXPECT_EQ(j, (Journal{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndParentGatesChildren) {
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The parent is already off, so adding the probe wakes nothing and Make has time to set the
    // journal. The child is never switched off itself; only its parent holds it back.
    Probe& child = Make("child", &parent);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(j, (Journal{"child:Awake", "child:OnEnable"}));
}

// Switches another object on or off from its own OnEnable/OnDisable, as a panel showing its
// overlay does, so one activation walk runs inside another.
class Relay : public Component {
    FT_COMPONENT(Relay)
public:
    GameObject* other = nullptr;
    void OnEnable() override {
        if (other) other->SetActive(true);
    }
    void OnDisable() override {
        if (other) other->SetActive(false);
    }
};

TEST_F(LifecycleTest, ActivationStartedInsideAnotherReachesEveryObjectOnce) {
    Probe* a = nullptr;
    world.Build([&] {
        a = &Make("a");
        Make("a1", &a->gameObject());
        Probe& b = Make("b");
        Make("b1", &b.gameObject());
        Make("b2", &b.gameObject());
        b.gameObject().SetActive(false);
        // The Relay comes after a's probe, so a is noted before b is switched. Being inside Build,
        // its target is set before its OnEnable runs, and that call switches b on, so the first
        // round starts with both trees active.
        a->gameObject().AddComponent<Relay>().other = &b.gameObject();
    });
    Frames(1);
    for (int round = 0; round < 2; ++round) {  // the second round walks with the kept lists
        j.clear();
        a->gameObject().SetActive(false);
        // The inner walk finishes before the outer one goes on: a is noted, its Relay switches off
        // b with b1 and b2, and only then does the outer walk reach a1. An inner walk that
        // disturbed the outer one's list would lose or repeat a1.
        EXPECT_EQ(j, (Journal{"a:OnDisable", "b:OnDisable", "b1:OnDisable", "b2:OnDisable", "a1:OnDisable"}));
        j.clear();
        a->gameObject().SetActive(true);
        EXPECT_EQ(j, (Journal{"a:OnEnable", "b:OnEnable", "b1:OnEnable", "b2:OnEnable", "a1:OnEnable"}));
    }
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    auto& o = world.CreateObject("a");
    Probe* p = nullptr;
    world.Build([&] {
        p = &o.AddComponent<Probe>();
        p->journal = &j;
        // Disabling it before Build ends holds back OnEnable but not Awake. Start then waits for
        // the first frame in which the component is enabled, however many frames have passed.
        p->SetEnabled(false);
    });
    Frames(2);
    EXPECT_EQ(j, (Journal{"p:Awake"}));
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j, (Journal{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

// Turns another component on from its Start.
class Enabler : public Component {
    FT_COMPONENT(Enabler)
public:
    Component* target = nullptr;
    void Start() override {
        if (target) target->SetEnabled(true);
    }
};

TEST_F(LifecycleTest, ComponentsEnabledAfterWaitingStartInAttachOrder) {
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    world.Build([&] {
        a = &Make("a");
        b = &Make("b");
        c = &Make("c");
        for (Probe* p : {a, b, c}) p->SetEnabled(false);
    });
    Frames(3);
    j.clear();
    // Enabled in the reverse of attach order on purpose: OnEnable fires at once in call order, c
    // then a, while the next frame runs Start in attach order, a then c.
    c->SetEnabled(true);
    a->SetEnabled(true);
    EXPECT_EQ(j, (Journal{"c:OnEnable", "a:OnEnable"}));
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (Journal{"a:Start", "c:Start", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
    // Enabled from a Start that runs after it in the same pass: its Start waits for the next frame.
    auto& late = world.CreateObject("late").AddComponent<Enabler>();
    late.target = b;
    j.clear();
    Frames(1);
    // b is enabled during this frame but has not started, so it gets neither Update nor LateUpdate
    // yet.
    EXPECT_EQ(j, (Journal{"b:OnEnable", "a:Update", "c:Update", "a:LateUpdate", "c:LateUpdate"}));
    j.clear();
    Frames(1);
    // Once started, b takes its attach place between a and c in both update passes, although it
    // was enabled last.
    EXPECT_EQ(j, (Journal{"b:Start", "a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}));
}

// Destroys its own object from Update; a second one destroys itself twice.
class SelfDestroyer : public Component {
    FT_COMPONENT(SelfDestroyer)
public:
    int updates = 0;
    void Update() override {
        ++updates;
        // The object stays in place until the end of the frame, so gameObject() still works for
        // the second call, which must add nothing.
        world().Destroy(&gameObject());
        world().Destroy(&gameObject());
    }
};

TEST_F(LifecycleTest, DestroyingSelfInsideCallbackIsSafe) {
    auto& o = world.CreateObject("x");
    auto& c = world.CreateObject("child", &o);
    Ref<GameObject> child(&c);
    Ref<SelfDestroyer> s(&o.AddComponent<SelfDestroyer>());
    Frames(3);
    EXPECT_FALSE(s);
    EXPECT_FALSE(child);  // children go with it
}

// Destroys other objects from its end callbacks, the way a dying soldier takes its weapon and
// a spawned effect with it; optionally makes a new object under its own dying object.
class Chain : public Component {
    FT_COMPONENT(Chain)
public:
    // Used without a null check, so it must be set before the component is disabled or destroyed.
    std::vector<std::string>* journal = nullptr;
    std::string id;
    // Held as Refs so that a target already gone tests false and is skipped.
    Ref<GameObject> onDisableKills;
    Ref<GameObject> onDestroyKills;
    bool spawnChildOnDestroy = false;
    void OnDisable() override {
        journal->push_back(id + ":OnDisable");
        if (onDisableKills) world().Destroy(onDisableKills.get());
    }
    void OnDestroy() override {
        journal->push_back(id + ":OnDestroy");
        if (onDestroyKills) world().Destroy(onDestroyKills.get());
        // The new Chain gets a journal but no id, so its entries read ":OnDisable" and
        // ":OnDestroy". Its own spawn flag stays false, so it makes no further child when it ends.
        if (spawnChildOnDestroy) world().CreateObject("late child", &gameObject()).AddComponent<Chain>().journal = journal;
    }
};

TEST_F(LifecycleTest, DestroyFromEndCallbacksGivesEveryVictimItsCallbacksAndChildren) {
    auto make = [&](const std::string& id, GameObject* parent = nullptr) -> Chain& {
        auto& c = world.CreateObject(id, parent).AddComponent<Chain>();
        c.journal = &j;
        c.id = id;
        return c;
    };
    Chain& a = make("a");
    Chain& b = make("b");
    Chain& bChild = make("b.child", &b.gameObject());
    Chain& c = make("c");
    Chain& d = make("d");
    // One Destroy sets off the whole chain: a's OnDisable takes b and b.child, a's OnDestroy takes
    // c, c's takes d, and d's makes a child under itself. All of it has to settle within a single
    // frame.
    a.onDisableKills = &b.gameObject();
    a.onDestroyKills = &c.gameObject();
    c.onDestroyKills = &d.gameObject();
    d.spawnChildOnDestroy = true;
    Ref<GameObject> refs[] = {&a.gameObject(), &b.gameObject(), &bChild.gameObject(), &c.gameObject(), &d.gameObject()};
    size_t before = world.objectCount();
    world.Destroy(&a.gameObject());
    Frames(1);
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(world.objectCount(), before - 5);  // the late child went with d
    // Only the counts are checked, so the order in which the victims end is left open.
    for (const char* id : {"a", "b", "b.child", "c", "d"}) {
        EXPECT_EQ(std::count(j.begin(), j.end(), std::string(id) + ":OnDisable"), 1) << id;
        EXPECT_EQ(std::count(j.begin(), j.end(), std::string(id) + ":OnDestroy"), 1) << id;
    }
    EXPECT_EQ(std::count(j.begin(), j.end(), ":OnDestroy"), 1);  // the late child, woken and ended
}

TEST_F(LifecycleTest, ComponentThenItsObjectDestroyedInOneFrameEndsOnce) {
    Probe& p = Make("a");
    Frames(1);
    j.clear();
    // A component destroyed by itself gets no further Update, unlike one whose object is
    // destroyed. The object's own end then covers the same component again, and the second frame
    // would show any repeated callback.
    world.Destroy(&p);
    world.Destroy(&p.gameObject());
    Frames(2);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentDestroyedAloneEndsOnceAndItsObjectStays) {
    Probe& p = Make("a");
    Ref<GameObject> o(&p.gameObject());
    Frames(1);
    j.clear();
    world.Destroy(&p);
    world.Destroy(&p);
    Frames(2);
    EXPECT_EQ(j, (Journal{"a:OnDisable", "a:OnDestroy"}));
    EXPECT_TRUE(o);
    EXPECT_TRUE(o->components().empty());
}

class Holder : public Component {
    FT_COMPONENT(Holder)
public:
    // One reference for each case a copy must tell apart: an object within the copied tree, one
    // outside it, and the component itself.
    Ref<GameObject> inside;
    Ref<GameObject> outside;
    Ref<Holder> self;
    int value = 0;
};

TEST_F(LifecycleTest, InstantiateCopiesAndRemapsInnerReferences) {
    auto& outsider = world.CreateObject("outsider");
    auto& tmpl = world.CreateTemplate("Soldier");
    auto& head = world.CreateObject("Head", &tmpl);
    head.transform().SetLocalPosition({0, 1.7f, 0});
    auto& h = tmpl.AddComponent<Holder>();
    h.inside = &head;
    h.outside = &outsider;
    h.self = &h;
    h.value = 7;
    EXPECT_EQ(world.FindObjectOfType<Holder>(), nullptr);  // templates are never found

    GameObject& copy = world.Instantiate(tmpl, Vector3{5, 0, 0}, Quaternion::identity());
    auto* hc = copy.GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->value, 7);
    // References into the template's tree now point at the matching parts of the copy, while the
    // one to the outsider is kept as it was.
    EXPECT_EQ(hc->inside.get(), copy.children()[0]);
    EXPECT_EQ(hc->outside.get(), &outsider);
    EXPECT_EQ(hc->self.get(), hc);
    // Head keeps its local (0, 1.7, 0) under a root placed at (5, 0, 0) without rotation, which
    // gives (5, 1.7, 0).
    EXPECT_NEAR(copy.children()[0]->transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(copy.children()[0]->transform().position().y, 1.7f, 1e-5f);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(world.FindObjectOfType<Holder>(), hc);
}

TEST_F(LifecycleTest, FindByTypeTagAndNameSeeActiveObjectsOnly) {
    auto& a = world.CreateObject("alpha");
    a.tag = "Flesh";
    auto& b = world.CreateObject("beta");
    b.tag = "Flesh";
    b.AddComponent<Holder>();
    EXPECT_EQ(world.FindGameObjectsWithTag("Flesh").size(), 2u);
    b.SetActive(false);
    EXPECT_EQ(world.FindGameObjectsWithTag("Flesh").size(), 1u);
    EXPECT_EQ(world.FindObjectOfType<Holder>(), nullptr);
    EXPECT_EQ(world.Find("alpha"), &a);
    EXPECT_EQ(world.Find("beta"), nullptr);
    EXPECT_EQ(world.FindWithTag("Flesh"), &a);
}

// The remembered tag search gives the scanning search's answers while objects come, go,
// switch off and lose their tag.
TEST_F(LifecycleTest, RememberedTagSearchAgreesWithTheScanThroughChanges) {
    auto& a = world.CreateObject("a");
    a.tag = "Flesh";
    auto& b = world.CreateObject("b");
    b.tag = "Flesh";
    world.CreateObject("c").tag = "Player";
    std::vector<GameObject*> kept;
    // The same vector is passed at every step, so the search must replace its contents, not add to
    // them. Comparing whole vectors also checks that both searches return objects in the same
    // order.
    auto agrees = [&](const char* step) {
        world.FindRememberedWithTag("Flesh", kept);
        EXPECT_EQ(kept, world.FindGameObjectsWithTag("Flesh")) << step;
        EXPECT_EQ(world.FindRememberedWithTag("Flesh"), world.FindWithTag("Flesh")) << step;
    };
    agrees("made");
    a.SetActive(false);
    agrees("first switched off");
    EXPECT_EQ(world.FindRememberedWithTag("Flesh"), &b);
    a.SetActive(true);
    // The tag changes by assignment on the object, with no call on the world, and the remembered
    // search must still notice.
    b.tag = "Untagged";
    agrees("second re-tagged");
    auto& d = world.CreateObject("d");
    d.tag = "Flesh";
    agrees("another made");
    world.Destroy(&a);
    Frames(1);
    agrees("first destroyed");
    EXPECT_EQ(world.FindRememberedWithTag("Flesh"), &d);
    GameObject& copy = world.Instantiate(d);  // a copy takes its original's tag
    world.Destroy(&d);
    Frames(1);
    agrees("replaced by a copy");
    EXPECT_EQ(world.FindRememberedWithTag("Flesh"), &copy);
    EXPECT_EQ(world.FindRememberedWithTag("Nothing"), nullptr);
}

// A name's key, taken before its object exists, finds what the name finds as objects come and go.
TEST_F(LifecycleTest, ANameKeyFindsWhatItsNameFinds) {
    const World::NameKey key = world.RememberName("HealthBar");
    EXPECT_EQ(world.FindRemembered(key), nullptr);
    auto& first = world.CreateObject("HealthBar");
    EXPECT_EQ(world.FindRemembered(key), &first);
    first.SetActive(false);
    EXPECT_EQ(world.FindRemembered(key), nullptr);
    world.Destroy(&first);
    Frames(1);
    // A different object under the same name: the key follows the name, not the object it found
    // earlier.
    auto& second = world.CreateObject("HealthBar");
    EXPECT_EQ(world.FindRemembered(key), &second);
    EXPECT_EQ(world.FindRemembered(key), world.FindRemembered("HealthBar"));
    EXPECT_EQ(world.FindRemembered(World::NameKey{}), nullptr);  // a key no world gave
}

// A world's system of one type is its own: two worlds alive at once each make and keep theirs.
class Tally : public WorldSystem {
public:
    explicit Tally(World&) {}
    int count = 0;
};

TEST_F(LifecycleTest, EachWorldKeepsItsOwnSystems) {
    // TryGetSystem only looks and never makes one, while System makes the system on first use and
    // returns the same one afterwards.
    EXPECT_EQ(world.TryGetSystem<Tally>(), nullptr);
    World other(services.Make());
    other.System<Tally>().count = 2;
    EXPECT_EQ(world.TryGetSystem<Tally>(), nullptr);
    world.System<Tally>().count = 1;
    EXPECT_EQ(world.System<Tally>().count, 1);
    EXPECT_EQ(other.System<Tally>().count, 2);
    EXPECT_EQ(world.TryGetSystem<Tally>(), &world.System<Tally>());
    EXPECT_NE(&world.System<Tally>(), &other.System<Tally>());
}

TEST_F(LifecycleTest, TransformHierarchyDerivesWorldValues) {
    auto& parent = world.CreateObject("p");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("c", &parent);
    child.transform().SetLocalPosition({0, 0, 1});
    // The parent's scale turns (0, 0, 1) into (0, 0, 2), its rotation makes that (2, 0, 0), and
    // its position adds 10 to give x = 12.
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 12.0f, 1e-4f);  // +Z turned 90 degrees about Y is +X, scaled by 2
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    child.SetParent(nullptr);  // world position stays
    // With no parent, local and world position are the same, so local x goes from 0 to 12 to keep
    // the child where it stood.
    EXPECT_NEAR(child.transform().localPosition().x, 12.0f, 1e-4f);
}

}  // namespace
}  // namespace ft::test
