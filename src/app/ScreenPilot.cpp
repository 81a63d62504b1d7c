/*
 * Walks the game's front-end screens by looking up named objects, reading their texts and pressing
 * their buttons. BeforeFrame runs the pause between presses and picks a handler by the active
 * scene's name. A handler makes at most one press per call and then returns, so a screen is worked
 * through over many calls, with fields such as browsed_, buyShown_ and gunTaken_ remembering how
 * far it got. After the press that should lead on, leaving_ stays set until the scene name changes
 * or the pilot gives up. InMission is a separate entry that answers the air drop panel and shares
 * only the pause and the gun taken.
 */
#include "app/ScreenPilot.h"

#include <string_view>

#include "app/HudText.h"
#include "content/GunTable.h"
#include "content/Scenes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace ft::app {

namespace {
constexpr float kPause = 0.4f;  // between two decisions on a screen
constexpr float kGlance = 0.15f;  // reading one gun in the store's list
constexpr float kGiveUp = 40.0f;  // a screen that never leaves after the last press
const char* const kMapTabs[] = {"War Zone", "Arabian City", "Survival", "China Town", "Free Mode"};
const char* const kDifficulties[] = {"Easy", "Medium", "Hard"};

// The empty name counts as front end, so a world without a named scene is not mistaken for a
// mission. Any name not listed here ends an errand as done unless the goal is menuOnly, so a new
// menu scene has to be added to this list.
bool FrontEndScene(const std::string& name) {
    return name.empty() || name == content::kConsentScene || name == content::kSplashScene || name == "MainMenu" ||
           name == "LevelSelection" || name == "GunSelection" || name == content::kNextModeScene;
}
// Skips everything but digits, so "1,250 coins" gives 1250 and a text without digits gives 0. The
// bound is tested before the multiplication: 99999999 may still grow to 999999999, which fits an
// int, and further digits are dropped.
int Number(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (c >= '0' && c <= '9' && n < 100000000) n = n * 10 + (c - '0');
    return n;
}
std::string Caption(const GameObject* o) {
    if (!o) return {};
    GameObject* c = o->FindChild("Caption");
    auto* t = c ? c->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}
// Matches the start of the caption, so the text may go on after the prefix. The first matching
// child wins, and an empty prefix would match any child, even one without a caption.
GameObject* ChildCaptioned(const GameObject* parent, const std::string& prefix) {
    if (!parent) return nullptr;
    for (GameObject* c : parent->children())
        if (Caption(c).rfind(prefix, 0) == 0) return c;
    return nullptr;
}
// Accepts null, so the result of ChildCaptioned can be passed straight in.
bool Pressable(GameObject* o) {
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    return b && b->interactable && b->isActiveAndEnabled();
}
// What a player knows of a gun from the store and his own shooting.
const content::GunSpec* GunNamed(const std::string& name) {
    // The name must match exactly. The result points into what Guns() returns, so that table has
    // to outlive the caller's use of it.
    for (const content::GunSpec& g : content::Guns())
        if (g.name == name) return &g;
    return nullptr;
}
// Whether `offered` beats `inHand` in this game's fights, which are fought at rifle range: more
// damage a second from a gun that holds its aim as well. Snipers and sprayers are no gain there.
bool BetterForTheFight(const content::GunSpec* offered, const content::GunSpec* inHand) {
    // fireRate is a divisor below, so values of zero or less are sorted out first. An unusable
    // offer loses before the gun in hand is looked at, and an unknown gun in hand loses to any
    // usable offer.
    if (!offered || offered->fireRate <= 0) return false;
    if (!inHand || inHand->fireRate <= 0) return true;
    const float spread = content::HandlingOf(offered->kind).spread, held = content::HandlingOf(inHand->kind).spread;
    // The offer must win by more than 15 percent. Against 25 damage at 0.1 (250 a second) the bar
    // is 287.5, so 30 at 0.1 (300) wins and 28 at 0.1 (280) does not.
    return spread <= held && offered->damage / offered->fireRate > 1.15f * inHand->damage / inHand->fireRate;
}
float Fill(GameObject* o) {
    auto* i = o ? o->GetComponent<Image>() : nullptr;
    return i ? i->fillAmount() : 0.0f;
}
}  // namespace

