/*
 * Plays a list of parts through one simulated session, a sixtieth of a second per frame, and
 * accounts for the coins on the way. Run drives a state machine: in FrontEnd the screen pilot
 * works its way to a match, in Match an autopilot plays until a result appears, and in Leaving the
 * code waits for a scene load before the next match or part. Each frame takes the pilots' input
 * first, then ticks the world, counts the coins, and only then lets the match or leaving handler
 * decide. The handlers share parts_, state_ and result_.
 */
#include "app/WholeGame.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutoplayOptions.h"
#include "app/MatchEnd.h"
#include "app/ScreenPilot.h"
#include "app/Session.h"
#include "app/Transcript.h"
#include "content/Scenes.h"
#include "platform/engine/World.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::app {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSettle = 3.0;  // seconds an end screen is read before a button is pressed
constexpr double kFrontEndLimit = 600.0;  // simulated seconds from the menu into a match, at most
// Indexed directly by opt_.tdm, which therefore has to be 0, 1 or 2.
const char* const kDifficulty[] = {"easy", "medium", "hard"};

enum class Part { Story, Tdm, Survival, Free, Home };

const char* PartName(Part p) {
    switch (p) {
        case Part::Story: return "story missions";
        case Part::Tdm: return "team deathmatch";
        case Part::Survival: return "survival";
        case Part::Free: return "free mode";
        case Part::Home: return "back to the menu";
    }
    return "?";
}

// rfind from position 0 can match only at the very start, so this is a prefix test; the next-mode
// scene is excluded by name first.
bool Gameplay(const std::string& scene) {
    return scene != content::kNextModeScene && (scene.rfind("GamePlay", 0) == 0 || scene == "TDM");
}

class WholeGame {
public:
    // Members are initialised in the order they are declared, so world_ is bound before the
    // transcript and the pilots take it. The callback uses said_ and saidOn_, which are
    // constructed after screens_, so it may run only once construction is over.
    WholeGame(const AutoplayOptions& opt, Session& session)
        : opt_(opt),
          session_(session),
          world_(session.world()),
          profile_(session.profile()),
          transcript_(world_, stdout, opt.quiet),
          screens_(world_, {},
                   [this](const std::string& s) {
                       said_ = s;
                       saidOn_ = world_.activeScene().name;
                       transcript_.Event(s);
                   }),
          endScreens_(world_) {}

    int Run();

private:
    void StartPart();
    void NextPart();
    void FrontEndFrame();
    void MatchFrame();
    void LeavingFrame();
    void BeginMatch();
    void EndMatch();
    bool Press(const std::string& path);
    void CountCoins();
    void Note(const std::string& scene);

    // Options and session are held by reference and must outlive this object.
    const AutoplayOptions& opt_;
    Session& session_;
    World& world_;
    ProfileStore& profile_;
    Transcript transcript_;
    ScreenPilot screens_;
    EndScreens endScreens_;
    std::vector<Part> parts_;
    size_t part_ = 0;
    // FrontEnd leads to Match and Match to Leaving; Leaving goes to Match directly or back to
    // FrontEnd. Done ends the loop in Run.
    enum class State { FrontEnd, Match, Leaving, Done } state_ = State::FrontEnd;

    // The current match.
    std::unique_ptr<Autopilot> pilot_;
    std::string matchScene_;
    std::string result_;
    // endAt_ is the unscaled time at which the result appeared, or -1 while there is none.
    double matchStart_ = 0, endAt_ = -1;
    long long matchCoins_ = 0;  // coins at its start
    // Keeps EndMatch to one run per match and tells CountCoins when to report changes on their own
    // lines again.
    bool resultPrinted_ = false;
    int storyPlayed_ = 0, storyWon_ = 0, matches_ = 0;
    double leftAt_ = 0, lastSinceLoad_ = 0;
    // Set by StartPart alone, so kFrontEndLimit is measured from the start of the part.
    double stateSince_ = 0;

