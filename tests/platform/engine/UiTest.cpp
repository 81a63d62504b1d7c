/*
 * Tests the interface parts: buttons, fill bars and text fields. Buttons are pressed by direct
 * call, and the result and the listeners' effects are read at once; only the destruction test
 * needs a frame. Bars and fields are fed tables of inputs with the values they should hold
 * afterwards.
 */
#include "platform/engine/Ui.h"

#include <cmath>
#include <limits>

#include "TestWorld.h"

namespace ft {
namespace {

class UiTest : public test::WorldTest {};

TEST_F(UiTest, ButtonPressesOnlyWhenInteractableAndActive) {
    GameObject* panel = nullptr;
    Button* button = nullptr;
    world.Build([&] {
        panel = &world.CreateObject("Panel");
        button = &world.CreateObject("Play", panel).AddComponent<Button>();
    });
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    // Each block below turns off one condition alone: interactable, the parent's active state, the
    // component's enabled state. Each has to refuse the press by itself, so only the first and
    // last presses count.
    EXPECT_TRUE(button->Press());
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    panel->SetActive(false);  // hidden with its parent
    EXPECT_FALSE(button->Press());
    panel->SetActive(true);
    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->pressCount(), 2);
}

TEST_F(UiTest, ListenersRunInOrderAndOnesAddedDuringAPressWaitForTheNext) {
    Button& button = world.CreateObject("Buy").AddComponent<Button>();
    std::vector<int> order;
    button.AddListener([&] { order.push_back(1); });
    button.AddListener([&] {
        order.push_back(2);
        // Changes the listener list while a press is going through it. This runs again on the
        // second press, so a third press would call the added listener twice.
        button.AddListener([&] { order.push_back(3); });
    });
    button.Press();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    button.Press();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(UiTest, ListenerMayDestroyItsOwnButton) {
    GameObject& obj = world.CreateObject("Close");
    Button& button = obj.AddComponent<Button>();
    int after = 0;
    // Destruction waits for the frame, so the button and its remaining listeners stay valid until
    // this press is over.
    button.AddListener([&] { world.Destroy(&obj); });
    button.AddListener([&] { ++after; });
    EXPECT_TRUE(button.Press());
    Frames(1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Find("Close"), nullptr);
}

TEST_F(UiTest, FillAmountIsClampedToZeroOne) {
    Image& bar = world.CreateObject("Health").AddComponent<Image>();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own case: comparisons with it are false, so a plain clamp could let it
    // through. It must read as an empty bar.
    struct Case {
        float in, out;
    } cases[] = {
        {0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f}, {std::nanf(""), 0.0f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.in);
        SetFill(Ref<Image>(bar), c.in);
        EXPECT_EQ(bar.fillAmount(), c.out);
    }
    SetFill(Ref<Image>(), 0.5f);  // an absent bar is skipped
}

TEST_F(UiTest, InputFieldLimitCountsCharactersAndKeepsUtf8Whole) {
    InputField& name = world.CreateObject("Name").AddComponent<InputField>();
    std::string reported;
    name.onEndEdit = [&](const std::string& s) { reported = s; };
    // A limit of 0 means none. With limit 3, "héllo" keeps h, é and l, which is four bytes; a
    // limit counted in bytes would keep only "hé", and one byte less would cut é in half.
    struct Case {
        int limit;
        std::string in, out;
    } cases[] = {
        {0, "unlimited name", "unlimited name"},
        {3, "abcdef", "abc"},
        {3, "ab", "ab"},
        {3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // é is two bytes, one character
        {2, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE6\x97\xA5\xE6\x9C\xAC"},  // three-byte characters
        {1, "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80"},  // a four-byte character
    };
    // One field serves all the cases, so Type has to replace the old text, not add to it. The
    // listener must get the text after the cut.
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        name.characterLimit = c.limit;
        name.Type(c.in);
        EXPECT_EQ(name.text, c.out);
        EXPECT_EQ(reported, c.out);
    }
}

}  // namespace
}  // namespace ft
