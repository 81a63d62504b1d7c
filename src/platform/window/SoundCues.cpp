#include "platform/window/SoundCues.h"

#include <cctype>

namespace ft::window {

namespace {
bool Starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool Has(const std::string& s, const char* p) { return s.find(p) != std::string::npos; }
}  // namespace

// Gains are set so the player's own gun and the voices peak near -12 dBFS (every file is
// normalised to -1 dBFS, and a mono sound in the middle loses 3 dB to each side), music sits
// 8-10 dB under the voices, and what matters in a fight (shots, blasts, steps close by) stands
// above the beds.
Cue CueFor(const std::string& raw) {
    std::string s = raw;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Cue c;
    c.sound = s;
    using K = Cue::Kind;
    if (Starts(s, "vo_")) {
        c = {"voices/" + s.substr(3), SoundGroup::Voices, false, -8, 1, 1, 0, 1e9f, "", false, 5, K::Voice};
    } else if (Starts(s, "shot_")) {
        // shot_rifle, shot_pistol ...: a crack and body near, the body and a long echo far.
        c = {s + "_near", SoundGroup::Effects, true, -9, 4, 1, 2.5f, 400, s + "_far", false, 4, K::Shot};
        if (s == "shot_melee") c = {"sword_swing", SoundGroup::Effects, true, -14, 2, 1, 1, 30, "", false, 3, K::Plain};
    } else if (Starts(s, "reload_")) {
        c = {s, SoundGroup::Effects, true, -20, 1.5f, 1.5f, 1, 25, "", false, 2, K::Reload};
    } else if (Has(s, "blast")) {
        c = {"blast_near", SoundGroup::Effects, true, -5, 6, 1, 2, 600, "blast_far", false, 5, K::Shot};
        if (Has(s, "sword")) c.sound = "sword_power", c.far = "", c.gainDb = -9;
        if (Has(s, "arrow")) c.sound = "arrow_power", c.far = "", c.gainDb = -9;
        if (Has(s, "barrel")) c.sound = "barrel_blast";
    } else if (Starts(s, "step_") || s == "jump" || s == "land") {
        c = {s, SoundGroup::Effects, true, -22, 2, 1.3f, 1, 22, "", false, 1, K::Plain};
        if (s == "land") c.gainDb = -18;
    } else if (Starts(s, "impact_") || s == "ricochet") {
        c = {s, SoundGroup::Effects, true, -18, 3, 1, 1.5f, 80, "", false, 2, K::Plain};
    } else if (s == "grenade_bounce" || s == "grenade_pin") {
        c = {s, SoundGroup::Effects, true, -18, 2, 1.2f, 1, 30, "", false, 2, K::Plain};
    } else if (s == "hurt") {
        c = {s, SoundGroup::Effects, false, -14, 1, 1, 0, 1e9f, "", false, 4, K::Plain};
    } else if (s == "whizz") {
        c = {s, SoundGroup::Effects, true, -14, 2, 1, 0, 10, "", false, 3, K::Plain};
    } else if (s == "casing" || s == "last_round" || s == "dry_fire" || s == "weapon_change") {
        c = {s, SoundGroup::Effects, true, -22, 1.5f, 1.5f, 1, 20, "", false, 2, K::Plain};
        if (s == "dry_fire" || s == "last_round") c.gainDb = -17;
    } else if (s == "sword_swing" || s == "arrow_release") {
        c = {s, SoundGroup::Effects, false, -15, 1, 1, 0, 1e9f, "", false, 3, K::Plain};
    } else if (Starts(s, "bed_")) {
        c = {s, SoundGroup::Effects, false, -28, 1, 1, 0, 1e9f, "", true, 0, K::Bed};
    } else if (Starts(s, "music_")) {
        // The themes sit ~9 dB under the voices (the files' RMS: voices -15, music -18 to -19 dBFS; the
        // music is stereo, so it loses nothing to the panning).
        c = {s, SoundGroup::Music, false, -20.5f, 1, 1, 0, 1e9f, "", true, 0, K::Bed};
        if (s == "music_victory" || Starts(s, "music_mission")) c.loop = false, c.kind = K::Stinger, c.gainDb = -14;
    } else if (s == "animal_camel" || s == "animal_goat" || Starts(s, "civilian")) {
        c = {s, SoundGroup::Effects, true, -18, 3, 1, 1, 60, "", false, 1, K::Plain};
    } else {
        // The screens' and the HUD's sounds: clicks, coins, beeps, bells.
        c = {s, SoundGroup::Ui, false, -18, 1, 1, 0, 1e9f, "", false, 3, K::Plain};
        if (Starts(s, "beep")) c.gainDb = -15;
        if (s == "headshot" || s == "kill_tick") c.gainDb = -16;
    }
    return c;
}

}  // namespace ft::window