    // The balance, as the transcript states it.
    long long coinsStart_ = 0, coinsSeen_ = 0, paidIn_ = 0, paidOut_ = 0;
    std::string said_;  // the last thing the player did on a screen: what a change of coins is put down to
    std::string saidOn_;  // the scene it was done on
    std::vector<std::string> reached_;
    std::string summary_;  // what was played, part by part
    void Summarise(const std::string& what) { summary_.append(summary_.empty() ? "" : "; ").append(what); }
    bool unfinished_ = false;
};

// The list keeps the order of first visits, each scene once.
void WholeGame::Note(const std::string& scene) {
    for (const auto& r : reached_)
        if (r == scene) return;
    reached_.push_back(scene);
}

// Returns false and records nothing when PressShown fails, which lets callers chain candidates
// with ||. "WinScreen/Next" is recorded as "pressed Next on WinScreen"; a path without a slash is
// recorded whole.
bool WholeGame::Press(const std::string& path) {
    if (!PressShown(world_, path)) return false;
    const size_t slash = path.find('/');
    saidOn_ = world_.activeScene().name;
    said_ =
        slash == std::string::npos ? "pressed " + path : "pressed " + path.substr(slash + 1) + " on " + path.substr(0, slash);
    transcript_.Event(said_);
    return true;
}

// Books the net change since the last call: 50 gained and 20 spent between two calls count as 30
// paid in. After each call coinsStart_ + paidIn_ - paidOut_ equals coinsSeen_.
void WholeGame::CountCoins() {
    const long long now = profile_.GetInt(keys::Coins);
    if (now == coinsSeen_) return;
    const long long delta = now - coinsSeen_;
    // Updated before the early return below, so that coins earned in a match still reach the
    // totals and EndMatch's subtraction.
    coinsSeen_ = now;
    (delta > 0 ? paidIn_ : paidOut_) += delta > 0 ? delta : -delta;
    // Inside a match, until its result line, the coins go into that line.
    if (state_ == State::Match && !resultPrinted_) return;
    char buf[96];
    std::snprintf(buf, sizeof buf, "coins: %+lld, balance %lld", delta, now);
    // Put down to what the player last did on this screen, if anything.
    const std::string& scene = world_.activeScene().name;
    transcript_.Event(buf + (said_.empty() || saidOn_ != scene ? " (on " + scene + ")" : " (" + said_ + ")"));
}

// Turns the current part into a goal for the screen pilot and restarts the time limit. It also
// runs again for a story part that fell back to the menu.
void WholeGame::StartPart() {
    stateSince_ = world_.time().unscaledTime;
    const Part p = parts_[part_];
    ScreenPilot::Goal goal;
    goal.buyGun = true;
    goal.levelIndex = -1;  // the newest unlocked level, as the level screen lights it
    switch (p) {
        case Part::Story: goal.map = 0; break;
        case Part::Tdm: goal.tdm = opt_.tdm; break;
        case Part::Survival: goal.map = 2; break;
        case Part::Free:
            if (!world_.scenes().Find("GamePlayFree")) {
                transcript_.Event("free mode: skipped: the free-mode scene is not built yet");
                Summarise("free mode skipped (not built yet)");
                // NextPart has already started the following part; without this return the skipped
                // part's goal would overwrite the new one.
                return NextPart();
            }
            goal.map = 4;
            break;
        case Part::Home: goal.menuOnly = true; break;
    }
    transcript_.Event(std::string("next: ") + PartName(p) +
                      (p == Part::Story ? " (" + std::to_string(opt_.levels) + ")"
                       : p == Part::Tdm ? std::string(" ") + kDifficulty[opt_.tdm]
                                        : ""));
    screens_.Reset(goal);
    state_ = State::FrontEnd;
}

void WholeGame::NextPart() {
    if (++part_ >= parts_.size()) {
        state_ = State::Done;
        return;
    }
    StartPart();
}

