/*
 * Builds the lookup table that the window's sound works from: clip names to designed sounds, and
 * scene names to background beds. Gun clips are generated from content::Guns(), while the other
 * clips and the scenes are written out by hand. The table is built anew on each call and returned
 * by value.
 */
#include "app/GameSounds.h"

#include "content/GunTable.h"

namespace ft::app {

window::SoundTable GameSoundTable() {
    using content::GunKind;
    window::SoundTable t;
    // The suffix serves both the shot and the reload sound, so a new one needs a sound of each. A
    // kind without a case here falls back to "rifle".
    auto kindName = [](GunKind k) {
        switch (k) {
            case GunKind::Pistol: return "pistol";
            case GunKind::Smg: return "smg";
            case GunKind::Shotgun: return "shotgun";
            case GunKind::Sniper: return "sniper";
            case GunKind::Machine: return "mg";
            case GunKind::Launcher: return "launcher";
            case GunKind::Melee: return "melee";
            default: return "rifle";
        }
    };
    // Guns of one kind share their sounds: an Smg numbered 7 maps "shot_gun7" to "shot_smg" and
    // "reload_gun7" to "reload_smg".
    for (const content::GunSpec& g : content::Guns()) {
        const std::string kind = kindName(g.kind);
        t.clips["shot_gun" + std::to_string(g.number)] = "shot_" + kind;
        t.clips["reload_gun" + std::to_string(g.number)] = "reload_" + kind;
    }
    // Soldiers carry rifles.
    t.clips["rifle_shot"] = "shot_rifle";
    t.clips["rifle_reload"] = "reload_rifle";
    t.clips["sword_attack"] = "sword_swing";
    t.clips["arrow_attack"] = "arrow_release";
    t.clips["GrenadeProjectile_blast"] = "grenade_blast";
    t.clips["SwordProjectile_blast"] = "sword_blast";
    t.clips["ArrowProjectile_blast"] = "arrow_blast";
    t.clips["pickup"] = "pickup";
    t.clips["claim"] = "coins";
    t.clips["reward"] = "coins_reward";
    t.clips["click"] = "ui_click";
    t.clips["tab_click"] = "ui_tab";
    t.clips["typing_click"] = "ui_type";
    // The three counts share one beep; only the go that follows has its own sound.
    for (const char* n : {"count_3", "count_2", "count_1"}) t.clips[n] = "beep";
    t.clips["count_go"] = "beep_go";
    // Clip and sound names are separate sets: the clip "headshot_bell" plays the sound "headshot",
    // while the clip "headshot" plays "kill_tick".
    t.clips["headshot_bell"] = "headshot";
    t.clips["headshot"] = "kill_tick";
    t.clips["friendly_fire"] = "buzz";
    t.clips["respawn"] = "respawn";
    t.clips["mission_complete"] = "music_mission_complete";
    t.clips["mission_failed"] = "music_mission_failed";
    t.clips["victory_music"] = "music_victory";
    t.clips["ambience_wind"] = "";  // the battlefield's bed carries the wind
    t.clips["camel_groan"] = "animal_camel";
    t.clips["goat_bleat"] = "animal_goat";
    t.clips["civilian_cry_1"] = "civilian_1";
    t.clips["civilian_cry_2"] = "civilian_2";
    t.clips["dry_fire"] = "dry_fire";

    for (const char* s : {"Consent", "Splash", "MainMenu", "LevelSelection", "GunSelection"}) t.scenes[s] = "menu";
    t.scenes["GamePlayLevelBased"] = "yard";  // the war zone: wind and birds
    t.scenes["GamePlayLevelBased4"] = "outskirts";  // the war zone's outskirts: wind, distant fire
    t.scenes["GamePlayLevelBased1"] = "city";  // the Arabian city: murmur, wind in the alleys
    t.scenes["GamePlayLevelBased2"] = "outskirts";  // survival
    t.scenes["GamePlayLevelBased3"] = "town";  // China Town: murmur and birds
    // These modes reuse the beds of the level scenes above.
    t.scenes["GamePlayFree"] = "yard";
    t.scenes["TDM"] = "city";
    return t;
}

}  // namespace ft::app
