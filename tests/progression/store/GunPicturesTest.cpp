// Where the guns' pictures are shown beside their names (the store's grid of all guns, the air
// drop's offers), each tile shows that gun's own picture and its name clear of it, tiles clear of
// one another and of the buttons round them.
#include "content/GunTable.h"
#include "platform/engine/Ui.h"
#include "progression/ChosenLevel.h"
#include "progression/FrontEndFixture.h"

namespace ft::test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.width <= out.x + out.width && in.y + in.height <= out.y + out.height;
}
Rect RectOf(const GameObject& o) { return o.GetComponent<Widget>()->rect; }

class GunPicturesTest : public FrontEndTest {
protected:
    // A tile: the gun's picture and its name inside the button, apart; a lock, if any, off the name.
    void ExpectTile(const GameObject& b, int gun) {
        SCOPED_TRACE(b.name);
        const GameObject* icon = b.FindChild("Icon");
        const GameObject* caption = b.FindChild("Caption");
        ASSERT_TRUE(icon && caption);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite.name, "gun_" + std::to_string(gun));
        const Rect r = RectOf(b);
        EXPECT_TRUE(Inside(RectOf(*icon), r));
        EXPECT_TRUE(Inside(RectOf(*caption), r));
        EXPECT_FALSE(Overlap(RectOf(*icon), RectOf(*caption)));
        EXPECT_GE(RectOf(*icon).width, 1.6f * RectOf(*icon).height) << "room for a gun lying along the row";
        if (const GameObject* lock = b.FindChild("Lock")) {
            EXPECT_FALSE(Overlap(RectOf(*lock), RectOf(*caption)));
        }
    }
    static void ExpectApart(const std::vector<const GameObject*>& widgets) {
        for (size_t i = 0; i < widgets.size(); ++i)
            for (size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(*widgets[i]), RectOf(*widgets[j])))
                    << widgets[i]->name << " / " << widgets[j]->name;
    }
};

TEST_F(GunPicturesTest, TheStoresGridShowsEachGunsPictureOverItsName) {
    Open("GunSelection");
    // Buy and Choose share a place (one or the other is shown).
    std::vector<const GameObject*> apart = {At("GunSelection", "Choose"), At("GunSelection", "Guns/Gun1/Name")};
    for (const content::GunSpec& g : content::Guns()) {
        const GameObject* b = At("GunSelection", "GunList/ListGun" + std::to_string(g.number));
        ASSERT_TRUE(b) << g.number;
        ExpectTile(*b, g.number);
        apart.push_back(b);
    }
    ExpectApart(apart);
}

TEST_F(GunPicturesTest, TheAirDropOffersEachGunWithItsPictureOverItsName) {
    ChooseLevel(profile(), 0, 3, 3);  // level 4 drops a crate
    Open("GamePlayLevelBased");
    ASSERT_TRUE(Press("MissionDialog", "StartMission"));
    Seconds(4.0f);
    GameObject* crate = world.Find("AirDrop");
    ASSERT_TRUE(crate);
    world.FindWithTag("Player")->transform().SetLocalPosition(crate->transform().position());
    Frames(3);
    ASSERT_TRUE(ShownAt("AirDropPanel"));
    std::vector<const GameObject*> apart = {At("AirDropPanel", "LeaveIt"), At("AirDropPanel", "Page1/More"),
                                            At("AirDropPanel", "Title")};
    for (GameObject* b : At("AirDropPanel", "Page1")->children()) {
        if (b->name == "More") continue;
        const content::GunSpec* gun = nullptr;
        for (const content::GunSpec& g : content::Guns())
            if (b->FindChild("Caption")->GetComponent<Text>()->text == g.name) gun = &g;
        ASSERT_TRUE(gun) << b->name;
        ExpectTile(*b, gun->number);
        apart.push_back(b);
    }
    EXPECT_EQ(apart.size(), 9u);
    ExpectApart(apart);
    const GameObject* last = At("AirDropPanel", "Page2/Mini1");
    ASSERT_TRUE(last);
    ExpectTile(*last, 16);
    ExpectApart({last, At("AirDropPanel", "Page2/Back"), At("AirDropPanel", "LeaveIt")});
}

}  // namespace
}  // namespace ft::test