// Lets the screen pilot act, then checks for failure before success, because a failed part must
// not begin a match.
void WholeGame::FrontEndFrame() {
    screens_.BeforeFrame(kFrame);
    if (!screens_.failure().empty()) {
        const Part p = parts_[part_];
        std::string name = PartName(p);
        transcript_.Event(name + ": skipped: " + screens_.failure());
        name.append(" skipped (").append(screens_.failure()).append(")");
        Summarise(name);
        // A failed way home ends the run: queuing another Home would only set the same goal again.
        if (p == Part::Home) {
            unfinished_ = true;
            state_ = State::Done;
            return;
        }
        // Back to the menu, then on with the next part.
        if (part_ + 1 >= parts_.size() || parts_[part_ + 1] != Part::Home)
            parts_.insert(parts_.begin() + static_cast<long>(part_) + 1, Part::Home);
        // NextPart steps onto the Home just inserted. If Tdm fails at index 1, the list becomes
        // Story, Tdm, Home, Survival, Free, Home; if Free fails, Home already follows and nothing
        // is inserted.
        return NextPart();
    }
    if (!screens_.done()) return;
    if (parts_[part_] == Part::Home) {
        Summarise("back at the menu");
        return NextPart();
    }
    BeginMatch();
}

// Clears the records of the previous match. It is reached from the screens, or straight from
// LeavingFrame when one story mission leads into the next.
void WholeGame::BeginMatch() {
    matchScene_ = world_.activeScene().name;
    Note(matchScene_);
    transcript_.NewMatch();
    // Each match gets its own seed, repeatable from run to run: with opt_.seed at 7 the first
    // match uses 7 and the second 8. The scene line below prints the plain opt_.seed.
    pilot_ = std::make_unique<Autopilot>(world_, opt_.seed + static_cast<uint64_t>(matches_));
    ++matches_;
    result_.clear();
    resultPrinted_ = false;
    endAt_ = -1;
    matchStart_ = world_.time().unscaledTime;
    lastSinceLoad_ = world_.time().timeSinceLevelLoad;
    // Taken from coinsSeen_, not the profile, so a change that CountCoins has not booked yet
    // belongs to this match.
    matchCoins_ = coinsSeen_;
    said_.clear();
    const Part p = parts_[part_];
    std::string what;
    if (p == Part::Tdm) {
        what = "team deathmatch " + std::string(kDifficulty[opt_.tdm]);
    } else {
        const int map = profile_.GetInt(keys::CurrentMap);
        // The stored level counts from 0 and the printed one from 1, so a stored 4 reads "level
        // 5".
        const int level = profile_.GetInt(keys::SelectedLevelID) + 1;
        what = p == Part::Free ? std::string("free mode")
                               : "map " + std::to_string(map) + (map == 2 ? " (Survival)" : " (War Zone)") + ", level " +
                                     std::to_string(level);
    }
    transcript_.Line("scene: " + matchScene_ + ", " + what +
                     (screens_.gunTaken().empty() ? "" : ", gun " + screens_.gunTaken()) + ", seed " +
                     std::to_string(opt_.seed));
    state_ = State::Match;
}

