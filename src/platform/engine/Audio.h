// Audio: clips with a name and a length, sources that know when their clip ends (from the
// world's time, the clip's length and the pitch), the mixer's exposed float parameters,
// and a play-at-position service. Headless nothing is heard; everything played is recorded.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/RecentRecords.h"
#include "platform/engine/WorldSystem.h"

namespace ft {

class World;

struct AudioClip {
    std::string name;
    float length = 1.0f;  // seconds
};
using AudioClipRef = std::shared_ptr<const AudioClip>;  // clips are assets, shared by value
inline AudioClipRef MakeClip(const std::string& name, float length) {
    return std::make_shared<AudioClip>(AudioClip{name, length});
}

// One played sound, for tests and the transcript. The names are the mixer's own copies, kept
// for its life, so recording a shot copies no text.
struct PlayedSound {
    const std::string& clip;
    const std::string& source;  // object name
    double at = 0;
    float volume = 1;
    Vector3 position;  // where its source stood when it started (the window places the sound there)
    float length = 0;  // the clip's seconds
};

class AudioSource : public Component {
    FT_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f;

    void Awake() override;
    void OnDisable() override;
    void OnCopiesReady(int count) override;
    void Play();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool paused() const { return paused_; }
    float playedSeconds() const;  // into the current clip

private:
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // unscaled time: sound runs on while play is frozen
    double pausedAt_ = 0;
};

// The mixer: named exposed float parameters ("volume").
class AudioMixer : public WorldSystem {
public:
    explicit AudioMixer(World&) {}
    bool SetFloat(const std::string& name, float value) {
        params_[name] = value;
        return true;
    }
    bool GetFloat(const std::string& name, float& value) const {
        auto it = params_.find(name);
        if (it == params_.end()) return false;
        value = it->second;
        return true;
    }
    float listenerVolume = 1.0f;  // the global listener volume
    bool listenerPaused = false;

    void Record(const std::string& clip, const std::string& source, double at, float volume, Vector3 position = {},
                float length = 0) {
        played_.push_back({Name(clip), Name(source), at, volume, position, length});
    }
    // A name later records will use, learnt now (a level's load) so that playing it allocates nothing.
    void KeepName(const std::string& name) { (void)Name(name); }
    const RecentRecords<PlayedSound>& played() const { return played_; }  // the latest kKeptSounds
    int PlayedCount(const std::string& clip) const;
    void ClearPlayed() { played_.clear(); }

private:
    const std::string& Name(const std::string& name) {
        auto it = names_.find(name);
        return it != names_.end() ? *it : *names_.insert(name).first;
    }

    std::map<std::string, float> params_;
    std::unordered_set<std::string> names_;  // node-based: a name stays where it is
    static constexpr size_t kKeptSounds = 16384;  // minutes of a firefight
    RecentRecords<PlayedSound> played_{kKeptSounds};
};

// Plays a clip at a point in the world, from a short-lived source.
void PlayClipAtPoint(World& world, const AudioClipRef& clip, Vector3 position, float volume = 1.0f);

}  // namespace ft
