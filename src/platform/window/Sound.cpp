// Sound: OpenAL Soft on a loopback device, rendered by us into SDL's audio (or a capture), with
// our limiter last. Each frame the world's played sounds, the shot effects (impacts, rounds
// flying past) and the walkers' strides become sources placed relative to the camera.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/World.h"
#include "platform/framework/GrenadeFuse.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/Layers.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/PlayerMover.h"
#include "platform/framework/ShotEffects.h"
#include "platform/window/Parts.h"
#include "platform/window/Sound.h"
#include "platform/window/SoundCues.h"
#include "platform/window/SoundFiles.h"

namespace ft::window {

namespace {
// The device, the limiter, the capture and the frames-due sum in Update all rest on this one rate,
// in frames per second, each frame a left and right pair.
constexpr int kRate = 48000;
// The voices are made once in Start and reused from then on. When all are busy, Play has to take
// one from a sound that matters no more than the new one.
constexpr int kSources = 64;
// Walls, floors and props stop sound; people do not.
constexpr int kSolidMask = layers::kDefaultRayMask & ~layers::Bit(layers::kSoldier) & ~layers::Bit(layers::kPlayer) &
                           ~layers::Bit(layers::kPlayerParts);

// Decibels to a linear gain: 0 dB gives 1, -20 dB gives 0.1, and +20 dB gives 10.
float Db(float db) { return std::pow(10.0f, db / 20.0f); }
bool Has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What a surface is made of, from the name of the thing hit or stood on.
std::string SurfaceOf(const GameObject* o) {
    // Nothing known underfoot counts as dirt, so a caller still gets a name that completes "step_"
    // or "impact_".
    if (!o) return "dirt";
    // The tag is asked before the name, so a body stays flesh whatever it is called.
    if (o->tag == "Flesh") return "flesh";
    const std::string n = Lower(o->name);
    // Words match anywhere in the lowered name, and the lists are tried in order, so
    // "Wooden_Barrel" is wood: "wood" is found before the metal list gets to look for "barrel".
    for (const char* w : {"crate", "wood", "plank", "box", "fence", "door", "table", "hut", "shack", "pallet"})
        if (Has(n, w)) return "wood";
    for (const char* w : {"barrel", "car", "truck", "tank", "metal", "container", "drum", "jeep", "van", "bus", "pipe", "heli"})
        if (Has(n, w)) return "metal";
    for (const char* w : {"ground", "terrain", "sand", "field", "grass", "dirt"})
        if (Has(n, w)) return "dirt";
    // Whatever no list names, such as a wall or a house, falls through to stone.
    return "stone";
}

struct Buffer {
    ALuint id = 0;
    float seconds = 0;
};

// One sound being heard.
struct Voice {
    // Made in Start and kept for the life of the context; playing another sound changes the
    // source's buffer and settings, not the source.
    ALuint src = 0;
    SoundGroup group = SoundGroup::Effects;
    bool spatial = false;
    bool attached = false;  // moves with the camera (the player's own sounds)
    Vector3 position;  // world, or the offset in the head when attached
    float gain = 1;  // the cue's and the game's, before the groups
    // Play gives up a voice only to a cue of equal or higher priority.
    int priority = 0;
    // Unscaled world time, used to pick the oldest among voices of equal priority.
    double started = 0;
    // Marks the sources that Update itself paused, so that the end of a pause resumes those and
    // leaves the others alone.
    bool pausedByUs = false;
    // The name Play was asked for, not the numbered take it chose. Music compares it with
    // "music_fight_low" and the like, so it has to stay the plain name.
    std::string sound;
    // Cleared when Play finds that the source has stopped, or when a new scene ends the sound. A
    // paused source still counts as busy, so its voice is not handed out as a free one.
    bool busy = false;
};

// A sound to start later. The time is unscaled, but Update looks at the list only while the game
// is not paused, so an entry that falls due in a pause starts after it.
struct Scheduled {
    double at;
    std::string sound;
    Vector3 position;
    bool attached;
    float volume;
};

// What Steps remembers of someone on foot between frames. Ground covered adds up in travelled
// until it makes a stride; the soldiers use only the place and the distance, the player the fall
// as well.
struct Walker {
    Vector3 last;
    float travelled = 0;
    bool grounded = true;
    double airborneSince = 0;
    float fallSpeed = 0;
};

// An open yard, streets between walls, under a roof.
enum class Place { Yard, Streets, Indoors };
}  // namespace

// The words come from the clip's own name: "vo_enemy_down" becomes "Enemy down!". An empty result
// means there is nothing to show.
std::string SubtitleOf(const std::string& clip) {
    // A bare "vo_" is turned away too, so there is a first letter to raise below.
    if (clip.rfind("vo_", 0) != 0 || clip.size() <= 3) return "";
    std::string out = clip.substr(3);
    for (char& c : out)
        if (c == '_') c = ' ';
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out + "!";
}

// Mono samples at 44100 a second, the rate Play gives the buffer: about 13230 of them for a big
// sound and 3528 for a small one.
std::vector<float> SynthesizeClip(const std::string& rawName) {
    // A soft blip, longer and lower for the bigger things: heard, but plainly a stand-in.
    const std::string name = Lower(rawName);
    const bool big = Has(name, "blast") || Has(name, "shot") || Has(name, "music") || Has(name, "bed");
    const float seconds = big ? 0.3f : 0.08f, f = big ? 180.0f : 1200.0f;
    std::vector<float> w(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < w.size(); ++i) {
        float t = static_cast<float>(i) / 44100.0f;
        // The peak of 0.3 leaves ample room before clipping. The decay brings either length down
        // to a few hundredths of its start by the last sample (exp(-3.6) is about 0.027), so the
        // blip ends without a click.
        w[i] = 0.3f * std::sin(6.2831853f * f * t) * std::exp(-t * (big ? 12.0f : 60.0f));
    }
    return w;
}

// All the state behind SoundOut. Everything that touches a source runs on the frame's thread with
// renderMutex held, because SDL's thread may be rendering from the same context.
struct SoundOut::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    SDL_AudioDeviceID sdl = 0;
    bool capture = false;
    bool hrtf = false;
    std::mutex renderMutex;  // SDL's thread renders while the frame moves sources
    // Built for kRate, so the rate handed to Start has to be the same; both callers pass kRate.
    Limiter limiter{kRate};
    std::vector<float> captured;
    // Negative until the first captured frame, whose time then becomes the capture's zero.
    double captureStart = -1;
    // Frames rendered so far; captured holds two floats for each of them.
    size_t capturedFrames = 0;
    double lastUpdate = -1;