// Runs after the tick, in stages measured from endAt_: up to 3 s the end screen is left standing,
// then the result is printed once and a button is tried on each frame, and after 33 s without one
// the run gives up.
void WholeGame::MatchFrame() {
    const double now = world_.time().unscaledTime;
    const Part p = parts_[part_];
    if (result_.empty()) {
        result_ = endScreens_.Result();
        if (!result_.empty()) endAt_ = now;
        // Free mode has no end of its own: the player leaves it through the pause menu.
        if (p == Part::Free && now - matchStart_ >= opt_.freeSeconds) {
            // The pause button is pressed again on each frame until the menu is found; only then
            // does the match count as left.
            if (world_.FindRemembered("PauseMenu")) {
                result_ = "left";
                // Backdated by the settling time, so the next frame is already past it: the result
                // is printed and Home tried without a wait or any OnEndScreen call.
                endAt_ = now - kSettle;
            } else {
                Press("PauseButton");
            }
        }
        return;
    }
    if (!resultPrinted_ && now - endAt_ > 1.0 && now - endAt_ <= kSettle) pilot_->OnEndScreen();
    if (now - endAt_ <= kSettle) return;
    // Has to come before moreStory, because EndMatch counts the mission just played: with three
    // levels asked for, storyPlayed_ is 3 after the third and the way leads home.
    if (!resultPrinted_) EndMatch();
    // Which button leads on: the next mission, the same one again, or home.
    const bool moreStory = p == Part::Story && storyPlayed_ < opt_.levels;
    // Each chain stops at its first successful press, so its order is a preference. After a story
    // mission that is the next level, then a retry after a loss, then home.
    bool pressed = false;
    // The state stays Match here, so the following frames can press on the win screen; endAt_ is
    // not moved, and the time allowed keeps running.
    if (Press("CoinRewardScreen/Continue") || Press("WeaponRewardScreen/Continue")) return;  // the win screen comes next
    if (p == Part::Tdm)
        pressed = Press("TDMWinPanel/Continue") || Press("TDMLosePanel/Continue");
    else if (p == Part::Free)
        pressed = Press("PauseMenu/Home");
    else if (moreStory)
        pressed = Press("WinScreen/Next") || Press("LoseScreen/Restart") || Press("WinScreen/Home");
    else
        pressed = Press("WinScreen/Home") || Press("LoseScreen/Home");
    if (!pressed) {
        if (now - endAt_ > kSettle + 30.0) {
            transcript_.Event("no button leads on from the end of " + matchScene_);
            unfinished_ = true;
            state_ = State::Done;
        }
        return;
    }
    state_ = State::Leaving;
    leftAt_ = now;
    // The baseline from which LeavingFrame recognises a reload.
    lastSinceLoad_ = world_.time().timeSinceLevelLoad;
}

// Prints the result line and counts the match. Story missions are only tallied, since LeavingFrame
// summarises them together; other parts are summarised here.
void WholeGame::EndMatch() {
    resultPrinted_ = true;
    const Part p = parts_[part_];
    // Relies on CountCoins having run earlier in the same frame. It is a net figure, so spending
    // during the match lowers it.
    const long long paid = coinsSeen_ - matchCoins_;
    if (result_ == "left") {
        char buf[160];
        std::snprintf(buf, sizeof buf, "result: left after %.0f s, coins paid %lld (kills %d, hits taken %d)", opt_.freeSeconds,
                      paid, transcript_.kills(), transcript_.hitsTaken());
        transcript_.Line(buf);
    } else {
        transcript_.Line(ResultLine(result_, transcript_, paid, *pilot_));
    }
    if (p == Part::Story) {
        ++storyPlayed_;
        storyWon_ += result_ == "won";
    } else {
        Summarise(std::string(PartName(p)) + (p == Part::Tdm ? std::string(" ") + kDifficulty[opt_.tdm] : "") + " " + result_);
    }
    // Forgets earlier presses, such as the pause button, so that later coins are not put down to
    // them.
    said_.clear();
}

void WholeGame::LeavingFrame() {
    const std::string& scene = world_.activeScene().name;
    const double sinceLoad = world_.time().timeSinceLevelLoad;
    // Restarting a mission loads a scene of the same name, so a drop in the time since load is the
    // second sign: 42 s on one frame and 0.02 s on the next means a fresh load.
    const bool reloaded = scene != matchScene_ || sinceLoad < lastSinceLoad_;
    // Stored only after the comparison, which needs the previous frame's value.
    lastSinceLoad_ = sinceLoad;
    if (!reloaded) {
        if (world_.time().unscaledTime - leftAt_ > 60.0) {
            transcript_.Event(matchScene_ + " did not hand over to another scene");
            unfinished_ = true;
            state_ = State::Done;
        }
        return;
    }
    const Part p = parts_[part_];
    if (p == Part::Story && storyPlayed_ < opt_.levels) {
        if (Gameplay(scene)) {
            transcript_.Event("screen: " + scene);
            // The next mission is already running, so the screens are skipped.
            return BeginMatch();
        }
        // Not led straight into the next mission (home, say): in again through the screens.
        Summarise("story: back through the menu after " + std::to_string(storyPlayed_));
        // part_ and storyPlayed_ are unchanged, so only the missions still owed are played.
        return StartPart();
    }
    if (p == Part::Story) Summarise(std::to_string(storyPlayed_) + " story missions (" + std::to_string(storyWon_) + " won)");
    NextPart();
}

