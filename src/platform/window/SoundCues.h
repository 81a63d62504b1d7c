// How each sound the game plays (or the window hears happen) is heard: which designed sound, in
// which volume group, placed in the world or in the player's head, how loud and how far it carries.
#pragma once
#include <string>

namespace ft::window {

enum class SoundGroup { Effects, Music, Voices, Ui };

struct Cue {
    std::string sound;  // designed sound's file stem; variants stem_1, stem_2, ... are taken in turn
    SoundGroup group = SoundGroup::Effects;
    bool spatial = true;  // placed at its emitter; otherwise in the player's head
    float gainDb = -12;  // at the reference distance
    float reference = 3;  // metres at full gain
    float rolloff = 1;
    float air = 1;  // air absorption: highs fade first with distance
    float reach = 200;  // not started farther than this
    std::string far;  // the distant layer (a boom and echo), crossfaded in with distance
    bool loop = false;
    int priority = 1;  // who keeps a voice when they run short
    enum class Kind { Plain, Shot, Reload, Voice, Bed, Stinger } kind = Kind::Plain;
};

// The cue for a designed sound's name (after the program's table mapped the game's clip name).
Cue CueFor(const std::string& sound);

}  // namespace ft::window
