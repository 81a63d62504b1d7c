/*
 * Turns Ogg Vorbis files into interleaved 16-bit samples, writes float samples out as 16-bit WAV,
 * and holds a stereo buffer's peaks under a ceiling. The two file functions keep no state and
 * report failure through their result and `error`. The limiter carries its ring and gain from one
 * call to the next, so one continuous stream can arrive in blocks of any size, and it leaves n
 * frames late, beginning with silence.
 */
#include "platform/window/SoundFiles.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/window/Assets.h"
#include "platform/window/Sound.h"

namespace ft::window {

bool DecodeOgg(const std::string& path, DecodedSound& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "cannot read " + path;
        return false;
    }
    vorbis_info* info = ov_info(&vf, -1);
    out.rate = info ? static_cast<int>(info->rate) : 0;
    out.channels = info ? info->channels : 0;
    out.samples.clear();
    if (out.rate <= 0 || out.channels < 1 || out.channels > 2) {
        ov_clear(&vf);
        error = path + ": not a mono or stereo sound";
        return false;
    }
    char buf[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, 2-byte, signed samples. The result counts bytes, not samples,
        // and a negative one, even for a gap the decoder could skip, rejects the whole file.
        long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            ov_clear(&vf);
            error = path + ": damaged";
            return false;
        }
        size_t old = out.samples.size();
        out.samples.resize(old + static_cast<size_t>(n) / 2);
        std::memcpy(out.samples.data() + old, buf, static_cast<size_t>(n) / 2 * 2);
        // Reaching the cap is no error: the sound is cut there and kept.
        if (out.samples.size() > 60u * 48000u * 2u) break;  // nothing we ship is longer than a minute
    }
    ov_clear(&vf);
    if (out.samples.empty()) {
        error = path + ": empty";
        return false;
    }
    return true;
}

bool WriteWav(const std::string& path, const std::vector<float>& interleaved, int channels, int rate, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const uint32_t bytes = static_cast<uint32_t>(interleaved.size() * 2);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36.
    std::fwrite("RIFF", 1, 4, f), u32(36 + bytes), std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(static_cast<uint16_t>(channels)), u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2)), u16(static_cast<uint16_t>(channels * 2)), u16(16);
    std::fwrite("data", 1, 4, f), u32(bytes);
    std::vector<int16_t> pcm(interleaved.size());
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(interleaved[i], -1.0f, 1.0f) * 32767.0f));
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    const bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot write " + path;
    return ok;
}

std::string SoundAssetRoot() { return AssetsDir(); }

// `peaks_` takes its size from `delay_`, so `delay_` must stay declared first. At 48000 Hz the
// ring holds 48 frames.
Limiter::Limiter(int rate, float ceilingDb)
    : ceiling_(std::pow(10.0f, ceilingDb / 20.0f)),
      release_(1.0f - std::exp(-1.0f / (0.08f * static_cast<float>(rate)))),
      delay_(2 * static_cast<size_t>(std::max(16, rate / 1000)), 0.0f),  // a millisecond ahead
      peaks_(delay_.size() / 2, 0.0f) {}

void Limiter::Process(float* io, int frames) {
    const size_t n = peaks_.size();
    for (int f = 0; f < frames; ++f) {
        float l = io[2 * f], r = io[2 * f + 1];
        // An infinite sample would pull the gain to 0 and then leave as infinity times 0, which is
        // NaN.
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        // The oldest frame leaves as the newest comes in; the window's loudest sets the gain, so
        // the gain is down before a peak reaches the output.
        const float outL = delay_[2 * at_], outR = delay_[2 * at_ + 1];
        delay_[2 * at_] = l, delay_[2 * at_ + 1] = r;
        peaks_[at_] = std::max(std::fabs(l), std::fabs(r));
        // The leaving frame's peak was just overwritten in `peaks_`, so it is counted here from
        // its samples.
        float loudest = std::max(std::fabs(outL), std::fabs(outR));
        for (float p : peaks_) loudest = std::max(loudest, p);
        const float target = loudest > ceiling_ ? ceiling_ / loudest : 1.0f;
        // Falls at once but climbs back over about 80 ms, never above the target. With a ceiling
        // of 0.871, a peak of 2.0 gives 0.4355.
        gain_ = target < gain_ ? target : gain_ + (target - gain_) * release_;
        at_ = (at_ + 1) % n;
        io[2 * f] = std::clamp(outL * gain_, -ceiling_, ceiling_);
        io[2 * f + 1] = std::clamp(outR * gain_, -ceiling_, ceiling_);
    }
}

}  // namespace ft::window