int WholeGame::Run() {
    parts_ = {Part::Story, Part::Tdm, Part::Survival, Part::Free, Part::Home};
    // Both start equal, which is what makes the closing coins line add up.
    coinsStart_ = coinsSeen_ = profile_.GetInt(keys::Coins);
    SqliteProfileStore* file = session_.file();
    world_.LoadScene(content::kConsentScene);
    transcript_.Line("the whole game from first launch, seed " + std::to_string(opt_.seed) + ": " +
                     std::to_string(opt_.levels) + " story missions, a team deathmatch on " + kDifficulty[opt_.tdm] +
                     ", survival, free mode, back to the menu");
    StartPart();
    auto t0 = std::chrono::steady_clock::now();
    bool stoppedUnsaved = false;
    const double limit = opt_.maxSeconds;
    while (state_ != State::Done) {
        if (state_ == State::FrontEnd)
            FrontEndFrame();
        else if (state_ == State::Match && result_.empty()) {
            // Both pilots stop acting once result_ is set; from then on MatchFrame does the
            // pressing.
            screens_.InMission(kFrame);
            pilot_->BeforeFrame(kFrame);
        }
        // FrontEndFrame may just have finished the last part, in which case the world is not
        // ticked again.
        if (state_ == State::Done) break;
        world_.Tick(kFrame);
        Note(world_.activeScene().name);
        transcript_.AfterFrame();
        session_.RelayLog(transcript_);
        // Must stay ahead of the handlers, because EndMatch works out the coins paid from
        // coinsSeen_.
        CountCoins();
        if (state_ == State::Match)
            MatchFrame();
        else if (state_ == State::Leaving)
            LeavingFrame();
        if (state_ == State::FrontEnd && world_.time().unscaledTime - stateSince_ > kFrontEndLimit) {
            transcript_.Event(std::string(PartName(parts_[part_])) + ": the screens did not lead on in " +
                              std::to_string(static_cast<int>(kFrontEndLimit)) + " s");
            unfinished_ = true;
            break;
        }
        // This limit applies only while there is no result; afterwards MatchFrame's own time limit
        // takes over.
        if (state_ == State::Match && result_.empty() && world_.time().unscaledTime - matchStart_ > limit) {
            transcript_.Line("result: unfinished after " + std::to_string(static_cast<int>(limit)) + " s");
            unfinished_ = true;
            break;
        }
        // file may be null, and then there is no write failure to look for.
        if (file && file->GaveUp()) {
            stoppedUnsaved = true;  // nothing more will be saved: say so and stop rather than play on
            break;
        }
    }
    profile_.Save();
    // Books changes made after the last count in the loop, such as those of a final button press,
    // before the totals are printed.
    CountCoins();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (stoppedUnsaved)
        transcript_.Line("stopped after " + std::to_string(static_cast<int>(world_.time().unscaledTime)) +
                         " s: the saved profile cannot be written");
    transcript_.Line("played: " + summary_);
    std::string screens;
    for (const auto& s : reached_) screens += (screens.empty() ? "" : ", ") + s;
    transcript_.Line("screens reached: " + screens);
    transcript_.Line("coins: " + std::to_string(coinsStart_) + " at the start, " + std::to_string(paidIn_) + " paid in, " +
                     std::to_string(paidOut_) + " paid out, " + std::to_string(coinsSeen_) + " at the end");
    // An unsaved profile outranks an unfinished run: the status is 3 even when unfinished_ is set.
    if (!session_.Saved()) {
        session_.ReportUnsaved(transcript_);
        transcript_.Line(Session::WallClockLine(world_.time().unscaledTime, wall));
        return 3;
    }
    transcript_.Line(Session::WallClockLine(world_.time().unscaledTime, wall));
    return unfinished_ ? 1 : 0;
}

}  // namespace

// The session is declared before the game, so it is destroyed after it, as the game's references
// require. Status 2 means that no session was opened.
int RunWholeGame(const AutoplayOptions& opt) {
    auto session = Session::Open(opt, "autoplay");
    if (!session) return 2;
    WholeGame game(opt, *session);
    return game.Run();
}

}  // namespace ft::app
