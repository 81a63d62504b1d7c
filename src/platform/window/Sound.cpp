// Sound: the game ships no recordings, so each clip name maps to a short synthesized sound
// (shots by gun, reloads, blasts, steps, clicks, alerts, a radio chirp under voice-overs),
// made once per name. What the world played this frame is mixed in with its volume, the
// distance and side of its source from the camera, and the player's volume settings.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "platform/engine/Audio.h"
#include "platform/engine/World.h"
#include "platform/window/Parts.h"

namespace ft::window {

namespace {
// Sound passes through two threads. Each frame Update reads the new entries of the played-sound
// log, turns voice-over names into captions, fetches or builds each clip's wave and adds a voice
// with left and right gains. The device's thread runs Callback, which sums the voices and drops
// finished ones. The mutex guards the list of voices, the one thing both threads change. If Open
// fails, Update still keeps the captions going.
constexpr int kRate = 44100;

// A small deterministic noise source: the same clip name always sounds the same.
struct Noise {
    // Xorshift state: zero would yield zeros for ever, so the seed must be nonzero.
    uint32_t s;
    float Next() {
        s ^= s << 13, s ^= s >> 17, s ^= s << 5;
        return static_cast<float>(s & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
    }
};

bool Has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

// Reads the first run of digits only: "gun12_b3" gives 12, and a name without digits gives 0.
int NumberIn(const std::string& s) {
    int n = 0;
    bool any = false;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)))
            n = n * 10 + (c - '0'), any = true;
        else if (any)
            break;
    return n;
}

struct Voice {
    // Shared with the cache, so voices playing the same clip read one copy of its samples.
    std::shared_ptr<const std::vector<float>> wave;
    size_t at = 0;
    float left = 1, right = 1;
};
}  // namespace

std::string SubtitleOf(const std::string& clip) {
    // The size check guarantees that out[0] exists below. "vo_enemy_down" becomes "Enemy down!".
    if (clip.rfind("vo_", 0) != 0 || clip.size() <= 3) return "";
    std::string out = clip.substr(3);
    for (char& c : out)
        if (c == '_') c = ' ';
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out + "!";
}

