// The window's sound: OpenAL Soft mixes sources placed where the world's sounds were played
// (distance, air absorption, walls in the way, the place's reverb, HRTF if asked), renders into
// a buffer we take ourselves, and a last limiter keeps every sample under -1 dBFS before SDL's
// audio device (or a capture, for tests and recordings) gets it. The game only records what it
// played; everything here reads the world and never changes it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ft {
class World;
namespace window {

struct CameraPose;

// What the program tells the sound about the game's content: the window names none itself.
struct SoundTable {
    std::map<std::string, std::string> clips;  // the game's clip name -> designed sound ("shot_gun3" -> "shot_rifle")
    std::map<std::string, std::string> scenes;  // scene name -> "menu", or the battlefield's bed ("yard", "city", ...)
};

struct SoundMix {
    float master = 1, effects = 1, music = 1, voices = 1;
    bool hrtf = false;
    bool ducked = false;  // the window is not in focus
};

class SoundOut {
public:
    SoundOut();
    ~SoundOut();
    // Opens the sound device through SDL; false with `error` when there is none (play goes on
    // silently, subtitles still show).
    bool Open(std::string& error);
    // No device: Update renders what would be heard into a buffer, frame by frame of world time.
    bool OpenCapture(std::string& error);
    void SetTable(SoundTable table);
    void Update(World& world, const CameraPose& cam, const SoundMix& mix);
    // Voice-overs started lately and still running, as subtitles.
    const std::vector<std::string>& subtitles() const;

    // Capture only: the stereo samples (interleaved) rendered so far, and the rate.
    const std::vector<float>& captured() const;
    int rate() const;
    // Lines to say once (a designed sound with no file).
    std::vector<std::string> TakeLog();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "vo_move_out" -> "Move out!"; empty for clips that are not voice-overs.
std::string SubtitleOf(const std::string& clipName);
// A stand-in wave (mono, 44100 Hz) for a sound with no file, from its name alone.
std::vector<float> SynthesizeClip(const std::string& clipName);
// Where the designed sounds are: the game's assets folder (sounds/, voices/).
std::string SoundAssetRoot();

bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int rate, std::string& error);

}  // namespace window
}  // namespace ft
