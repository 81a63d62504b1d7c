// What the program hands the window: a picture file made for a sprite is used where there is
// one, the drawn bars elsewhere, and every dialog the game opens is named.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "app/WindowContent.h"

namespace ft::test {
namespace {

TEST(WindowContentTest, AMadePictureReplacesTheDrawnOneWhereThereIsOne) {
    char tmpl[] = "/tmp/fireteam-icons-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/gun_7.png") << "png";
    std::ofstream(dir + "/grenade.png") << "png";
    const window::PictureMap pictures = app::ScreenPictures(dir);
    struct Case {
        const char* sprite;
        std::string file;  // empty: drawn from bars
        bool pictured;  // false: a plain block
    } cases[] = {{"gun_7", dir + "/gun_7.png", true},
                 {"gun_8", "", true},
                 {"icon_grenades", dir + "/grenade.png", true},
                 {"avatar_3", "", true},
                 {"lock", "", true},
                 {"bar_fill", "", false}};
    for (const Case& c : cases) {
        const window::Picture* p = window::PictureFor(pictures, c.sprite);
        ASSERT_EQ(p != nullptr, c.pictured) << c.sprite;
        if (!p) continue;
        EXPECT_EQ(p->file, c.file) << c.sprite;
        EXPECT_FALSE(p->bars.empty()) << c.sprite << ": the bars stand in when a file cannot be read";
    }
    EXPECT_EQ(window::PictureFor(app::ScreenPictures(), "gun_7")->file, "") << "no folder: drawn";
}

}  // namespace
}  // namespace ft::test
