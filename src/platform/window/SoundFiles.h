// The sound's files and last stage, shared by the Sound*.cpp sources only: decoding the designed
// sounds (Ogg Vorbis), writing captures (WAV), and the output limiter.
#pragma once
#include <string>
#include <vector>

namespace ft::window {

struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<short> samples;  // interleaved
};
bool DecodeOgg(const std::string& path, DecodedSound& out, std::string& error);

// A look-ahead peak limiter: the gain falls before a peak arrives, so no sample leaves above
// the ceiling, and recovers slowly enough not to pump on every shot.
class Limiter {
public:
    explicit Limiter(int rate, float ceilingDb = -1.2f);
    void Process(float* interleavedStereo, int frames);
    float ceiling() const { return ceiling_; }

private:
    float ceiling_;
    float release_;
    std::vector<float> delay_;  // stereo frames of look-ahead
    std::vector<float> peaks_;  // the frames' peaks, same ring
    size_t at_ = 0;
    float gain_ = 1;
};

}  // namespace ft::window