GameObject* FindPath(World& world, const std::string& path) {
    // Split in place: the pilot asks for its paths every frame.
    std::string_view rest = path;
    GameObject* o = nullptr;
    while (!rest.empty()) {
        const size_t cut = rest.find('/');
        const std::string_view seg = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
        // A missing step returns null at the end of the loop body, so o is null here only for the
        // first segment. That one is looked up in the whole world, later ones only among direct
        // children.
        if (!o) {
            o = world.FindRemembered(seg);
        } else {
            GameObject* next = nullptr;
            for (GameObject* c : o->children())
                if (c->name == seg) {
                    next = c;
                    break;
                }
            o = next;
        }
        if (!o) return nullptr;
    }
    return o;
}

// Unlike ScreenPilot::Press, this refuses a button that is hidden or not interactable before
// trying it, and it touches no pilot pause.
bool PressShown(World& world, const std::string& path) {
    GameObject* o = FindPath(world, path);
    auto* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
    return b && b->interactable && b->Press();
}

ScreenPilot::ScreenPilot(World& world, Goal goal, Say say) : world_(world), goal_(goal), say_(std::move(say)) {}

// Clears the results of the last errand too, so feePaid, gunBought, gunTaken and failure must be
// read before this call. Clearing done_ and failure_ is what lets BeforeFrame act again.
void ScreenPilot::Reset(Goal goal) {
    // The screen up stays known: a new errand on it is not a new screen.
    goal_ = std::move(goal);
    wait_ = kPause;
    leaving_ = false;
    leaveAttempts_ = 0;
    browsed_ = 0;
    bestGun_ = 0;
    bestScore_ = -1;
    bestName_.clear();
    owned_.clear();
    gunTaken_.clear();
    buy_ = {};
    bought_ = false;
    buyShown_ = false;
    gunBought_.clear();
    feePaid_ = 0;
    done_ = false;
    failure_.clear();
}

GameObject* ScreenPilot::At(const std::string& path) const { return FindPath(world_, path); }

bool ScreenPilot::Shown(const std::string& path) const {
    GameObject* o = At(path);
    return o && o->activeInHierarchy();
}

// The pause starts even when nothing was there to press. Callers that want another delay must set
// wait_ after this call.
bool ScreenPilot::Press(const std::string& path) {
    GameObject* o = At(path);
    auto* b = o ? o->GetComponent<Button>() : nullptr;
    wait_ = kPause;
    return b && b->Press();
}

