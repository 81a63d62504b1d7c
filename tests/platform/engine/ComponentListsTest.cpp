// The world's lists of components: searches by a type (its own, a base, an interface) and the
// frame's passes, which call only the components whose type has the callback.
#include <string>
#include <vector>

#include "TestWorld.h"

namespace ft::test {
namespace {

// A hit receiver as the game declares them: an interface beside the component base, so that
// the interface sits at an offset inside the object.
struct Receiver {
    virtual ~Receiver() = default;
    virtual std::string Who() const = 0;
};

class Part : public Component {
    FT_COMPONENT(Part)
public:
    std::string id;
};

class Armour : public Part, public Receiver {
    FT_COMPONENT(Armour)
public:
    std::string Who() const override { return id; }
};

class Crate : public Component, public Receiver {
    FT_COMPONENT(Crate)
public:
    std::string Who() const override { return "crate"; }
};

using Journal = std::vector<std::string>;

class Ticker : public Component {
    FT_COMPONENT(Ticker)
public:
    Journal* journal = nullptr;
    std::string id;
    void Update() override { journal->push_back(id + ":Update"); }
};

// Only the late pass: the update passes never see it.
class LateOnly : public Component {
    FT_COMPONENT(LateOnly)
public:
    Journal* journal = nullptr;
    void LateUpdate() override { journal->emplace_back("late:LateUpdate"); }
    void FixedUpdate() override { journal->emplace_back("late:FixedUpdate"); }
};

// A subclass that does not declare itself: it still gets its own Update.
class LoudTicker : public Ticker {
public:
    void Update() override { journal->push_back(id + ":Loud"); }
};

template <class T> std::vector<std::string> Ids(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (T* t : found) out.push_back(t->Who());
    return out;
}

class ComponentListsTest : public WorldTest {};

TEST_F(ComponentListsTest, SearchesByBaseOrInterfaceFollowCreationOrderAcrossTypes) {
    GameObject& first = world.CreateObject("first");
    first.AddComponent<Armour>().id = "first-armour";
    world.CreateObject("second").AddComponent<Crate>();
    GameObject& third = world.CreateObject("third");
    third.AddComponent<Armour>().id = "third-armour";
    // Added later to the first object: found in that object's place, after its armour.
    first.AddComponent<Crate>();

    EXPECT_EQ(Ids(world.FindObjectsOfType<Receiver>()), (Journal{"first-armour", "crate", "crate", "third-armour"}));
    std::vector<Part*> parts;
    world.FindObjectsOfType<Part>(parts);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->id, "first-armour");
    EXPECT_EQ(parts[1]->id, "third-armour");

    // The interface is reached at its offset inside the object, as dynamic_cast reaches it.
    Receiver* viaSearch = first.GetComponent<Receiver>();
    EXPECT_EQ(viaSearch, dynamic_cast<Receiver*>(first.GetComponent<Armour>()));
    EXPECT_EQ(viaSearch->Who(), "first-armour");
    EXPECT_EQ(world.FindObjectOfType<Crate>()->gameObject().name, "first");  // the late crate is in first's place

    // Destroyed, inactive and template objects are not found; the buffer form starts afresh.
    world.Destroy(&first);
    Frames(1);
    third.SetActive(false);
    world.CreateTemplate("template").AddComponent<Armour>();
    std::vector<Receiver*> found;
    world.FindObjectsOfType<Receiver>(found);
    world.FindObjectsOfType<Receiver>(found);
    EXPECT_EQ(Ids(found), (Journal{"crate"}));
    EXPECT_EQ(world.FindObjectOfType<Part>(), nullptr);
}

// A search remembers which types' lists to read; a type whose first component comes after
// the search, or whose list emptied and filled again, is still found.
TEST_F(ComponentListsTest, SearchesSeeTypesThatArriveAfterThem) {
    auto& a = world.CreateObject("a").AddComponent<Armour>();
    a.id = "armour";
    EXPECT_EQ(Ids(world.FindObjectsOfType<Receiver>()), (Journal{"armour"}));
    EXPECT_EQ(world.FindObjectOfType<Crate>(), nullptr);
    world.CreateObject("b").AddComponent<Crate>();
    EXPECT_EQ(Ids(world.FindObjectsOfType<Receiver>()), (Journal{"armour", "crate"}));
    ASSERT_NE(world.FindObjectOfType<Crate>(), nullptr);
    world.Destroy(&a.gameObject());
    Frames(1);
    EXPECT_EQ(world.FindObjectOfType<Part>(), nullptr);
    auto& again = world.CreateObject("c").AddComponent<Armour>();
    again.id = "again";
    EXPECT_EQ(Ids(world.FindObjectsOfType<Receiver>()), (Journal{"crate", "again"}));
    EXPECT_EQ(world.FindObjectOfType<Part>(), &again);
}

TEST_F(ComponentListsTest, FramePassesCallWhatEachTypeOverridesInCreationOrder) {
    Journal j;
    world.Build([&] {
        auto& a = world.CreateObject("a").AddComponent<Ticker>();
        a.journal = &j;
        a.id = "a";
        world.CreateObject("late").AddComponent<LateOnly>().journal = &j;
        auto& b = world.CreateObject("b").AddComponent<LoudTicker>();
        b.journal = &j;
        b.id = "b";
    });
    world.Tick(1.0f / 50.0f);  // exactly one fixed step
    EXPECT_EQ(j, (Journal{"late:FixedUpdate", "a:Update", "b:Loud", "late:LateUpdate"}));

    // Disabled, a component drops out of the passes and comes back in its place.
    world.Find("a")->GetComponent<Ticker>()->SetEnabled(false);
    j.clear();
    world.Tick(1.0f / 50.0f);
    EXPECT_EQ(j, (Journal{"late:FixedUpdate", "b:Loud", "late:LateUpdate"}));
    world.Find("a")->GetComponent<Ticker>()->SetEnabled(true);
    j.clear();
    world.Tick(1.0f / 50.0f);
    EXPECT_EQ(j, (Journal{"late:FixedUpdate", "a:Update", "b:Loud", "late:LateUpdate"}));
}

}  // namespace
}  // namespace ft::test
