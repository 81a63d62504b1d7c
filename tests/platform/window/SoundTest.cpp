// The window's sound heard through a capture (OpenAL Soft rendering into our buffer, the same
// chain as the sound card's), in the shipped scenes: onsets at the shots, the balance, walls,
// the guns' voices, the voice-overs, and the ceiling in a busy deathmatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>

#include "app/GameSounds.h"
#include "content/SequenceTable.h"
#include "content/ShippedSceneFixture.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Physics.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/Layers.h"
#include "platform/window/Parts.h"
#include "platform/window/Sound.h"

namespace ft::test {
namespace {

using window::SoundOut;

float Db(double v) { return static_cast<float>(20.0 * std::log10(std::max(v, 1e-9))); }

// A stretch of captured stereo.
struct Heard {
    std::vector<float> l, r;
    int rate = 48000;
    double Rms(const std::vector<float>& x) const {
        double s = 0;
        for (float v : x) s += double(v) * v;
        return std::sqrt(s / std::max<size_t>(1, x.size()));
    }
    double rms() const { return std::sqrt((Rms(l) * Rms(l) + Rms(r) * Rms(r)) / 2); }
    float peak() const {
        float p = 0;
        for (size_t i = 0; i < l.size(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
        return p;
    }
    // Spectral centroid of the mono mix (Hz), from a power-of-two FFT of its start.
    double Centroid() const {
        size_t n = 1;
        while (n * 2 <= l.size() && n < 32768) n *= 2;
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; ++i) a[i] = 0.5 * (l[i] + r[i]);
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(a[i], a[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
            for (size_t i = 0; i < n; i += len) {
                std::complex<double> u = 1;
                for (size_t k = 0; k < len / 2; ++k, u *= w) {
                    auto x = a[i + k], y = a[i + k + len / 2] * u;
                    a[i + k] = x + y, a[i + k + len / 2] = x - y;
                }
            }
        }
        double num = 0, den = 0;
        for (size_t k = 1; k < n / 2; ++k) {
            double m = std::abs(a[k]);
            num += m * static_cast<double>(k) * rate / static_cast<double>(n), den += m;
        }
        return den > 0 ? num / den : 0;
    }
    // Times (s) where the 5 ms level jumps 12 dB over the last 50 ms and above `floorDb`.
    std::vector<double> Onsets(float floorDb) const {
        const size_t hop = static_cast<size_t>(rate / 200);
        std::vector<float> lvl;
        for (size_t i = 0; i + hop <= l.size(); i += hop) {
            double s = 0;
            for (size_t k = i; k < i + hop; ++k) s += 0.5 * (double(l[k]) * l[k] + double(r[k]) * r[k]);
            lvl.push_back(Db(std::sqrt(s / static_cast<double>(hop))));
        }
        std::vector<double> out;
        for (size_t i = 10; i < lvl.size(); ++i) {
            float low = *std::min_element(lvl.begin() + static_cast<long>(i) - 10, lvl.begin() + static_cast<long>(i));
            double t = static_cast<double>(i * hop) / rate;
            if (lvl[i] > floorDb && lvl[i] - low > 12 && (out.empty() || t - out.back() > 0.06)) out.push_back(t);
        }
        return out;
    }
};

class SoundTest : public ShippedSceneTest {
protected:
    SoundOut sound;
    window::WorldView view;  // for its camera only: no GL here
    window::SoundMix mix;

    // Opens the capture; without beds and music unless asked, so one sound is heard alone.
    void Open(bool withScenes = false) {
        std::string error;
        ASSERT_TRUE(sound.OpenCapture(error)) << error;
        window::SoundTable table = app::GameSoundTable();
        if (!withScenes) table.scenes.clear();
        sound.SetTable(table);
    }
    window::CameraPose Cam() { return view.Camera(world, 70, 16.0f / 9.0f); }
    // Ticks `seconds` of play, the sound heard after every frame as the window does.
    void Play(float seconds, const std::function<void()>& eachFrame = {}) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) {
            if (eachFrame) eachFrame();
            world.Tick(kFrame);
            sound.Update(world, Cam(), mix);
        }
    }
    size_t Mark() const { return sound.captured().size() / 2; }
    Heard From(size_t frame, size_t to = SIZE_MAX) const {
        Heard h;
        const auto& c = sound.captured();
        to = std::min(to, c.size() / 2);
        for (size_t i = frame; i < to; ++i) h.l.push_back(c[2 * i]), h.r.push_back(c[2 * i + 1]);
        return h;
    }
    // One clip played at a point, then `seconds` heard.
    Heard Hear(const std::string& clip, Vector3 at, float seconds = 1.0f) {
        Play(0.5f);  // what came before dies away
        size_t from = Mark();
        PlayClipAtPoint(world, MakeClip(clip, 0.5f), at, 1.0f);
        Play(seconds);
        return From(from);
    }
    // The player standing in a mission with the clock running, nobody else about yet.
    void EnterQuiet() {
        Enter(0);
        StartPlay();
        body->invulnerable = true;
        Open();
        Play(2.0f);  // the gun is drawn and the briefing's sounds have passed
    }
    // A direction from the eye with nothing solid for `reach` metres.
    Vector3 ClearDirection(float reach) {
        window::CameraPose c = Cam();
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 0.3927f;
            Vector3 d = c.forward * std::cos(a) + c.right * std::sin(a);
            d.y = 0;
            d = d.normalized();
            if (!Physics::Raycast(world, c.position, d, reach,
                                  layers::kDefaultRayMask & ~layers::Bit(layers::kPlayer) & ~layers::Bit(layers::kPlayerParts) &
                                      ~layers::Bit(layers::kSoldier),
                                  QueryTriggerInteraction::Ignore))
                return d;
        }
        return {};
    }
};

TEST_F(SoundTest, TenShotsOfThePlayersGunGiveTenOnsetsAtTheirShots) {
    EnterQuiet();
    GunUnit* gun = nullptr;
    for (GunUnit* g : world.FindObjectsOfType<GunUnit>())
        if (g->gameObject().activeInHierarchy() && !g->isThrowable && !g->meleeSwing && g->haveWeapon) gun = g;
    ASSERT_NE(gun, nullptr);
    const size_t start = Mark();
    std::vector<double> shots;
    int frame = 0;
    Play(6.0f, [&] {
        if (frame++ % 33 == 12 && shots.size() < 10) {
            gun->bulletsLeft = std::max(gun->bulletsLeft, 5);
            const size_t before = sound.captured().size() / 2;
            if (gun->Fire()) shots.push_back(static_cast<double>(before - start) / sound.rate() + kFrame);
        }
    });
    ASSERT_EQ(shots.size(), 10u);
    std::vector<double> onsets = From(start).Onsets(-32.0f);
    ASSERT_EQ(onsets.size(), 10u) << "onsets at " << ::testing::PrintToString(onsets) << ", shots at "
                                  << ::testing::PrintToString(shots);
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(onsets[i], shots[i], 0.05) << "shot " << i;
    // The player's gun close by stands near -12 dBFS.
    Heard first = From(start + static_cast<size_t>(shots[0] * sound.rate()),
                       start + static_cast<size_t>((shots[0] + 0.3) * sound.rate()));
    EXPECT_GT(Db(first.peak()), -16.0f);
    EXPECT_LT(Db(first.peak()), -8.0f);
}

TEST_F(SoundTest, ASoundIsPlacedWhereItWasPlayedAndWallsMuffleIt) {
    EnterQuiet();
    window::CameraPose c = Cam();
    for (bool hrtf : {false, true}) {  // through the speakers' panning and through the headphones' HRTF
        mix.hrtf = hrtf;
        Heard left = Hear("rifle_shot", c.position - c.right * 6.0f);
        Heard right = Hear("rifle_shot", c.position + c.right * 6.0f);
        // The head's filtering gives less of a difference than plain panning, but still one.
        const float apart = hrtf ? 2.0f : 6.0f;
        EXPECT_GT(Db(left.Rms(left.l)) - Db(left.Rms(left.r)), apart) << "hrtf " << hrtf;
        EXPECT_GT(Db(right.Rms(right.r)) - Db(right.Rms(right.l)), apart) << "hrtf " << hrtf;
    }
    EXPECT_EQ(::testing::PrintToString(sound.TakeLog()), "{}") << "the HRTF was not had";
    mix.hrtf = false;
    // Farther is quieter.
    Heard near = Hear("rifle_shot", c.position + c.forward * 3.0f);
    Heard far = Hear("rifle_shot", c.position + c.forward * 40.0f);
    EXPECT_LT(Db(far.rms()), Db(near.rms()) - 6.0f);

    // The same shot with a wall between: quieter and duller.
    Vector3 d = ClearDirection(16.0f);
    ASSERT_GT(d.sqrMagnitude(), 0.5f) << "no open line from the player's start";
    GameObject& wall = world.CreateObject("TestWall");
    wall.transform().SetPosition(c.position + d * 6.0f);
    wall.transform().LookAt(c.position);
    wall.AddComponent<BoxCollider>().size = {12, 8, 0.4f};
    wall.SetActive(false);
    Play(0.1f);
    Heard open = Hear("rifle_shot", c.position + d * 12.0f);
    wall.SetActive(true);
    Play(0.1f);
    Heard walled = Hear("rifle_shot", c.position + d * 12.0f);
    EXPECT_LT(Db(walled.rms()), Db(open.rms()) - 3.0f);
    EXPECT_LT(walled.Centroid(), open.Centroid() * 0.8);
}

TEST_F(SoundTest, EachGunClassHasItsOwnShot) {
    EnterQuiet();
    window::CameraPose c = Cam();
    std::vector<std::pair<std::string, double>> centroids;
    for (const char* cls : {"pistol", "smg", "rifle", "shotgun", "sniper", "mg"}) {
        Heard h = Hear(std::string("shot_") + cls, c.position + c.forward * 2.0f, 0.7f);
        EXPECT_GT(Db(h.peak()), -30.0f) << cls;
        centroids.push_back({cls, h.Centroid()});
    }
    for (size_t i = 0; i < centroids.size(); ++i)
        for (size_t j = i + 1; j < centroids.size(); ++j)
            EXPECT_GT(std::fabs(centroids[i].second - centroids[j].second), 0.03 * centroids[i].second)
                << "all: " << ::testing::PrintToString(centroids) << "\n"
                << centroids[i].first << " " << centroids[i].second << " Hz, " << centroids[j].first << " "
                << centroids[j].second << " Hz";
}

TEST_F(SoundTest, EveryClipTheGameCanPlayHasItsDesignedSoundAndVoiceOversAreSpoken) {
    EnterQuiet();
    window::CameraPose c = Cam();
    std::set<std::string> clips;
    for (auto& entry : app::GameSoundTable().clips) clips.insert(entry.first);
    const content::VoicePools& pools = content::MissionVoices();
    for (auto* pool : {&pools.atStart, &pools.atGrenade, &pools.atSurprise, &pools.atReload, &pools.atEnemyDie})
        for (const content::VoiceLine& v : *pool) clips.insert(v.clip);
    for (const char* v : {"vo_tdm_push", "vo_30_left", "vo_20_left", "vo_10_left", "vo_5_left"}) clips.insert(v);
    for (const std::string& clip : clips) {
        PlayClipAtPoint(world, MakeClip(clip, 0.5f), c.position + c.forward * 2.0f, 1.0f);
        Play(0.05f);
    }
    Play(1.0f);
    EXPECT_EQ(::testing::PrintToString(sound.TakeLog()), "{}") << "designed sounds with no file";

    // A voice-over is a spoken line of a second or two, near -12 dBFS, with its subtitle.
    Play(1.0f);
    const size_t from = Mark();
    PlayClipAtPoint(world, MakeClip("vo_whoa_that_was_close", 1.5f), c.position, 1.0f);
    Play(0.1f);
    EXPECT_EQ(::testing::PrintToString(sound.subtitles()), "{ \"Whoa that was close!\" }");
    Play(3.0f);
    Heard line = From(from);
    int loud = 0;  // 10 ms blocks of speech
    for (size_t i = 0; i + 480 <= line.l.size(); i += 480) {
        Heard b;
        b.l.assign(line.l.begin() + static_cast<long>(i), line.l.begin() + static_cast<long>(i + 480));
        b.r = b.l;
        if (Db(b.rms()) > -40) ++loud;
    }
    EXPECT_GT(loud, 60) << "seconds of speech: " << loud / 100.0;
    EXPECT_LT(loud, 300);
    EXPECT_GT(Db(line.peak()), -16.0f);
    EXPECT_LT(Db(line.peak()), -8.0f);
}

TEST_F(SoundTest, TheMenusThemePlaysOnAndEachVolumeSettingTurnsDownItsOwnGroup) {
    content::RegisterScenes(world);
    world.LoadScene("MainMenu");
    Frames(2);
    Open(true);
    struct Case {
        const char* group;
        float window::SoundMix::*volume;
        const char* clip;  // none: the menu's theme alone
    };
    for (Case c :
         {Case{"music", &window::SoundMix::music, nullptr}, Case{"voices", &window::SoundMix::voices, "vo_move_out"},
          Case{"effects", &window::SoundMix::effects, "rifle_shot"}, Case{"master", &window::SoundMix::master, "vo_contact"}}) {
        auto level = [&](float v) {
            mix = window::SoundMix{};
            if (c.clip) mix.music = 0;  // the theme would cover what is measured
            mix.*c.volume = v;
            Play(0.3f);
            const size_t from = Mark();
            if (c.clip) PlayClipAtPoint(world, MakeClip(c.clip, 1.0f), Cam().position, 1.0f);
            Play(1.0f);
            return Db(From(from).rms());
        };
        const float on = level(1.0f), half = level(0.5f), off = level(0.0f);
        EXPECT_GT(on, -45.0f) << c.group;
        EXPECT_NEAR(on - half, 6.0f, 1.5f) << c.group;
        EXPECT_LT(off, -90.0f) << c.group;
    }
    // Into the level screen the theme still plays.
    mix = window::SoundMix{};
    world.LoadScene("LevelSelection");
    Frames(3);
    const size_t from = Mark();
    Play(0.5f);
    EXPECT_GT(Db(From(from).rms()), -45.0f);
}

TEST_F(SoundTest, ABusyDeathmatchMinuteNeverGoesOverMinusOneDbfs) {
    ProfileStore& p = profile();
    p.SetInt(keys::DifficulltyLevel, 2);
    p.SetInt(keys::GameSceneNo, 7);
    p.SetInt(keys::CurrentGun, 3);
    for (int g : {1, 2, 3}) p.SetInt(keys::Gun(g), 1);
    content::RegisterScenes(world);
    world.LoadScene("TDM");
    Frames(2);
    Open(true);
    GameManager* g = GameManager::instance.get();
    ASSERT_NE(g, nullptr);
    g->playerBody()->invulnerable = true;
    const size_t start = Mark();
    int frame = 0;
    AudioMixer& mixer = world.System<AudioMixer>();
    const int before = static_cast<int>(mixer.played().total());
    Play(60.0f, [&] {
        // The player holds the trigger and a grenade goes off beside them every few seconds.
        for (GunUnit* u : world.FindObjectsOfType<GunUnit>())
            if (u->gameObject().activeInHierarchy() && !u->isThrowable && u->haveWeapon) u->bulletsLeft = 30, u->Fire();
        if (++frame % 240 == 0) PlayClipAtPoint(world, MakeClip("grenade_blast", 1.5f), Cam().position + Cam().right * 3.0f);
    });
    EXPECT_GT(static_cast<int>(mixer.played().total()) - before, 1000) << "not a busy minute";
    Heard all = From(start);
    EXPECT_LE(all.peak(), std::pow(10.0f, -1.0f / 20.0f)) << Db(all.peak()) << " dBFS";
    EXPECT_GT(Db(all.peak()), -10.0f);  // and it was loud
}

}  // namespace
}  // namespace ft::test