std::string ScreenPilot::TextOf(const std::string& path) const {
    GameObject* o = At(path);
    auto* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

void ScreenPilot::BeforeFrame(float dt) {
    if (done_ || !failure_.empty()) return;
    const std::string& scene = world_.activeScene().name;
    if (scene != scene_) {
        scene_ = scene;
        leaving_ = false;
        leaveAttempts_ = 0;
        wait_ = kPause;
        // Tested only when the scene name changes, so after a Reset the pilot does not count as
        // done merely because the scene it last saw is still running.
        if (!FrontEndScene(scene) && !goal_.menuOnly) {
            done_ = true;
            return;
        }
        const std::string coins = TextOf(scene + "/CoinBalance/Coins");
        if (say_ && scene != content::kSplashScene && scene != content::kConsentScene)
            say_("screen: " + scene + (coins.empty() ? "" : " (coins " + coins + ")"));
    }
    // The frame that uses up the pause still returns, so the next decision falls on the frame
    // after it.
    if (wait_ > 0) {
        wait_ -= dt;
        return;
    }
    if (leaving_) {
        // While leaving, the checks come a second apart, so the count passes kGiveUp on the 41st,
        // about forty seconds after the press. The handler below still runs on each check, which
        // lets the menu close late pop-ups and the store look for its loading panel.
        wait_ = 1.0f;
        if (++leaveAttempts_ > kGiveUp) Fail(scene_ + " did not hand over to the next screen");
    }
    // The main menu and the consent screen fall through to their handlers. Elsewhere Back is
    // pressed once per scene: going from the store to the level screen changes the scene, which
    // clears leaving_ and allows the second Back.
    if (goal_.menuOnly && scene != "MainMenu" && scene != content::kConsentScene) {
        // Back out the way a player would: the store's back leads to the level screen, its back to the menu.
        if (!leaving_ && (scene == "LevelSelection" || scene == "GunSelection")) {
            Press(scene + "/Back");
            if (say_) say_("pressed Back");
            leaving_ = true;
        }
        return;
    }
    if (scene == content::kConsentScene)
        OnConsent();
    else if (scene == "MainMenu")
        OnMenu();
    else if (scene == "LevelSelection")
        OnLevelScreen();
    else if (scene == "GunSelection")
        OnStore();
}

void ScreenPilot::OnConsent() {
    // A player who has accepted before never sees the dialog; the scene moves on by itself.
    if (leaving_ || !Shown(std::string(content::kConsentScene) + "/Dialog")) return;
    const std::string dialog = std::string(content::kConsentScene) + "/Dialog/";
    if (goal_.declineConsent) {
        if (Press(dialog + "Decline") && say_) say_("consent: pressed Decline");
    } else if (Press(dialog + "Accept") && say_) {
        say_("consent: accepted the privacy policy and terms of use");
    }
    // One answer only. If the scene then stays, the give-up count in BeforeFrame ends the errand.
    leaving_ = true;
}

void ScreenPilot::OnMenu() {
    if (Shown("MainMenu/ProfilePanel")) {
        Press("MainMenu/ProfilePanel/Close");
        return;
    }
    // The calendar opens by itself on a rewarded day: take the reward, then close it.
    const std::string calendar = "MainMenu/Calendar/DailyRewardsPanel";
    // The reward panel lies inside the calendar, so whenever it is shown the calendar is shown as
    // well. Testing it first makes the claim come before the close.
    if (Shown(calendar + "/RewardPanel")) {
        if (say_)
            say_("daily reward: " + TextOf(calendar + "/RewardPanel/Heading") + ": " + TextOf(calendar + "/RewardPanel/Text"));
        Press(calendar + "/RewardPanel/ClaimReward");
        return;
    }
    if (Shown(calendar)) {
        Press(calendar + "/CloseCalendar");
        return;
    }
    // Comes after the pop-ups, so a panel that appears once the menu button is pressed still gets
    // closed.
    if (leaving_) return;
    if (goal_.menuOnly) {
        done_ = true;
        return;
    }
    // A team-deathmatch goal takes precedence over map and levelIndex, here and on the level
    // screen.
    const char* button = goal_.tdm >= 0 ? "TeamDeathmatch" : "Play";
    Press(std::string("MainMenu/Buttons/") + button);
    if (say_) say_(std::string("menu: pressed ") + (goal_.tdm >= 0 ? "Team Deathmatch" : "Play"));
    leaving_ = true;
}

// Works in steps over several calls: open the right tab, return, and once the tab is seen to be
// open, press the match or level.
void ScreenPilot::OnLevelScreen() {
    if (leaving_) return;
    GameObject* tabs = At("LevelSelection/Tabs");
    if (goal_.tdm >= 0) {
        if (!Shown("LevelSelection/TeamDeathmatch")) {
            GameObject* tab = ChildCaptioned(tabs, "Team Deathmatch");
            if (!Pressable(tab)) return Fail("the level screen offers no team deathmatch");
            Press("LevelSelection/Tabs/" + tab->name);
            return;
        }
        // tdm indexes a table of three, so it must not exceed 2.
        const std::string name = kDifficulties[goal_.tdm];
        GameObject* button = ChildCaptioned(At("LevelSelection/TeamDeathmatch"), name);
        if (!Pressable(button)) return Fail("the team-deathmatch view offers no " + name + " match");
        // The fee is made of all the digits in the button's caption. The balance is read before
        // the press so that the report can give it before and after.
        const int fee = Number(Caption(button));
        const std::string coins = TextOf("LevelSelection/CoinBalance/Coins");
        Press("LevelSelection/TeamDeathmatch/" + button->name);
        // The refusal is looked for directly after the press, and feePaid_ is set only when it is
        // absent.
        if (Shown("LevelSelection/NotEnoughCoins"))
            return Fail("the entry fee is " + std::to_string(fee) + " coins and the profile has " + coins);
        feePaid_ = fee;
        if (say_)
            say_("team deathmatch " + name + ": entry fee " + std::to_string(fee) + " paid, coins " + coins + " -> " +
                 TextOf("LevelSelection/CoinBalance/Coins"));
        leaving_ = true;
        return;
    }

    // A map outside 0 to 4 leaves the name empty. The "?" then stands in as the prefix, because an
    // empty one would pick the first tab.
    const std::string mapName = goal_.map >= 0 && goal_.map < 5 ? kMapTabs[goal_.map] : "";
    GameObject* tab = ChildCaptioned(tabs, mapName.empty() ? "?" : mapName);
    if (!tab) return Fail("the level screen has no tab for map " + std::to_string(goal_.map));
    GameObject* tabLit = tab->FindChild("Highlight");
    // The highlight tells whether the tab is already open. Without this test the tab would be
    // pressed again on each call and the level never reached.
    if (!(tabLit && tabLit->activeSelf())) {
        if (!Pressable(tab)) return Fail("the " + mapName + " tab is locked");
        Press("LevelSelection/Tabs/" + tab->name);
        return;
    }
    if (goal_.map == 4) {
        if (!Press("LevelSelection/PlayFreeMode")) return Fail("the free-mode tab offers no free mode");
        if (say_) say_("Free Mode chosen");
        leaving_ = true;
        return;
    }
    GameObject* button = nullptr;
    GameObject* lit = nullptr;  // the newest unlocked level carries the highlight
    int open = 0;
    // levelIndex counts from 0 and the buttons from 1, so 4 looks for "5". For -1 this is "0", and
    // the number of the lit button replaces it below.
    std::string wanted = std::to_string(goal_.levelIndex + 1);
    if (GameObject* list = At("LevelSelection/Levels"))
        for (GameObject* b : list->children()) {
            if (!b->activeInHierarchy()) continue;
            // Counts the shown buttons that can be pressed, for the range named in the
            // locked-level message.
            if (Pressable(b)) ++open;
            GameObject* h = b->FindChild("Highlight");
            if (h && h->activeSelf() && Pressable(b)) lit = b;
            GameObject* n = b->FindChild("Number");
            if (n && n->GetComponent<Text>() && n->GetComponent<Text>()->text == wanted) button = b;
        }
    if (goal_.levelIndex < 0) {
        button = lit;
        if (!button) return Fail("the " + mapName + " screen lights no level to play");
        GameObject* n = button->FindChild("Number");
        wanted = n && n->GetComponent<Text>() ? n->GetComponent<Text>()->text : "?";
    }
    if (!button) return Fail("level " + wanted + " is not on the " + mapName + " screen");
    if (!Pressable(button))
        return Fail("level " + wanted + " of map " + std::to_string(goal_.map) + " is locked (accepted: 1 to " +
                    std::to_string(open) + " on this profile)");
    Press("LevelSelection/Levels/" + button->name);
    if (say_) say_(mapName + " level " + wanted + " chosen");
    leaving_ = true;
}

std::string ScreenPilot::ShownGun() const {
    if (GameObject* models = At("GunSelection/Guns"))
        for (GameObject* m : models->children())
            if (m->activeSelf()) return TextOf("GunSelection/Guns/" + m->name + "/Name");
    return {};
}

float ScreenPilot::StatScore() const {
    return Fill(At("GunSelection/Stats/Power")) + Fill(At("GunSelection/Stats/Damage")) + Fill(At("GunSelection/Stats/Range")) +
           Fill(At("GunSelection/Stats/Grip"));
}

// Goes through the store in phases, each taking at least one call: open the list, browse each
// entry, perhaps show and buy a gun, show the chosen gun, press Choose. browsed_, bestGun_ and
// buy_.entry are positions in the list, so its order must not change during an errand.
void ScreenPilot::OnStore() {
    if (leaving_) {
        if (!Shown("GunSelection/LoadingPanel") && !Shown("GunSelection/TDMLoadingPanel"))
            Fail("the store could not open the mission's scene");
        return;
    }
    if (!Shown("GunSelection/GunList")) {
        GameObject* tab = ChildCaptioned(At("GunSelection/StoreTabs/Tabs"), "All guns");
        if (!Pressable(tab)) return Fail("the store shows no list of guns");
        Press("GunSelection/StoreTabs/Tabs/" + tab->name);
        return;
    }
    GameObject* list = At("GunSelection/GunList");
    const auto& entries = list->children();
    if (browsed_ < static_cast<int>(entries.size())) {
        // Read the gun this entry shows: its name, whether it is ours, its bars.
        Press("GunSelection/GunList/" + entries[static_cast<size_t>(browsed_)]->name);
        // Must follow Press, which sets the longer kPause. The name and the bars are read in the
        // same call, so the press has to update the display at once.
        wait_ = kGlance;
        const std::string name = ShownGun();
        const float score = StatScore();
        // A knife or a launcher is no main gun.
        const bool mainGun = name.find("Knife") == std::string::npos && name.find("Launcher") == std::string::npos;
        if (goal_.buyGun && Shown("GunSelection/Buy") && !name.empty()) {
            // The gun must cost something and be within the coins on show. Only a strictly higher
            // score replaces the candidate, so the earlier entry wins a tie.
            const int price = Number(TextOf("GunSelection/Buy/PriceTag/Price"));
            if (mainGun && price > 0 && price <= Number(TextOf("GunSelection/CoinBalance/Coins")) && score > buy_.score)
                buy_ = {browsed_, score, price, name};
        }
        if (Shown("GunSelection/Choose") && !name.empty()) {
            owned_ += (owned_.empty() ? "" : ", ") + name;
            const bool favourite = !goal_.gun.empty() && name == goal_.gun;
            // The bonus must exceed any sum the four bars can reach. A favourite with 1.8 rates
            // 101.8 and beats an owned gun with 3.2; it also outbids buy_.score, which carries no
            // bonus, so nothing is bought when the favourite is owned.
            const float rated = favourite ? score + 100.0f : score;  // a favourite is taken whatever its bars say
            if ((mainGun || favourite) && rated > bestScore_) {
                bestScore_ = rated;
                bestGun_ = browsed_;
                bestName_ = name;
            }
        }
        ++browsed_;
        return;
    }
    if (buy_.entry >= 0 && buy_.score > bestScore_ && !bought_) {
        // Worth the coins: it beats every gun owned. Show it, then buy it.
        if (!buyShown_) {
            Press("GunSelection/GunList/" + entries[static_cast<size_t>(buy_.entry)]->name);
            buyShown_ = true;
            return;
        }
        // Set before the checks, so a purchase is tried only once. If it falls through, the next
        // call goes on with the best gun owned.
        bought_ = true;
        if (ShownGun() != buy_.name || !Shown("GunSelection/Buy")) return;
        const std::string before = TextOf("GunSelection/CoinBalance/Coins");
        Press("GunSelection/Buy");
        // Choose appearing in place of an offer is taken as the sign that the gun now belongs to
        // the player.
        if (!Shown("GunSelection/Choose")) return;
        gunBought_ = buy_.name;
        if (say_)
            say_("store: pressed Buy: " + buy_.name + " for " + std::to_string(buy_.price) + " coins, coins " + before +
                 " -> " + TextOf("GunSelection/CoinBalance/Coins"));
        owned_ += (owned_.empty() ? "" : ", ") + buy_.name;
        // Makes the new gun the best one, so the steps below select and choose it like any owned
        // gun.
        bestGun_ = buy_.entry;
        bestScore_ = buy_.score;
        bestName_ = buy_.name;
        return;
    }
    // Still at its starting value of -1, so browsing found no owned gun that qualifies.
    if (bestScore_ < 0) return Fail("the store shows no gun the player owns");
    // An empty gunTaken_ means the chosen gun is not on show yet, since browsing ends on the last
    // entry. The next call, after the pause, presses Choose.
    if (gunTaken_.empty()) {
        Press("GunSelection/GunList/" + entries[static_cast<size_t>(bestGun_)]->name);
        gunTaken_ = bestName_;
        return;
    }
    if (!Press("GunSelection/Choose")) return Fail("the store did not offer " + bestName_);
    if (say_) say_("gun: " + gunTaken_ + " taken (owned: " + owned_ + ")");
    leaving_ = true;
}

void ScreenPilot::InMission(float dt) {
    if (!Shown("AirDropPanel")) return;
    if (wait_ > 0) {
        wait_ -= dt;  // real time: play is frozen while the panel is up
        return;
    }
    // The guns are read from the first page, so when that is hidden the pilot goes back and
    // decides on a later call.
    GameObject* page = At("AirDropPanel/Page1");
    if (!page || !page->activeInHierarchy()) {
        Press("AirDropPanel/Page2/Back");
        return;
    }
    // A crate's gun is taken only when it is better for the fight than the gun in hand: more
    // damage a second, or the gun in hand has run dry. A strange new gun mid-fight is no gain.
    const std::string ammo = TextOf("Ammo");
    const HudPair count = ReadHudPair(ammo);
    // Both numbers of the pair must be zero: an empty magazine with rounds in reserve is not dry.
    const bool dry = ammo == "-" || (count.paired && count.first == 0 && count.second == 0);
    // Null when the gun is unknown, in which case any offer with a positive fireRate counts as
    // better.
    const content::GunSpec* inHand = GunNamed(gunTaken_);
    GameObject* best = nullptr;
    const content::GunSpec* bestGun = nullptr;
    for (GameObject* b : page->children()) {
        if (b->name == "More" || !Pressable(b)) continue;
        const content::GunSpec* g = GunNamed(Caption(b));
        if (!g || g->kind == content::GunKind::Melee) continue;
        // The first usable gun is the starting candidate, and a later one must beat it by the full
        // margin. When the gun in hand is dry, this candidate is taken without comparing the two.
        if (!best || BetterForTheFight(g, bestGun)) best = b, bestGun = g;
    }
    if (best && (dry || BetterForTheFight(bestGun, inHand))) {
        const std::string name = Caption(best);
        Press("AirDropPanel/Page1/" + best->name);
        gunTaken_ = name;
        if (say_) say_("air drop: " + name + " taken");
        return;
    }
    Press("AirDropPanel/LeaveIt");
    if (say_)
        say_("air drop: left it (no better than the " + (gunTaken_.empty() ? std::string("gun in hand") : gunTaken_) + ")");
}

// Time here is simulated at 60 frames a second, so the default 120 seconds are about 7200 ticks,
// however long they take to run. The pilot gets no say callback, and `why` is written only when
// the result is false.
bool ScreenPilot::PassScreens(World& world, Goal goal, std::string& why, float maxSeconds) {
    ScreenPilot pilot(world, goal, nullptr);
    constexpr float kFrame = 1.0f / 60.0f;
    // Tick first: a scene load asked for just before runs before the pilot looks.
    for (int f = 0; f < static_cast<int>(maxSeconds / kFrame); ++f) {
        world.Tick(kFrame);
        pilot.BeforeFrame(kFrame);
        if (pilot.done()) return true;
        if (!pilot.failure().empty()) break;
    }
    why = pilot.failure().empty() ? "the screens did not lead into a mission in time" : pilot.failure();
    return false;
}

}  // namespace ft::app