// Picks a recipe by keywords in the name. The first matching branch wins, so the order of the
// tests matters for a name with two keywords. The result is mono; Update works out the stereo
// gains.
std::vector<float> SynthesizeClip(const std::string& rawName) {
    std::string name = rawName;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Noise noise{static_cast<uint32_t>(std::hash<std::string>{}(name) | 1u)};
    auto make = [](float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); };
    auto t = [](size_t i) { return static_cast<float>(i) / kRate; };
    const float pi2 = 6.2831853f;
    std::vector<float> w;
    if (Has(name, "shot") || Has(name, "fire")) {
        // Bigger guns boom lower and longer; the number in the name picks the gun.
        int gun = NumberIn(name);
        // The decay grows with gun % 12, while (gun * 7) % 11 scatters the pitch of neighbouring
        // numbers: gun 5 gives 0.16 s and 88 Hz.
        float body = 0.10f + 0.012f * static_cast<float>(gun % 12);
        float thump = 70.0f + 9.0f * static_cast<float>((gun * 7) % 11);
        w = make(body + 0.15f);
        float lp = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            float x = t(i);
            // One-pole low-pass: each sample moves lp 35% of the way to the new noise. A smaller
            // factor, as in the blast below, gives a duller rumble.
            lp += (noise.Next() - lp) * 0.35f;
            w[i] = (lp * 0.9f + 0.6f * std::sin(pi2 * thump * x)) * std::exp(-x / body * 3.0f);
        }
    } else if (Has(name, "reload") || Has(name, "change") || Has(name, "pickup")) {
        w = make(0.45f);
        // Three clicks of 900 samples, about 20 ms each. n restarts with each click, so every
        // click has its own decay.
        for (float clickAt : {0.02f, 0.22f, 0.36f})
            for (size_t i = static_cast<size_t>(clickAt * kRate), n = 0; n < 900 && i < w.size(); ++i, ++n)
                w[i] += noise.Next() * 0.7f * std::exp(-static_cast<float>(n) / 150.0f) +
                        0.3f * std::sin(pi2 * 2400.0f * t(n)) * std::exp(-static_cast<float>(n) / 200.0f);
    } else if (Has(name, "blast") || Has(name, "explo") || Has(name, "bomb")) {
        w = make(1.4f);
        float lp = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            float x = t(i);
            lp += (noise.Next() - lp) * 0.06f;
            w[i] = (lp * 3.5f + 0.5f * std::sin(pi2 * 45.0f * x)) * std::exp(-x * 3.0f);
        }
    } else if (Has(name, "step") || Has(name, "foot") || Has(name, "land")) {
        w = make(0.12f);
        float lp = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            lp += (noise.Next() - lp) * 0.15f;
            w[i] = lp * 0.8f * std::exp(-t(i) * 35.0f);
        }
    } else if (Has(name, "count_") || Has(name, "bell") || Has(name, "alert") || Has(name, "headshot") ||
               Has(name, "complete") || Has(name, "failed") || Has(name, "friendly")) {
        // Tones: rising for good news, falling for bad, one beep for a count.
        const bool bad = Has(name, "failed") || Has(name, "friendly") || Has(name, "alert");
        const bool go = Has(name, "go") || Has(name, "complete") || Has(name, "bell");
        w = make(go || bad ? 0.7f : 0.25f);
        for (size_t i = 0; i < w.size(); ++i) {
            float x = t(i);
            // The phase is f * x, so the heard pitch moves twice as fast as f: the rising tone
            // goes from 660 to 1220 Hz over 0.7 s.
            float f = go ? 660.0f + 400.0f * x : bad ? 440.0f - 200.0f * x : 880.0f;
            // The last factor fades the final 0.05 s to nothing, so the tone does not end in a
            // click.
            w[i] = 0.35f * std::sin(pi2 * f * x) * std::min(1.0f, (static_cast<float>(w.size()) / kRate - x) * 20.0f);
        }
    } else if (Has(name, "vo_")) {
        // Under a voice-over: a radio squelch, then a short murmur (the words are on screen).
        w = make(0.6f);
        for (size_t i = 0; i < w.size(); ++i) {
            float x = t(i);
            float squelch = x < 0.08f ? noise.Next() * 0.25f : 0.0f;
            float murmur = x > 0.1f ? 0.15f * std::sin(pi2 * (180.0f + 40.0f * std::sin(pi2 * 6.0f * x)) * x) : 0.0f;
            w[i] = squelch + murmur * std::exp(-(x - 0.1f) * 2.0f);
        }
    } else if (Has(name, "sword") || Has(name, "arrow") || Has(name, "swing") || Has(name, "whoosh")) {
        w = make(0.35f);
        float lp = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            float x = t(i);
            // The filter opens from 0.05 to 0.19 over the clip, so the rush of air brightens as it
            // passes.
            lp += (noise.Next() - lp) * (0.05f + 0.4f * x);
            w[i] = lp * 1.5f * std::sin(3.14159f * x / 0.35f);
        }
    } else {
        // Clicks and anything unnamed: a soft blip.
        w = make(0.06f);
        for (size_t i = 0; i < w.size(); ++i) w[i] = 0.3f * std::sin(pi2 * 1200.0f * t(i)) * std::exp(-t(i) * 60.0f);
    }
    return w;
}

struct SoundOut::Impl {
    SDL_AudioDeviceID device = 0;
    std::mutex mutex;  // the device's thread mixes what the frame adds
    std::vector<Voice> voices;
    std::unordered_map<std::string, std::shared_ptr<const std::vector<float>>> waves;
    size_t seen = 0;
    std::vector<std::string> subtitles;
    std::vector<std::pair<std::string, double>> captions;  // text, until (real seconds)

