#include "platform/engine/Animator.h"

#include "TestWorld.h"

namespace ft {
namespace {

class AnimatorTest : public test::WorldTest {};

TEST_F(AnimatorTest, RemembersTriggersAndParameters) {
    Animator& anim = world.CreateObject("Soldier").AddComponent<Animator>();
    anim.SetTrigger("Fire");
    anim.SetTrigger("Reload");
    anim.SetTrigger("Fire");
    const auto& fired = anim.firedTriggers();
    EXPECT_EQ(std::vector<std::string>(fired.begin(), fired.end()), (std::vector<std::string>{"Fire", "Reload", "Fire"}));
    EXPECT_EQ(anim.TriggerCount("Fire"), 2);
    EXPECT_EQ(anim.TriggerCount("Die"), 0);

    EXPECT_FALSE(anim.GetBool("Run"));
    anim.SetBool("Run", true);
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
    anim.SetFloat("Speed", 2.5f);
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
}

// A soldier fires all game long: its animator keeps the latest triggers only, in a fixed room,
// and a reader that remembers how far it read carries on where it left off.
TEST_F(AnimatorTest, KeepsTheLatestTriggersInAFixedRoom) {
    Animator& anim = world.CreateObject("Soldier").AddComponent<Animator>();
    const auto& fired = anim.firedTriggers();
    const size_t room = fired.capacity();
    ASSERT_GT(room, 8u);
    for (size_t i = 0; i < room + 10; ++i) anim.SetTrigger(i % 2 ? "Fire" : "Reload with a name too long to share");
    EXPECT_EQ(fired.size(), room);
    EXPECT_EQ(fired.capacity(), room);
    EXPECT_EQ(fired.total(), room + 10);
    EXPECT_EQ(fired.first(), 10u);
    EXPECT_EQ(fired[0], "Reload with a name too long to share");  // the 11th fired is the oldest held
    EXPECT_EQ(fired.back(), "Fire");
    EXPECT_EQ(anim.TriggerCount("Fire"), static_cast<int>(room / 2));

    struct Case {
        size_t seen;  // how far a reader had read
        size_t resumes;
    };
    for (Case c : {Case{room + 10, room + 10}, Case{room + 5, room + 5}, Case{3, 10}, Case{room + 11, 10}}) {
        EXPECT_EQ(fired.ResumeFrom(c.seen), c.resumes) << c.seen;
    }
    EXPECT_EQ(fired.at(room + 9), "Fire");
    EXPECT_EQ(fired.at(10), fired[0]);

    // A copy keeps its own room and its own records.
    GameObject& copy = world.Instantiate(anim.gameObject());
    const auto& copied = copy.GetComponent<Animator>()->firedTriggers();
    EXPECT_EQ(copied.capacity(), room);
    EXPECT_EQ(copied.total(), room + 10);
    anim.SetTrigger("Die");
    EXPECT_EQ(copied.back(), "Fire");
    EXPECT_EQ(fired.back(), "Die");
}

}  // namespace
}  // namespace ft
