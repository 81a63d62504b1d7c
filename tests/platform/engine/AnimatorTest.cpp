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
    EXPECT_EQ(anim.firedTriggers(), (std::vector<std::string>{"Fire", "Reload", "Fire"}));
    EXPECT_EQ(anim.TriggerCount("Fire"), 2);
    EXPECT_EQ(anim.TriggerCount("Die"), 0);

    EXPECT_FALSE(anim.GetBool("Run"));
    anim.SetBool("Run", true);
    EXPECT_TRUE(anim.GetBool("Run"));
    EXPECT_EQ(anim.GetFloat("Speed"), 0.0f);
    anim.SetFloat("Speed", 2.5f);
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
}

}  // namespace
}  // namespace ft
