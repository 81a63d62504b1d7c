// The player's name, avatar, survival ranks and statistics, on the menu and the level screen.
#include "platform/store/ProfileStore.h"
#include "progression/FrontEndFixture.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::test {
namespace {

class ProfileTest : public FrontEndTest {
protected:
    std::string BadgePicture() const { return At("MainMenu", "PlayerBadge/Picture")->GetComponent<Image>()->sprite.name; }
    InputField& NameBox() { return *At("MainMenu", "ProfilePanel/NameInput")->GetComponent<InputField>(); }
    std::vector<int> ShownAvatars(const std::string& path) const {
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i)
            if (ShownAt("MainMenu", path + "/Avatar" + std::to_string(i))) shown.push_back(i);
        return shown;
    }
};

TEST_F(ProfileTest, AFreshProfileShowsAvatarZeroAndTheDefaultName) {
    Open("MainMenu");
    EXPECT_TRUE(ShownAt("MainMenu", "ProfilePanel"));
    EXPECT_EQ(TextAt("MainMenu", "PlayerBadge/Name"), "player1213");
    EXPECT_EQ(BadgePicture(), "avatar_0");
    EXPECT_EQ(ShownAvatars("ProfilePanel/Avatar"), std::vector<int>{0});
    EXPECT_EQ(ShownAvatars("SoldierModel"), std::vector<int>{0});
    EXPECT_TRUE(ShownAt("MainMenu", "SoldierModel/Stand"));
}

TEST_F(ProfileTest, AnAvatarOutsideTheListShowsAvatarZero) {
    for (int avatar : {6, 42, -1}) {
        profile().SetInt(keys::Avatar, avatar);
        const int before = log().Count("showing avatar 0");
        Open("MainMenu");
        EXPECT_EQ(BadgePicture(), "avatar_0") << avatar;
        EXPECT_EQ(ShownAvatars("ProfilePanel/Avatar"), std::vector<int>{0}) << avatar;
        EXPECT_EQ(ShownAvatars("SoldierModel"), std::vector<int>{0}) << avatar;
        EXPECT_EQ(log().Count("showing avatar 0") - before, 3) << avatar;  // panel, badge, model
        profile().DeleteKey(keys::FirstTime);  // keep the panel open for the next round
    }
}

TEST_F(ProfileTest, ConfirmingANameAndChoosingAnAvatar) {
    profile().SetString(keys::avatarnameis, "Ghost");
    Open("MainMenu");
    EXPECT_EQ(TextAt("MainMenu", "PlayerBadge/Name"), "Ghost");
    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Create"));  // the box is empty: the stored name stays
    EXPECT_EQ(TextAt("MainMenu", "PlayerBadge/Name"), "Ghost");
    EXPECT_EQ(profile().GetString(keys::avatarnameis), "Ghost");

    NameBox().Type("Viper");
    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Create"));
    EXPECT_EQ(profile().GetString(keys::avatarnameis), "Viper");
    EXPECT_EQ(TextAt("MainMenu", "PlayerBadge/Name"), "Viper");

    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Avatars/Avatar3"));
    EXPECT_EQ(profile().GetInt(keys::Avatar), 3);
    EXPECT_EQ(BadgePicture(), "avatar_3");
    EXPECT_EQ(ShownAvatars("ProfilePanel/Avatar"), std::vector<int>{3});
    EXPECT_EQ(ShownAvatars("SoldierModel"), std::vector<int>{3}) << "the menu's soldier changes at once";

    // Choosing a face never erases the name: an emptied box keeps the stored one.
    NameBox().text.clear();
    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Avatars/Avatar5"));
    EXPECT_EQ(profile().GetString(keys::avatarnameis), "Viper");
    EXPECT_EQ(profile().GetInt(keys::Avatar), 5);

    Open("MainMenu");  // the next visit dresses the soldier and the badge as chosen
    EXPECT_EQ(TextAt("MainMenu", "PlayerBadge/Name"), "Viper");
    EXPECT_EQ(BadgePicture(), "avatar_5");
    EXPECT_EQ(ShownAvatars("SoldierModel"), std::vector<int>{5});

    // A box untouched since the panel opened keeps the stored name too.
    ASSERT_TRUE(Press("MainMenu", "PlayerBadge"));
    ASSERT_TRUE(Press("MainMenu", "ProfilePanel/Avatars/Avatar1"));
    EXPECT_EQ(profile().GetString(keys::avatarnameis), "Viper");
}

// Key by key as a keyboard types: the limit counts characters, control characters and broken
// UTF-8 are left out, and a backspace takes back a whole character.
TEST_F(ProfileTest, TheNameBoxTakesTypingKeyByKey) {
    Open("MainMenu");
    InputField& box = NameBox();
    EXPECT_FALSE(box.edited);
    EXPECT_TRUE(box.Insert("Zo\xc3\xab"));
    EXPECT_FALSE(box.Insert("\x1b\x7f\xc2\x85\xff\n"));
    EXPECT_TRUE(box.Insert("\x1b[2J"));
    EXPECT_EQ(box.text, "Zo\xc3\xab[2J") << "only the escape and the broken bytes go";
    box.Erase(), box.Erase(), box.Erase();
    EXPECT_EQ(box.text, "Zo\xc3\xab");
    box.Erase();
    EXPECT_EQ(box.text, "Zo") << "the two bytes of one letter go together";
    box.Insert("\xe6\x9d\xb1\xe4\xba\xac 0123456789abcdef");
    EXPECT_EQ(box.text, "Zo\xe6\x9d\xb1\xe4\xba\xac 0123456789a") << "16 characters at most";
    EXPECT_TRUE(box.edited);
}

TEST_F(ProfileTest, TheStatisticsPanelShowsTheCounters) {
    profile().SetInt(keys::HeadShotCount, 12);
    profile().SetInt(keys::KillCount, 40);
    profile().SetInt(keys::AccuracyCount, 63);
    Open("MainMenu");
    EXPECT_EQ(TextAt("MainMenu", "ProfilePanel/Stats/Headshots"), "12");
    EXPECT_EQ(TextAt("MainMenu", "ProfilePanel/Stats/Kills"), "40");
    EXPECT_EQ(TextAt("MainMenu", "ProfilePanel/Stats/Accuracy"), "63%");
}

TEST_F(ProfileTest, SurvivalRankLabelsShowThePlacingOfUnlockedLevels) {
    profile().SetInt(keys::Env_3, 2);  // survival levels 1 to 3 open
    profile().SetInt(keys::Rank(1), 0);
    profile().SetInt(keys::Rank(2), 3);
    profile().SetInt(keys::Rank(3), 1);
    profile().SetInt(keys::Rank(5), 7);  // a stray value for a locked level
    Open("LevelSelection");
    ASSERT_TRUE(Press("LevelSelection", "Tabs/Tab2"));
    Frames(1);
    struct Case {
        int level;
        const char* text;
    };
    for (Case c : {Case{1, ""}, {2, "3"}, {3, "1"}, {4, "-"}, {5, "-"}}) {
        const std::string path = "Levels/Level" + std::to_string(c.level) + "/Rank";
        EXPECT_TRUE(ShownAt("LevelSelection", path)) << c.level;
        EXPECT_EQ(TextAt("LevelSelection", path), c.text) << c.level;
    }
}

}  // namespace
}  // namespace ft::test