    SoundTable table;
    std::unordered_map<std::string, Buffer> buffers;  // by file stem; id 0: no such file
    std::unordered_map<std::string, int> variants;  // stem -> how many numbered takes
    std::unordered_map<std::string, int> nextTake;
    // Stems already reported, so a missing file is logged once and not at every shot.
    std::set<std::string> missing;
    std::vector<std::string> log;
    // Sized once in Start and not resized after, which keeps bedVoice and the pointers Play
    // returns valid.
    std::vector<Voice> voices;
    std::vector<Scheduled> scheduled;

    ALuint reverbSlot = 0, reverbEffect = 0, muffle = 0;
    bool efx = false;
    Place place = Place::Yard;
    bool placeKnown = false;
    // Far enough in the past that the first frame with a valid camera looks at its surroundings at
    // once.
    double placeCheckedAt = -10;

    // How far the mixer's list of played sounds has been read. It moves on even past sounds that
    // are skipped, so they do not come back in a later frame.
    size_t seenPlayed = 0;
    std::unordered_map<const ShotEffects*, std::pair<size_t, size_t>> seenEffects;  // impacts, tracers
    std::unordered_map<int, Walker> walkers;  // by instance id
    std::unordered_map<int, Vector3> grenades;  // live grenades' last velocity, by instance id
    // Last frame's hit points; -1 when there is no body to compare with, which also keeps a new
    // scene from sounding like a wound.
    float playerHealth = -1;
    Walker player;
    bool playerKnown = false;
    // Object names, matched against a played sound's source. Gathered once per scene and emptied
    // by Music when the scene changes.
    std::unordered_set<std::string> playerNames;  // sources that are the player's own
    std::string scene;
    size_t ricochets = 0;
    double lastWhizz = -1;

    // Music and beds.
    std::string bed;  // the battlefield's, empty in menus
    // Points into voices. Play spares this one when it looks for a voice to take, so a busy fight
    // cannot cut the bed off.
    Voice* bedVoice = nullptr;
    // Shots and blasts push it up to at most 1, and Music lets it drain by a twentieth each
    // second, so a fight at its hottest takes 20 quiet seconds to cool.
    float intensity = 0;  // how hot the fight is, 0..1
    float musicDuck = 1;
    double stingerUntil = 0;

    std::vector<std::pair<std::string, double>> captions;
    std::vector<std::string> subtitles;
    const bool traceSounds = std::getenv("FIRETEAM_SOUND_TRACE") != nullptr;  // every sound started, on stderr

    bool Start(int rate, std::string& error);
    // Mixes the next frames into interleaved stereo and limits them in place. It takes renderMutex
    // itself and the mutex is not recursive, so the caller must not be holding it.
    void Render(float* out, int frames) {
        std::lock_guard<std::mutex> lock(renderMutex);
        alcRenderSamplesSOFT(device, out, frames);
        limiter.Process(out, frames);
    }
    static void Callback(void* self, Uint8* stream, int len) {
        // SDL counts bytes. A stereo float frame is 8 of them, so a block of 4096 bytes asks for
        // 512 frames.
        static_cast<Impl*>(self)->Render(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
    }
    // Pairs of key and value ended by a zero, as OpenAL wants them. Start uses the list to create
    // the context and Update to reset the device, so a change of HRTF keeps every other setting as
    // it was. The single auxiliary send is the one that feeds the reverb.
    std::vector<ALCint> Attributes(int rate) const {
        std::vector<ALCint> a = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 rate,
                                 ALC_HRTF_SOFT,
                                 hrtf ? ALC_TRUE : ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 1,
                                 0};
        return a;
    }
    const Buffer& Load(const std::string& stem);
    std::string Take(const std::string& stem);
    Voice* Play(const std::string& sound, Vector3 position, bool attached, float volume, World& world, const CameraPose& cam);
    void SetPlace(Place p);
    Place FindPlace(World& world, Vector3 at);
    bool Occluded(World& world, Vector3 from, Vector3 to);
    void Heard(World& world, const CameraPose& cam, const PlayedSound& p, double now);
    void Effects(World& world, const CameraPose& cam, double now);
    void Steps(World& world, const CameraPose& cam, double now);
    void Things(World& world, const CameraPose& cam);
    void Music(World& world, const CameraPose& cam, const SoundMix& mix, double now, float dt);
    void Place3D(const Voice& v, const CameraPose& cam);
    // The player's volume for a group. Only music is ducked here, and the interface's clicks
    // follow the effects slider through the default.
    float GroupGain(SoundGroup g, const SoundMix& mix) const {
        switch (g) {
            case SoundGroup::Music: return mix.music * musicDuck;
            case SoundGroup::Voices: return mix.voices;
            default: return mix.effects;
        }
    }
};