    // Runs on the device's thread. len is in bytes and a stereo float frame takes 8, so 8192 bytes
    // are 1024 frames.
    static void Callback(void* self, Uint8* stream, int len) {
        auto& s = *static_cast<Impl*>(self);
        float* out = reinterpret_cast<float*>(stream);
        const size_t frames = static_cast<size_t>(len) / (2 * sizeof(float));
        // Voices are added into the buffer, so it has to start silent.
        std::fill(out, out + frames * 2, 0.0f);
        std::lock_guard<std::mutex> lock(s.mutex);
        for (Voice& v : s.voices) {
            for (size_t f = 0; f < frames && v.at < v.wave->size(); ++f, ++v.at) {
                out[2 * f] += (*v.wave)[v.at] * v.left;
                out[2 * f + 1] += (*v.wave)[v.at] * v.right;
            }
        }
        s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.at >= v.wave->size(); }),
                       s.voices.end());
        for (size_t i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);  // many shots at once saturate, never wrap
    }
};

SoundOut::SoundOut() : impl_(std::make_unique<Impl>()) {}
SoundOut::~SoundOut() {
    // Closed while impl_ is still alive, because the callback works through that pointer.
    if (impl_->device) SDL_CloseAudioDevice(impl_->device);
}

bool SoundOut::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = impl_.get();
    SDL_AudioSpec got{};
    // With 0 allowed changes SDL converts to the hardware's format itself, so Callback can rely on
    // stereo floats at kRate.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!impl_->device) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    // A device opens paused; mixing starts here.
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void SoundOut::Update(World& world, const CameraPose& cam, float master, float effects, float music) {
    Impl& s = *impl_;
    const double now = world.time().unscaledTime;
    AudioMixer* mixer = world.TryGetSystem<AudioMixer>();
    if (mixer) {
        const auto& played = mixer->played();
        std::vector<Voice> fresh;
        // seen moves on even for entries that are skipped, so they do not play late on a later
        // frame.
        for (s.seen = played.ResumeFrom(s.seen); s.seen < played.total(); ++s.seen) {
            const PlayedSound& p = played.at(s.seen);
            std::string caption = SubtitleOf(p.clip);
            if (!caption.empty()) s.captions.push_back({caption, now + 2.5});
            // Captions are queued before this test, so they also appear without a device or while
            // the listener is paused.
            if (!s.device || mixer->listenerPaused) continue;
            auto& wave = s.waves[p.clip];
            if (!wave) wave = std::make_shared<const std::vector<float>>(SynthesizeClip(p.clip));
            float gain = p.volume * master * mixer->listenerVolume * (Has(p.clip, "music") ? music : effects);
            float pan = 0;
            // Without a known source or a valid camera the sound stays centred and keeps its full
            // gain.
            if (GameObject* src = world.Find(p.source); src && cam.valid) {
                Vector3 d = src->transform().position() - cam.position;
                float dist = d.magnitude();
                if (dist > 0.5f) {
                    // The gain halves at 12 m and falls to a quarter at 36 m. Closer than 0.5 m
                    // there is no falloff or pan, which also avoids dividing by a tiny distance.
                    gain *= 1.0f / (1.0f + dist / 12.0f);
                    pan = std::clamp(Vector3::Dot(d * (1.0f / dist), cam.right), -1.0f, 1.0f) * 0.8f;
                }
            }
            if (gain <= 0.001f) continue;
            // Equal-power pan: the squares of both gains always add up to gain squared. At the
            // limit of 0.8 the far ear still gets 0.32 of the gain and the near one 0.95.
            fresh.push_back({wave, 0, gain * std::sqrt(0.5f * (1 - pan)), gain * std::sqrt(0.5f * (1 + pan))});
        }
        if (!fresh.empty()) {
            // Waves are built before the lock is taken, so the device's thread waits only for the
            // short copy.
            std::lock_guard<std::mutex> lock(s.mutex);
            for (auto& v : fresh)
                if (s.voices.size() < 48) s.voices.push_back(std::move(v));  // a cap keeps a firefight from piling up
        }
    }
    // Runs without a mixer too, so old captions still expire.
    s.captions.erase(std::remove_if(s.captions.begin(), s.captions.end(), [now](auto& c) { return c.second < now; }),
                     s.captions.end());
    while (s.captions.size() > 2) s.captions.erase(s.captions.begin());
    s.subtitles.clear();
    for (auto& c : s.captions) s.subtitles.push_back(c.first);
}

// The next Update rebuilds this list, so copy it to keep it longer.
const std::vector<std::string>& SoundOut::subtitles() const { return impl_->subtitles; }

}  // namespace ft::window
