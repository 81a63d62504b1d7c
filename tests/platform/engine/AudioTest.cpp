/*
 * Checks how sound sources play, pause, loop and stop, and what the mixer records of them. Most
 * tests make a source with a clip of known length, let time pass and ask whether it still plays
 * just before and just after the expected end. The mixer belongs to the world and gathers plays
 * from all sources, in the order they were started.
 */
#include "platform/engine/Audio.h"

#include "TestWorld.h"

namespace ft {
namespace {

class AudioTest : public test::WorldTest {
protected:
    AudioSource& Source(const char* name, float length) {
        AudioSource& s = world.CreateObject(name).AddComponent<AudioSource>();
        // The clip is named after its source, so "Shot" plays "ShotClip"; the mixer's counts go by
        // the clip's name.
        s.clip = MakeClip(std::string(name) + "Clip", length);
        return s;
    }
};

TEST_F(AudioTest, ClipEndsAfterItsLengthDividedByPitch) {
    // The 2 s clip lasts 2 s at pitch 1, 1 s at pitch 2 and 4 s at pitch 0.5.
    struct Case {
        float pitch, stillPlayingAt, endedAt;
    } cases[] = {
        {1.0f, 1.9f, 2.05f},
        {2.0f, 0.9f, 1.05f},
        {0.5f, 3.9f, 4.05f},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = Source("Voice", 2.0f);
        s.pitch = c.pitch;
        s.Play();
        Seconds(c.stillPlayingAt);
        EXPECT_TRUE(s.isPlaying());
        // Time has already run to the first check, so only the difference is added: 1.9 + 0.15 =
        // 2.05 s.
        Seconds(c.endedAt - c.stillPlayingAt);
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_F(AudioTest, LoopingSourcePlaysUntilStopped) {
    AudioSource& s = Source("Music", 1.0f);
    s.loop = true;
    s.Play();
    // Five times the clip's length, so without looping it would long have ended.
    Seconds(5.0f);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PauseKeepsThePositionAndUnPauseCarriesOn) {
    AudioSource& s = Source("Voice", 2.0f);
    s.Play();
    Seconds(1.0f);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.paused());
    float at = s.playedSeconds();
    // The pause outlasts the whole clip, so a position that crept on would show. Afterwards 1 +
    // 0.9 s still plays and 1 + 1.05 s is over.
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(s.playedSeconds(), at);
    s.UnPause();
    Seconds(0.9f);
    EXPECT_TRUE(s.isPlaying());
    Seconds(0.15f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, RunsOnWhilePlayIsFrozen) {
    AudioSource& s = Source("Countdown", 1.0f);
    // Sound follows real time, so the 1 s clip moves on and ends although game time stands still.
    world.time().timeScale = 0;
    s.Play();
    Seconds(0.5f);
    EXPECT_NEAR(s.playedSeconds(), 0.5f, 1e-3f);
    Seconds(0.55f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, NothingPlaysWithoutAClipAndDisablingStops) {
    AudioSource& empty = world.CreateObject("Empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    AudioSource& s = Source("Ambience", 5.0f);
    s.Play();
    s.gameObject().SetActive(false);
    // Switching the object back on does not resume the sound; it has to be played again.
    s.gameObject().SetActive(true);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PlaysAreRecordedAndTheMixerKeepsItsParameters) {
    AudioSource& s = Source("Shot", 0.3f);
    s.Play();
    s.PlayOneShot(MakeClip("Reload", 1.0f), 0.5f);
    PlayClipAtPoint(world, MakeClip("Boom", 2.0f), {1, 2, 3});
    auto& mixer = world.System<AudioMixer>();
    EXPECT_EQ(mixer.played().size(), 3u);
    EXPECT_EQ(mixer.PlayedCount("ShotClip"), 1);
    // Records stand in order of play: 0 is the shot, 1 the reload at half volume, 2 the boom.
    EXPECT_FLOAT_EQ(mixer.played()[1].volume, 0.5f);
    // The record keeps its own names: a source renamed or gone still reads as it was.
    s.gameObject().name = "Renamed soldier with a long name";
    world.Destroy(&s.gameObject());
    // The frame lets the destruction take effect before the records are read.
    Frames(1);
    EXPECT_EQ(mixer.played()[1].source, "Shot");
    EXPECT_EQ(mixer.played()[1].clip, "Reload");
    EXPECT_EQ(mixer.played()[2].source, "One shot audio");

    float v = 42;
    EXPECT_FALSE(mixer.GetFloat("volume", v));
    EXPECT_EQ(v, 42);  // left alone when absent
    mixer.SetFloat("volume", -20.0f);
    EXPECT_TRUE(mixer.GetFloat("volume", v));
    EXPECT_EQ(v, -20.0f);
}

}  // namespace
}  // namespace ft