// Opens the loopback device, makes the context current, then creates the voices and, where EFX
// exists, the reverb and the wall filter. A failure undoes what was opened and nulls it, so the
// destructor frees nothing twice and Update sees from the null context that there is no sound.
bool SoundOut::Impl::Start(int rate, std::string& error) {
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        error = "no sound: OpenAL has no loopback device";
        return false;
    }
    if (!alcIsRenderFormatSupportedSOFT(device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "no sound: OpenAL cannot render stereo floats";
        alcCloseDevice(device), device = nullptr;
        return false;
    }
    auto attrs = Attributes(rate);
    context = alcCreateContext(device, attrs.data());
    if (!context || !alcMakeContextCurrent(context)) {
        error = "no sound: OpenAL context refused";
        if (context) alcDestroyContext(context), context = nullptr;
        alcCloseDevice(device), device = nullptr;
        return false;
    }
    // Gain falls as reference / (reference + rolloff * (distance - reference)): with a reference
    // of 2 m and a rolloff of 1, a sound 10 m off plays at 0.2. Past the maximum distance it stops
    // falling but does not reach zero, which is why Play itself drops sounds beyond their reach.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(343.3f);
    voices.resize(kSources);
    for (Voice& v : voices) {
        alGenSources(1, &v.src);
        // Positions are taken from the listener, which stays at the origin. Turning the world into
        // the camera's frame is left to Place3D.
        alSourcei(v.src, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    // Without EFX the sounds still play and fade with distance, but there is no echo, no air
    // absorption and no muffling behind walls.
    efx = alcIsExtensionPresent(device, "ALC_EXT_EFX");
    if (efx) {
        alGenAuxiliaryEffectSlots(1, &reverbSlot);
        alGenEffects(1, &reverbEffect);
        alEffecti(reverbEffect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        alGenFilters(1, &muffle);
        alFilteri(muffle, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        alFilterf(muffle, AL_LOWPASS_GAIN, 0.45f);  // a wall takes ~7 dB ...
        alFilterf(muffle, AL_LOWPASS_GAINHF, 0.08f);  // ... and most of the crack
        // Loads a first preset, so the slot has an effect before any sound is sent to it.
        SetPlace(Place::Yard);
    }
    // Reading the error clears it, so nothing left over from the setup is blamed on a later call.
    alGetError();
    return true;
}

void SoundOut::Impl::SetPlace(Place p) {
    // The same place again costs nothing. Clearing placeKnown forces the next call through, as
    // Music does for a new scene.
    if (!efx || (placeKnown && p == place)) return;
    place = p, placeKnown = true;
    if (traceSounds)
        std::fprintf(stderr, "sound place %s\n", p == Place::Indoors ? "indoors" : p == Place::Streets ? "streets" : "yard");
    EFXEAXREVERBPROPERTIES r = p == Place::Indoors   ? EFXEAXREVERBPROPERTIES(EFX_REVERB_PRESET_ROOM)
                               : p == Place::Streets ? EFXEAXREVERBPROPERTIES(EFX_REVERB_PRESET_CITY_STREETS)
                                                     : EFXEAXREVERBPROPERTIES(EFX_REVERB_PRESET_PLAIN);
    alEffectf(reverbEffect, AL_EAXREVERB_DENSITY, r.flDensity);
    alEffectf(reverbEffect, AL_EAXREVERB_DIFFUSION, r.flDiffusion);
    alEffectf(reverbEffect, AL_EAXREVERB_GAIN, r.flGain);
    alEffectf(reverbEffect, AL_EAXREVERB_GAINHF, r.flGainHF);
    alEffectf(reverbEffect, AL_EAXREVERB_GAINLF, r.flGainLF);
    alEffectf(reverbEffect, AL_EAXREVERB_DECAY_TIME, r.flDecayTime);
    alEffectf(reverbEffect, AL_EAXREVERB_DECAY_HFRATIO, r.flDecayHFRatio);
    alEffectf(reverbEffect, AL_EAXREVERB_DECAY_LFRATIO, r.flDecayLFRatio);
    alEffectf(reverbEffect, AL_EAXREVERB_REFLECTIONS_GAIN, r.flReflectionsGain);
    alEffectf(reverbEffect, AL_EAXREVERB_REFLECTIONS_DELAY, r.flReflectionsDelay);
    alEffectf(reverbEffect, AL_EAXREVERB_LATE_REVERB_GAIN, r.flLateReverbGain);
    alEffectf(reverbEffect, AL_EAXREVERB_LATE_REVERB_DELAY, r.flLateReverbDelay);
    alEffectf(reverbEffect, AL_EAXREVERB_ECHO_TIME, r.flEchoTime);
    alEffectf(reverbEffect, AL_EAXREVERB_ECHO_DEPTH, r.flEchoDepth);
    alEffectf(reverbEffect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, r.flAirAbsorptionGainHF);
    alEffectf(reverbEffect, AL_EAXREVERB_HFREFERENCE, r.flHFReference);
    alEffectf(reverbEffect, AL_EAXREVERB_LFREFERENCE, r.flLFReference);
    alEffectf(reverbEffect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, r.flRoomRolloffFactor);
    alEffecti(reverbEffect, AL_EAXREVERB_DECAY_HFLIMIT, r.iDecayHFLimit);
    // The yard's echo is faint; streets and rooms give back more.
    alAuxiliaryEffectSlotf(reverbSlot, AL_EFFECTSLOT_GAIN, p == Place::Yard ? 0.5f : 0.8f);
    // Has to come last: the slot takes a copy of the effect when it is attached, so the values set
    // above are not heard until this line.
    alAuxiliaryEffectSloti(reverbSlot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(reverbEffect));
}

// Reads a sound once and keeps it. A file that cannot be read is kept too, with id 0, so the disk
// is not tried again at every shot. The reference stays good while other sounds are added, since
// an unordered_map does not move its elements.
const Buffer& SoundOut::Impl::Load(const std::string& stem) {
    auto it = buffers.find(stem);
    if (it != buffers.end()) return it->second;
    Buffer& b = buffers[stem];
    const std::string root = SoundAssetRoot();
    // Voice stems already carry their folder, so "voices/x" is read from the root itself; the rest
    // live under "sounds".
    const std::string path = root + (stem.rfind("voices/", 0) == 0 ? "/" : "/sounds/") + stem + ".ogg";
    DecodedSound d;
    std::string error;
    if (DecodeOgg(path, d, error)) {
        alGenBuffers(1, &b.id);
        alBufferData(b.id, d.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.samples.data(),
                     static_cast<ALsizei>(d.samples.size() * sizeof(short)), d.rate);
        // Samples are interleaved, so the count is divided by the channels before the rate: 96000
        // stereo samples at 48000 are one second.
        b.seconds = static_cast<float>(d.samples.size() / static_cast<size_t>(d.channels)) / static_cast<float>(d.rate);
    }
    return b;
}

// The next take of a sound with numbered variants (stem_1 ...), or the stem itself. Taken in
// turn, not at random: the game's random draws are the game's.
std::string SoundOut::Impl::Take(const std::string& stem) {
    auto it = variants.find(stem);
    if (it == variants.end()) {
        // Counts the takes by loading them, up to 8, and stops at the first gap, so they must be
        // numbered from 1 without a hole. The count is kept, so this search happens once per stem.
        int n = 0;
        while (n < 8 && Load(stem + "_" + std::to_string(n + 1)).id) ++n;
        it = variants.emplace(stem, n).first;
    }
    if (it->second == 0) return stem;
    int& next = nextTake[stem];
    // A new entry starts at 0, so three takes run 1, 2, 3, 1 and on.
    next = next % it->second + 1;
    return stem + "_" + std::to_string(next);
}

// True when something solid stands between the two points. The ray stops a metre short of the
// sound: for one 10 m away it is 9 m long.
bool SoundOut::Impl::Occluded(World& world, Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    const float dist = d.magnitude();
    // So close, there is hardly a ray left once the last metre is taken off. This also keeps a
    // zero distance out of the division below.
    if (dist < 1.5f) return false;
    // The last metre is the emitter's own (a barrel, a soldier behind a crate's corner).
    return Physics::Raycast(world, from, d * (1.0f / dist), dist - 1.0f, kSolidMask, QueryTriggerInteraction::Ignore);
}

// Judges the surroundings from the camera with up to nine rays. A roof within 12 m settles it at
// once; otherwise the walls around are counted.
Place SoundOut::Impl::FindPlace(World& world, Vector3 at) {
    RaycastHit hit;
    if (Physics::Raycast(world, at, Vector3::up(), hit, 12.0f, kSolidMask, QueryTriggerInteraction::Ignore))
        return Place::Indoors;
    int walls = 0;
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn between rays, about 45 degrees, all of them level, so low cover
        // under the eye's height does not count as a wall.
        float a = static_cast<float>(i) * 0.785398f;
        if (Physics::Raycast(world, at, Vector3{std::cos(a), 0, std::sin(a)}, 18.0f, kSolidMask,
                             QueryTriggerInteraction::Ignore))
            ++walls;
    }
    // A town's open squares still ring off its houses; a yard needs walls close round it.
    const bool town = bed == "city" || bed == "town";
    return walls >= 4 || town ? Place::Streets : Place::Yard;
}

void SoundOut::Impl::Place3D(const Voice& v, const CameraPose& cam) {
    Vector3 rel = v.position;
    if (!v.attached) {
        Vector3 d = v.position - cam.position;
        // OpenAL's listener looks down -Z with +X to the right and +Y up, hence the minus on
        // forward: a sound 5 m straight ahead lands at (0, 0, -5).
        rel = {Vector3::Dot(d, cam.right), Vector3::Dot(d, cam.up), -Vector3::Dot(d, cam.forward)};
    }
    alSource3f(v.src, AL_POSITION, rel.x, rel.y, rel.z);
}

// Starts a sound on one voice, or on two when it has a far layer, and returns the first voice
// started. The result is null when the sound is out of reach or no voice could be had. Expects
// renderMutex to be held.
Voice* SoundOut::Impl::Play(const std::string& sound, Vector3 position, bool attached, float volume, World& world,
                            const CameraPose& cam) {
    const Cue cue = CueFor(sound);
    // Attached sounds, and any sound while there is no camera, count as distance 0: they are in
    // reach and play their near layer.
    const float distance = attached || !cam.valid ? 0.0f : (position - cam.position).magnitude();
    if (cue.spatial && distance > cue.reach) return nullptr;
    // Near and far layers of one report, crossfaded by distance.
    float nearMix = 1, farMix = 0;
    if (!cue.far.empty()) {
        // The near layer is full up to 20 m and gone at 80; the far one begins at 8 m and is full
        // at 48. At 50 m they play at 0.5 and 1. A layer at zero takes no voice.
        nearMix = std::clamp(1.0f - (distance - 20.0f) / 60.0f, 0.0f, 1.0f);
        farMix = std::clamp((distance - 8.0f) / 40.0f, 0.0f, 1.0f);
    }
    Voice* first = nullptr;
    for (int layer = 0; layer < 2; ++layer) {
        const float mix = layer == 0 ? nearMix : farMix;
        if (mix <= 0.0f) continue;
        const std::string stem = Take(layer == 0 ? cue.sound : cue.far);
        const Buffer* b = &Load(stem);
        if (!b->id) {
            if (missing.insert(stem).second)
                log.push_back("sound: no file for \"" + stem + "\" under " + SoundAssetRoot() + "; a stand-in plays");
            // The blip is kept in the same map under a name of its own, so it is made once per
            // stem and freed along with the real buffers.
            Buffer& stand = buffers["standin:" + stem];
            if (!stand.id) {
                std::vector<float> w = SynthesizeClip(stem);
                std::vector<short> pcm(w.size());
                for (size_t i = 0; i < w.size(); ++i) pcm[i] = static_cast<short>(w[i] * 32767.0f);
                alGenBuffers(1, &stand.id);
                alBufferData(stand.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2), 44100);
                stand.seconds = static_cast<float>(w.size()) / 44100.0f;
            }
            b = &stand;
        }
        // A free voice, else the least important oldest one.
        Voice* v = nullptr;
        for (Voice& c : voices) {
            // OpenAL does not tell us when a sound ends, so each source is asked here, and one
            // that has finished gives its voice back.
            ALint state = AL_STOPPED;
            alGetSourcei(c.src, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED) c.busy = false;
            if (!c.busy) {
                v = &c;
                break;
            }
        }
        if (!v) {
            for (Voice& c : voices)
                if (c.priority <= cue.priority && &c != bedVoice &&
                    (!v || c.priority < v->priority || (c.priority == v->priority && c.started < v->started)))
                    v = &c;
            // Everything playing matters more than this. If the near layer has already started,
            // the caller still gets that voice.
            if (!v) return first;
            // A source takes a new buffer only once it has stopped.
            alSourceStop(v->src);
        }
        bool muffledNow = false;
        // A sound that is not spatial is treated as attached at the origin, so it stays in the
        // head wherever the camera goes.
        v->busy = true, v->group = cue.group, v->spatial = cue.spatial, v->attached = attached || !cue.spatial;
        v->position = cue.spatial ? position : Vector3{};
        // The game's volume and the layer's share are fixed here for the sound's whole life; the
        // sliders and ducking are multiplied in every frame.
        v->gain = Db(cue.gainDb) * volume * mix;
        v->priority = cue.priority, v->started = world.time().unscaledTime, v->pausedByUs = false, v->sound = sound;
        alSourcei(v->src, AL_BUFFER, static_cast<ALint>(b->id));
        alSourcei(v->src, AL_LOOPING, cue.loop ? AL_TRUE : AL_FALSE);
        alSourcef(v->src, AL_REFERENCE_DISTANCE, cue.spatial ? cue.reference : 1.0f);
        // A rolloff of 0 turns distance off altogether, so music, beds and clicks keep their
        // level.
        alSourcef(v->src, AL_ROLLOFF_FACTOR, cue.spatial ? cue.rolloff : 0.0f);
        alSourcef(v->src, AL_MAX_DISTANCE, cue.spatial ? cue.reach : 1e6f);
        alSourcef(v->src, AL_PITCH, 1.0f);
        alSourcef(v->src, AL_GAIN, 0.0f);  // the frame's update sets it with the groups
        if (efx) {
            alSourcef(v->src, AL_AIR_ABSORPTION_FACTOR, cue.spatial ? cue.air : 0.0f);
            // Tested once, as the sound starts; a sound already playing keeps its filter when the
            // camera or the emitter moves.
            const bool muffled = cue.spatial && !attached && cam.valid && Occluded(world, cam.position, position);
            muffledNow = muffled;
            alSourcei(v->src, AL_DIRECT_FILTER, muffled ? static_cast<ALint>(muffle) : AL_FILTER_NULL);
            // The send has no filter even when the direct path is muffled, so a shot behind a wall
            // is dull but its echo still rings.
            alSource3i(v->src, AL_AUXILIARY_SEND_FILTER,
                       cue.spatial ? static_cast<ALint>(reverbSlot) : static_cast<ALint>(AL_EFFECTSLOT_NULL), 0,
                       AL_FILTER_NULL);
        }
        Place3D(*v, cam);
        alSourcePlay(v->src);
        if (traceSounds)
            std::fprintf(stderr, "sound %8.3f %-24s %5.1f m %6.1f dB%s\n", world.time().unscaledTime, stem.c_str(), distance,
                         20.0f * std::log10(std::max(v->gain, 1e-6f)), muffledNow ? " muffled" : "");
        if (!first) first = v;
    }
    return first;
}

// A sound the game played: the program's table names its designed sound.
void SoundOut::Impl::Heard(World& world, const CameraPose& cam, const PlayedSound& p, double now) {
    auto alias = table.clips.find(p.clip);
    // A clip the table does not know is played under its own name.
    const std::string sound = alias != table.clips.end() ? alias->second : p.clip;
    if (sound.empty()) return;  // heard otherwise (the battlefield's own bed)
    // The player's sounds are told by the name of the object that made them, as collected in
    // Update.
    const bool mine = playerNames.count(p.source) > 0;
    // The player's own things sound from the hands: a little right, in front and below the eye.
    const Vector3 hands{0.2f, -0.25f, -0.4f};
    const Cue cue = CueFor(sound);
    // Gives the stinger at least a second alone, even when the clip's length is unknown or very
    // short.
    if (cue.kind == Cue::Kind::Stinger) stingerUntil = now + std::max(1.0f, p.length);
    if (cue.kind == Cue::Kind::Voice) {
        // Voices sit in the head at no particular place, so the speaker's distance and the walls
        // do not quieten them.
        Voice* v = Play(sound, {}, true, p.volume, world, cam);
        (void)v;
        return;
    }
    if (cue.kind == Cue::Kind::Reload) {
        // A reload in parts, timed to the reload's length: magazine out, magazine in, the bolt.
        const float len = std::max(0.6f, p.length);
        const bool shells = Has(sound, "shotgun");
        const std::vector<std::pair<float, const char*>> parts =
            shells ? std::vector<std::pair<float, const char*>>{{0.1f, "reload_shell"},
                                                                {0.3f, "reload_shell"},
                                                                {0.5f, "reload_shell"},
                                                                {0.7f, "reload_shell"},
                                                                {0.88f, "reload_pump"}}
                   : std::vector<std::pair<float, const char*>>{
                         {0.12f, "reload_mag_out"}, {0.55f, "reload_mag_in"}, {0.86f, "reload_bolt"}};
        for (auto& [at, part] : parts) scheduled.push_back({now + at * len, part, mine ? hands : p.position, mine, p.volume});
        return;
    }
    float volume = p.volume;
    // Other people's shots are raised threefold, up to full volume: 0.2 becomes 0.6, and 0.5 is
    // held at 1.
    if (cue.kind == Cue::Kind::Shot && !mine && Has(sound, "shot_")) volume = std::min(1.0f, volume * 3.0f);
    Play(sound, mine ? hands : p.position, mine, volume, world, cam);
    if (cue.kind == Cue::Kind::Shot && Has(sound, "shot_")) {
        // Being shot at heats the music faster than shooting: from calm, ten rounds of the others'
        // bring it to 0.5 and ten of the player's own to 0.3.
        intensity = std::min(1.0f, intensity + (mine ? 0.03f : 0.05f));
        if (mine && !Has(sound, "melee") && !Has(sound, "launcher")) {
            // The spent case rings on the ground a moment later; the last rounds rattle.
            scheduled.push_back({now + 0.45, "casing", Vector3{0.3f, -1.5f, -0.3f}, true, 1.0f});
            // The rattle begins at an eighth of the magazine, but no later than two rounds: 3 left
            // of 30, or 2 left of 8. The first gun that fits ends the search, so a shot rattles
            // once.
            for (GunUnit* g : world.FindObjectsOfType<GunUnit>())
                if (g->gameObject().activeInHierarchy() && !g->isThrowable && g->bulletsPerClip > 0 && g->bulletsLeft >= 0 &&
                    g->bulletsLeft <= std::max(2, g->bulletsPerClip / 8)) {
                    Play("last_round", hands, true, 1.0f, world, cam);
                    break;
                }
        }
    }
    // Four blasts close together are enough to take the music from calm to its peak.
    if (Has(sound, "blast")) intensity = std::min(1.0f, intensity + 0.25f);
}

// What the shot effects recorded: impacts by surface, ricochets, rounds passing close.
void SoundOut::Impl::Effects(World& world, const CameraPose& cam, double now) {
    for (ShotEffects* fx : world.FindObjectsOfType<ShotEffects>()) {
        // These are references into the map, so the loops move the stored positions themselves and
        // the next frame carries on from there.
        auto& [impacts, tracers] = seenEffects[fx];
        for (impacts = fx->impacts.ResumeFrom(impacts); impacts < fx->impacts.total(); ++impacts) {
            const auto& im = fx->impacts.at(impacts);
            if (im.isMelee) continue;
            // A hit on flesh is known from the record. Other surfaces need a ray to find the
            // object that was struck and read its name.
            std::string surface = im.surface == "Flesh" ? "flesh" : "";
            if (surface.empty()) {
                RaycastHit hit;
                // A missing normal is taken as straight up, so the ray below still has a
                // direction: down onto the ground.
                Vector3 n = im.normal.sqrMagnitude() > 1e-6f ? im.normal.normalized() : Vector3::up();
                // Starts 0.2 m off the surface and looks back through it for half a metre. Started
                // on the surface itself, the ray could begin inside the collider and miss it.
                surface = Physics::Raycast(world, im.point + n * 0.2f, n * -1.0f, hit, 0.5f, kSolidMask,
                                           QueryTriggerInteraction::Ignore)
                              ? SurfaceOf(hit.gameObject())
                              : "dirt";
            }
            Play("impact_" + surface, im.point, false, 1.0f, world, cam);
            // The counter moves only for metal and stone, thanks to the order of the test, and
            // every third such hit sings off 30 ms after the impact.
            if ((surface == "metal" || surface == "stone") && ++ricochets % 3 == 0)
                scheduled.push_back({now + 0.03, "ricochet", im.point, false, 1.0f});
        }
        for (tracers = fx->tracers.ResumeFrom(tracers); tracers < fx->tracers.total(); ++tracers) {
            const auto& tr = fx->tracers.at(tracers);
            // The player's own rounds fly away from the ear, and a round with no direction has no
            // path to measure.
            if (tr.isPlayer || !cam.valid || tr.direction.sqrMagnitude() < 1e-6f) continue;
            Vector3 dir = tr.direction.normalized();
            // How far down its path the round comes closest to the camera. It is negative when the
            // camera is behind the shooter.
            float along = Vector3::Dot(cam.position - tr.position, dir);
            float reach = tr.tracerDist > 0 ? tr.tracerDist : 120.0f;
            Vector3 closest = tr.position + dir * along;
            float miss = (closest - cam.position).magnitude();
            // A burst is heard as a few cracks going past, not one for every round.
            if (along > 3.0f && along < reach + 1.0f && miss < 3.0f && now - lastWhizz > 0.15) {
                lastWhizz = now;
                // Louder the closer it passes: full at 0.6 m, 0.4 at 2.4 m, and not below 0.2. It
                // is placed at the nearest point of its path, so it is heard on the side it went
                // by.
                Play("whizz", closest, false, std::clamp(1.2f - miss / 3.0f, 0.2f, 1.0f), world, cam);
            }
        }
    }
}

// Strides: the player's and every soldier's, by surface; the player's jumps and landings.
void SoundOut::Impl::Steps(World& world, const CameraPose& cam, double now) {
    // Starts half a metre above the feet, so that a foot slightly sunk in the floor still finds
    // it, and reaches two metres below them. Nothing there counts as dirt.
    auto groundUnder = [&](Vector3 at) {
        RaycastHit hit;
        return Physics::Raycast(world, at + Vector3::up() * 0.5f, Vector3::down(), hit, 2.5f, kSolidMask,
                                QueryTriggerInteraction::Ignore)
                   ? SurfaceOf(hit.gameObject())
                   : std::string("dirt");
    };
    if (PlayerMover* m = world.FindObjectOfType<PlayerMover>(); m && m->gameObject().activeInHierarchy()) {
        Vector3 at = m->transform().position();
        // On first sight only the place and footing are noted, so the way here from the old
        // position is not counted as walking and standing in the air is not taken for a jump.
        if (!playerKnown) player.last = at, player.grounded = m->grounded, playerKnown = true;
        Vector3 d = at - player.last;
        d.y = 0;
        player.last = at;
        const float step = d.magnitude();
        if (step < 3.0f && m->grounded) player.travelled += step;  // a respawn's jump is not a walk
        const Vector3 feet{0, -1.6f, 0};
        // One step for every 1.7 m over the ground. Height was left out above, so going up and
        // down adds nothing.
        if (player.travelled > 1.7f) {
            player.travelled = 0;
            Play("step_" + groundUnder(at), feet, true, 1.0f, world, cam);
        }
        // Leaving the ground is a jump only when moving up; walking off a ledge makes no sound
        // until the landing.
        if (player.grounded && !m->grounded && m->velocity.y > 1.0f) {
            Play("jump", feet, true, 1.0f, world, cam);
            player.airborneSince = now;
        }
        // Keeps the fastest fall seen in the air, so the landing's loudness does not depend on
        // what is left of the speed on the frame the feet touch.
        if (!m->grounded) player.fallSpeed = std::max(player.fallSpeed, -m->velocity.y);
        if (!player.grounded && m->grounded) {
            // Drops slower than 2.5 m/s, such as a kerb, are silent; 4 m/s lands at half volume
            // and 8 or more at full.
            if (player.fallSpeed > 2.5f) Play("land", feet, true, std::clamp(player.fallSpeed / 8.0f, 0.3f, 1.0f), world, cam);
            player.fallSpeed = 0;
        }
        // Has to follow the jump and landing tests, which compare it with this frame's footing.
        player.grounded = m->grounded;
    } else {
        // When the player comes back, he is measured afresh from wherever he then stands.
        playerKnown = false;
    }
    std::unordered_set<int> alive;
    for (NpcHealth* npc : world.FindObjectsOfType<NpcHealth>()) {
        if (npc->dead || !npc->gameObject().activeInHierarchy()) continue;
        const int id = npc->gameObject().instanceId();
        alive.insert(id);
        Vector3 at = npc->transform().position();
        auto [it, fresh] = walkers.try_emplace(id, Walker{at});
        Walker& w = it->second;
        Vector3 d = at - w.last;
        d.y = 0;
        w.last = at;
        const float stride = d.magnitude();
        // A soldier just met has no earlier place to measure from, and a leap of more than 3 m in
        // a frame is a move by the game, not a stride.
        if (fresh || stride > 3.0f) continue;
        w.travelled += stride;
        if (w.travelled > 1.5f) {
            w.travelled = 0;
            // Strides are counted at any distance but sounded only within 22 m, so far soldiers
            // cost neither a ground ray nor a voice.
            if (cam.valid && (at - cam.position).magnitude() < 22.0f)
                Play("step_" + groundUnder(at), at, false, 1.0f, world, cam);
        }
    }
    // Forgets soldiers who are dead, inactive or gone, so the map does not grow with every one the
    // mission brings.
    for (auto it = walkers.begin(); it != walkers.end();) it = alive.count(it->first) ? std::next(it) : walkers.erase(it);
}

// Grenades (the pin as one is thrown, every bounce) and the player's own hits taken.
void SoundOut::Impl::Things(World& world, const CameraPose& cam) {
    std::unordered_set<int> live;
    for (GrenadeFuse* g : world.FindObjectsOfType<GrenadeFuse>()) {
        if (g->burnt || !g->gameObject().activeInHierarchy()) continue;
        const int id = g->gameObject().instanceId();
        live.insert(id);
        Rigidbody* body = g->GetComponent<Rigidbody>();
        const Vector3 v = body ? body->velocity : Vector3{};
        const Vector3 at = g->transform().position();
        // Leaves an entry that is already there untouched, so the velocity read below is still
        // last frame's.
        auto [it, fresh] = grenades.try_emplace(id, v);
        if (fresh) {
            Play("grenade_pin", at, false, 1.0f, world, cam);
            continue;
        }
        // A fall turned into a rise, or a sharp turn: it hit something.
        const Vector3 before = it->second;
        it->second = v;
        const float change = (v - before).magnitude();
        // Falling at 5 m/s and then rising at 2 is a change of 7, a bounce at 0.875 of full
        // volume. Any change above 4 m/s counts too, which catches walls.
        if ((before.y < -1.0f && v.y > before.y + 2.0f) || change > 4.0f)
            Play("grenade_bounce", at, false, std::clamp(change / 8.0f, 0.2f, 1.0f), world, cam);
    }
    // Drops grenades that have burnt out or vanished, so the map holds only those still in play.
    for (auto it = grenades.begin(); it != grenades.end();) it = live.count(it->first) ? std::next(it) : grenades.erase(it);
    PlayerBody* body = world.FindObjectOfType<PlayerBody>();
    const float health = body ? body->hitPoints : -1.0f;
    // Needs a known, living value from the frame before, so neither a fresh start nor healing is
    // heard as pain. Losing 20 points plays at 0.5, and 16 or fewer at 0.4. Changes up to half a
    // point are ignored.
    if (body && playerHealth > 0 && health < playerHealth - 0.5f)
        Play("hurt", {0, -0.3f, 0}, true, std::clamp((playerHealth - health) / 40.0f, 0.4f, 1.0f), world, cam);
    playerHealth = health;
}

// The menu's theme, or the battlefield's bed and the fight's tension, rising with the action and
// under the voices.
void SoundOut::Impl::Music(World& world, const CameraPose& cam, const SoundMix& mix, double now, float dt) {
    const std::string& name = world.activeScene().name;
    auto entry = table.scenes.find(name);
    // A scene the table does not list gets an empty name: its predecessor's sounds end and nothing
    // takes their place.
    const std::string want = entry == table.scenes.end() ? "" : entry->second;
    if (name != scene) {
        scene = name;
        // A new scene: what was heard in the last one ends, apart from the screens' clicks and the
        // voices; from one menu screen to the next the theme plays on.
        const bool menuGoesOn = want == "menu" && bed == "menu";
        for (Voice& v : voices)
            if (v.busy && v.group != SoundGroup::Ui && v.group != SoundGroup::Voices &&
                !(menuGoesOn && v.sound == "music_menu"))
                alSourceStop(v.src), v.busy = false;
        scheduled.clear();
        walkers.clear();
        grenades.clear();
        playerHealth = -1;
        playerKnown = false, placeKnown = false;
        intensity = 0;
        // Let go before Play runs, so the old bed's voice is no longer spared and can be used
        // again.
        bedVoice = nullptr;
        bed = want;
        playerNames.clear();
        if (want == "menu") {
            if (!menuGoesOn) Play("music_menu", {}, true, 1.0f, world, cam);
        } else if (!want.empty()) {
            bedVoice = Play("bed_" + want, {}, true, 1.0f, world, cam);
            // Both tension layers start together and run on; the fight is told only by how loud
            // each of them is, so nothing has to be restarted as it heats up.
            Play("music_fight_low", {}, true, 1.0f, world, cam);
            Play("music_fight_high", {}, true, 1.0f, world, cam);
        }
    }
    intensity = std::max(0.0f, intensity - dt / 20.0f);
    bool voiceOn = false;
    for (Voice& v : voices)
        if (v.busy && v.group == SoundGroup::Voices) voiceOn = true;
    // Under a voice the music drops ~8 dB, and comes back over a second.
    const float duckTo = voiceOn ? 0.4f : 1.0f;
    // Closes a share of the gap each frame: at 60 frames a second about 13% on the way down and
    // 2.5% on the way back. The cap at 1 keeps a long frame from overshooting.
    musicDuck += (duckTo - musicDuck) * std::min(1.0f, dt * (voiceOn ? 8.0f : 1.5f));
    const bool stinger = now < stingerUntil;
    for (Voice& v : voices) {
        if (!v.busy || v.group != SoundGroup::Music) continue;
        float layer = 1;
        // The low layer rises from 0.55 in calm to full at an intensity of 0.5. The high one
        // enters at 0.25, is half up at 0.5 and full at 0.75. A stinger silences both, while other
        // music keeps a layer gain of 1.
        if (v.sound == "music_fight_low") layer = stinger ? 0.0f : 0.55f + 0.45f * std::min(1.0f, intensity * 2.0f);
        if (v.sound == "music_fight_high") layer = stinger ? 0.0f : std::clamp((intensity - 0.25f) / 0.5f, 0.0f, 1.0f);
        alSourcef(v.src, AL_GAIN, v.gain * layer * GroupGain(v.group, mix));
    }
}

SoundOut::SoundOut() : impl_(std::make_unique<Impl>()) {}
// SDL's device is closed first, which ends its callback; only then can the context it renders from
// be taken down. The sources go before the buffers, because OpenAL will not delete a buffer that
// is still attached to one.
SoundOut::~SoundOut() {
    Impl& s = *impl_;
    if (s.sdl) SDL_CloseAudioDevice(s.sdl);
    if (s.context) {
        for (Voice& v : s.voices) alDeleteSources(1, &v.src);
        for (auto& [stem, b] : s.buffers)
            if (b.id) alDeleteBuffers(1, &b.id);
        if (s.efx) {
            alDeleteAuxiliaryEffectSlots(1, &s.reverbSlot);
            alDeleteEffects(1, &s.reverbEffect);
            alDeleteFilters(1, &s.muffle);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
}

// Opens the real output. After a failure the object can still be used: with no context, Update
// goes on giving subtitles.
bool SoundOut::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    // Stereo floats, the same layout the loopback device renders, so the callback can write
    // straight into SDL's block.
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Impl::Callback;
    want.userdata = impl_.get();
    SDL_AudioSpec got{};
    // The last 0 allows SDL no changes, so if the hardware differs SDL converts and the callback
    // still gets what was asked for.
    impl_->sdl = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!impl_->sdl) {
        error = std::string("no sound device (") + SDL_GetError() + ")";
        return false;
    }
    if (!impl_->Start(kRate, error)) {
        SDL_CloseAudioDevice(impl_->sdl), impl_->sdl = 0;
        return false;
    }
    // SDL opens a device paused. It is let go only now, when the context is ready, or the callback
    // would render from a device that is not there.
    SDL_PauseAudioDevice(impl_->sdl, 0);
    return true;
}

// No SDL device here: Update renders each frame's share itself, at the game's own pace, into the
// buffer that captured() returns.
bool SoundOut::OpenCapture(std::string& error) {
    impl_->capture = true;
    return impl_->Start(kRate, error);
}

void SoundOut::SetTable(SoundTable table) { impl_->table = std::move(table); }

// One frame of sound. The order matters: captured time is rendered, the scene's music settled, the
// game's sounds and the world's started, and last every voice is placed and given its gain.
void SoundOut::Update(World& world, const CameraPose& cam, const SoundMix& mix) {
    Impl& s = *impl_;
    const double now = world.time().unscaledTime;
    AudioMixer* mixer = world.TryGetSystem<AudioMixer>();
    if (!s.context) {
        // No device: the voice-overs still come as subtitles.
        if (mixer) {
            const auto& played = mixer->played();
            for (s.seenPlayed = played.ResumeFrom(s.seenPlayed); s.seenPlayed < played.total(); ++s.seenPlayed)
                if (auto c = SubtitleOf(played.at(s.seenPlayed).clip); !c.empty()) s.captions.push_back({c, now + 2.5});
        }
    } else {
        float dt = 0;
        if (s.capture) {
            // Up to now first, so what starts this frame starts at this frame's time.
            if (s.captureStart < 0) s.captureStart = now;
            // Counted from the capture's start rather than frame by frame, so rounding does not
            // build up: half a second in, 24000 frames are due, however many updates it took.
            const size_t due = static_cast<size_t>((now - s.captureStart) * kRate);
            if (due > s.capturedFrames) {
                const size_t n = due - s.capturedFrames;
                const size_t old = s.captured.size();
                s.captured.resize(old + 2 * n);
                // Comes before the lock below, because Render takes the same mutex.
                s.Render(s.captured.data() + old, static_cast<int>(n));
                s.capturedFrames = due;
                dt = static_cast<float>(n) / kRate;
            }
        } else {
            if (s.lastUpdate < 0) s.lastUpdate = now;
            // After a long hitch the fades move on by a quarter of a second at most.
            dt = static_cast<float>(std::clamp(now - s.lastUpdate, 0.0, 0.25));
            s.lastUpdate = now;
        }
        // Held to the end of this branch, so SDL's thread cannot render a source that is half set
        // up, such as one started but not yet given its gain.
        std::lock_guard<std::mutex> lock(s.renderMutex);
        if (mix.hrtf != s.hrtf) {
            s.hrtf = mix.hrtf;
            auto attrs = s.Attributes(kRate);
            alcResetDeviceSOFT(s.device, attrs.data());
            ALCint on = ALC_FALSE;
            // Asking for HRTF does not ensure it, so the device is asked what it settled on.
            alcGetIntegerv(s.device, ALC_HRTF_SOFT, 1, &on);
            if (s.hrtf && on != ALC_TRUE)
                s.log.push_back("sound: headphones' HRTF asked for, but OpenAL has none; plain stereo it is");
        }
        s.Music(world, cam, mix, now, dt);
        // Still empty means the player's rig has not been found yet, so the search is made again
        // next frame until it is.
        if (s.playerNames.empty())
            for (ShotEffects* fx : world.FindObjectsOfType<ShotEffects>()) {
                // The player's rig and body: their sounds are heard from the hands, not placed.
                std::vector<GameObject*> todo{fx->gameObject().root()};
                if (PlayerMover* m = world.FindObjectOfType<PlayerMover>()) todo.push_back(m->gameObject().root());
                // Walks both trees from their roots with a list instead of recursion. If the two
                // share a root the names come twice, which the set absorbs.
                while (!todo.empty()) {
                    GameObject* o = todo.back();
                    todo.pop_back();
                    s.playerNames.insert(o->name);
                    for (GameObject* c : o->children()) todo.push_back(c);
                }
            }
        if (mixer) {
            const auto& played = mixer->played();
            std::vector<std::pair<const std::string*, const std::string*>> thisFrame;
            for (s.seenPlayed = played.ResumeFrom(s.seenPlayed); s.seenPlayed < played.total(); ++s.seenPlayed) {
                const PlayedSound& p = played.at(s.seenPlayed);
                // What was played before the window looked (screens passed through on the way in)
                // is over, and one source playing the same clip twice in a frame is heard once.
                if (world.time().time - p.at > 0.3) continue;
                auto key = std::make_pair(&p.clip, &p.source);
                if (std::find(thisFrame.begin(), thisFrame.end(), key) != thisFrame.end()) continue;
                thisFrame.push_back(key);
                // The caption stays half a second after the voice ends, and at least two seconds
                // in all.
                if (auto c = SubtitleOf(p.clip); !c.empty()) s.captions.push_back({c, now + std::max(2.0f, p.length + 0.5f)});
                // Tested after the caption is made, so a paused listener still gets the words,
                // though not the sound.
                if (mixer->listenerPaused) continue;
                s.Heard(world, cam, p, now);
            }
        }
        const bool paused = world.time().timeScale <= 0.0f;
        // In a pause the effects' lists are left unread and the scheduled sounds wait; both are
        // taken up again when time runs.
        if (!paused) {
            s.Effects(world, cam, now);
            s.Steps(world, cam, now);
            s.Things(world, cam);
            for (size_t i = 0; i < s.scheduled.size();) {
                if (s.scheduled[i].at <= now) {
                    // Copied out first, since erasing the entry would leave Play reading another
                    // one or none. The index stays put because the next entry has moved into its
                    // place.
                    Scheduled e = s.scheduled[i];
                    s.scheduled.erase(s.scheduled.begin() + static_cast<long>(i));
                    s.Play(e.sound, e.position, e.attached, e.volume, world, cam);
                } else {
                    ++i;
                }
            }
            // The rays are cast twice a second rather than every frame; surroundings do not change
            // faster than that on foot.
            if (cam.valid && now - s.placeCheckedAt > 0.5) {
                s.placeCheckedAt = now;
                s.SetPlace(s.FindPlace(world, cam.position));
            }
        }
        // Pause holds the world's sounds where they are; the menus' clicks, music and voices go on.
        for (Voice& v : s.voices) {
            if (!v.busy) continue;
            if (v.group == SoundGroup::Effects && v.spatial) {
                ALint state = AL_STOPPED;
                alGetSourcei(v.src, AL_SOURCE_STATE, &state);
                // Only a source that is really playing is paused and marked. Marking a finished
                // one would make it play again from the start when the pause ends.
                if (paused && state == AL_PLAYING) alSourcePause(v.src), v.pausedByUs = true;
                if (!paused && v.pausedByUs) alSourcePlay(v.src), v.pausedByUs = false;
            }
            // Sources know only their place relative to the listener, so each one in the world is
            // moved again as the camera moves or turns.
            if (v.spatial && !v.attached) s.Place3D(v, cam);
            // Gives this frame's new sounds their first audible gain, and lets a moved slider act
            // on those already playing. Music is left out because its gain also carries the
            // fight's layers.
            if (v.group != SoundGroup::Music) alSourcef(v.src, AL_GAIN, v.gain * s.GroupGain(v.group, mix));
        }
        // The two factors multiply: ducked and paused together leave 0.18 of the volume.
        const float duck = (mix.ducked ? 0.3f : 1.0f) * (paused ? 0.6f : 1.0f);
        alListenerf(AL_GAIN, std::clamp(mix.master, 0.0f, 1.0f) * duck * (mixer ? mixer->listenerVolume : 1.0f));
    }
    // Runs with or without a device. Expired captions go first, then the oldest are dropped until
    // two are left.
    s.captions.erase(std::remove_if(s.captions.begin(), s.captions.end(), [now](auto& c) { return c.second < now; }),
                     s.captions.end());
    while (s.captions.size() > 2) s.captions.erase(s.captions.begin());
    s.subtitles.clear();
    for (auto& c : s.captions) s.subtitles.push_back(c.first);
}

const std::vector<std::string>& SoundOut::subtitles() const { return impl_->subtitles; }
const std::vector<float>& SoundOut::captured() const { return impl_->captured; }
int SoundOut::rate() const { return kRate; }
// Hands over the messages gathered so far and leaves the list empty, so each is reported once.
std::vector<std::string> SoundOut::TakeLog() {
    std::vector<std::string> out;
    out.swap(impl_->log);
    return out;
}

}  // namespace ft::window
