/*
 * Builds the match controller on one "GameManager" object and fills in what the GameManager refers
 * to: mode flags, player, weapons, sounds, panels and level data. The player rig, and the weapon
 * rig if there is one, must be built first, since their pointers are copied in here. The returned
 * Controller then goes to later builders such as BuildDialogs, which hang more pieces on the same
 * GameManager.
 */
#include "content/kit/Controller.h"

#include <string>

#include "combat/weapons/PlayerWeapons.h"
#include "content/SceneKit.h"
#include "content/SequenceTable.h"
#include "content/kit/PlayerRig.h"
#include "content/kit/WeaponRig.h"
#include "match/GameManager.h"
#include "match/controller/LevelStats.h"
#include "match/timing/Timer.h"
#include "platform/engine/World.h"

namespace ft::content {

Controller BuildController(World& w, const ControllerOptions& o, const PlayerRig& player, const WeaponRig* weapons) {
    Controller c;
    GameObject& gmObj = w.CreateObject("GameManager");
    c.root = &gmObj;
    auto& gm = gmObj.AddComponent<GameManager>();
    c.gm = &gm;
    c.timer = &gmObj.AddComponent<Timer>();
    Speaker(gmObj);
    gm.isLevelBased = o.levelBased;
    gm.isFort = o.fort;
    gm.isArabianCity = o.arabianCity;
    gm.isChinaTown = o.chinaTown;
    gm.isSurvival = o.survival;
    gm.FreeMode = o.freeMode;
    gm.isTDM = o.tdm;
    gm.selectedEnv = o.selectedEnv;
    gm.activePlayer = player.player;
    // With no weapon rig the field keeps its default, so code that reads it must allow for an
    // unset value.
    if (weapons) gm.playerWeapons = weapons->weapons;
    // One option sets both current and maximum health, so the player starts at full: 3000 of 3000
    // by default.
    gm.playerHealth = gm.maxPlayerHealth = o.playerHealth;
    gm.pickSound = MakeClip("pickup", 0.4f);
    gm.headShotClip = MakeClip("headshot_bell", 0.6f);
    gm.headShotAudio = &Speaker(gmObj);
    gm.PowerAudio = &Speaker(gmObj);
    gm.FriendSound = &Speaker(gmObj, MakeClip("friendly_fire", 0.8f));
    gm.DummyAudioSource = &Speaker(gmObj);
    gm.swordAttack = MakeClip("sword_attack", 0.8f);
    gm.arrowAttack = MakeClip("arrow_attack", 0.8f);
    // Turns table rows into clips in table order; an empty row list gives an empty pool.
    auto pool = [](const std::vector<VoiceLine>& lines) {
        std::vector<AudioClipRef> clips;
        for (const VoiceLine& line : lines) clips.push_back(MakeClip(line.clip, line.seconds));
        return clips;
    };
    const VoicePools& voices = MissionVoices();
    gm.atStartVO = pool(voices.atStart);
    gm.atGrenadeVo = pool(voices.atGrenade);
    gm.atSurpriceVo = pool(voices.atSurprise);
    gm.atReloadVO = pool(voices.atReload);
    gm.atEnemyDieVO = pool(voices.atEnemyDie);
    gm.Blood = &Panel(w, "BloodSplash", nullptr, false);
    Image& tint = w.CreateObject("BloodTint", gm.Blood.get()).AddComponent<Image>();
    // The tint covers the full 1920 x 1080 layout, so it must not catch clicks meant for buttons
    // under it.
    tint.raycastTarget = false;
    Place(tint, {0, 0, 1920, 1080}, kCentre, 0, {0.7f, 0.0f, 0.0f, 0.28f});
    gm.grenadeIndicator = &Panel(w, "GrenadeIndicator", nullptr, false);
    Place(Caption(w, "GrenadeWarning", gm.grenadeIndicator.get(), "GRENADE!"), {760, 300, 400, 60}, kCentre, 40,
          {1, 0.55f, 0.1f, 1});
    gm.weaponPickHolder = &w.CreateObject("WeaponPickHolder");
    gm.weaponPickUp = &Marker(w, "WeaponPickUp", {}, &*gm.weaponPickHolder);
    gm.weaponPickUp->SetActive(false);
    gm.activeObjective = &Marker(w, "ObjectiveMarker", o.objective);
    gm.activeObjective->SetActive(false);
    gm.cutSceneForLevels = &Panel(w, "LevelIntroShot", nullptr, false);
    gm.fadeScreen = &Panel(w, "LevelIntroFade", nullptr, false);
    gm.NewEnvCutScene = &Panel(w, "NewEnvironmentCutScene", nullptr, false);
    gm.KillCamActive = &Panel(w, "KillCam", nullptr, false);
    gm.fades = &Panel(w, "EndFade", nullptr, false);

    // Levels: one LevelStats each; the controller reads the one being played.
    if (!o.levels.empty()) {
        // An empty level list skips this whole block: levelStats stays unset and nothing is
        // logged.
        GameObject& levels = w.CreateObject("Levels");
        for (const LevelSpec& spec : o.levels) {
            // Indexes count from zero but object names from one, so index 0 becomes "Level1".
            auto& stats = w.CreateObject("Level" + std::to_string(spec.index + 1), &levels).AddComponent<LevelStats>();
            stats.time = spec.timeLimit;
            stats.missionText = spec.missionText;
            // Matched by the row's own index, not its place in the list, so rows may come in any
            // order; if two share an index, the later one is used.
            if (spec.index == o.levelIndex) gm.levelStats = &stats;
        }
        // Reached when rows exist but none matches, say levelIndex 7 with rows 0 to 4; the build
        // carries on after the warning.
        if (!gm.levelStats)
            w.log().LogWarning("No level data for level index " + std::to_string(o.levelIndex) +
                               "; the level has no time limit");
    }
    return c;
}

}  // namespace ft::content
