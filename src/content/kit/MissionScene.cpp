#include "content/kit/MissionScene.h"

#include <algorithm>

#include "content/LevelTable.h"
#include "content/MapLayouts.h"
#include "content/MenuKit.h"
#include "content/kit/Rewards.h"
#include "match/GameManager.h"
#include "presentation/objects/ObjectstoDisable.h"

namespace ft::content {

MissionSceneOptions StoryMission(int map, int levelIndex) {
    MissionSceneOptions o;
    o.map = map;
    const std::vector<LevelSpec>& rows = StoryLevels(map);
    if (rows.empty()) return o;  // not a story map: the yard's defaults
    const LevelSpec& row = rows[static_cast<size_t>(std::clamp(levelIndex, 0, static_cast<int>(rows.size()) - 1))];
    o.field = StoryBattlefield(map, levelIndex);
    o.player.health = o.controller.playerHealth = row.playerHealth;
    o.controller.fort = map == 0;
    o.controller.arabianCity = map == 1;
    o.controller.chinaTown = map == 3;
    o.controller.selectedEnv = map;  // 0: map 0's special rosters from level index 14 on
    o.controller.levels = rows;
    o.controller.levelIndex = row.index;
    o.airDrop = row.airDrop;
    o.ends.envID = map;
    o.ends.rewardedLevelCount.clear();
    o.ends.rewardType.clear();
    for (const LevelSpec& l : rows) {
        if (l.supplyCrate >= 0) {
            o.ends.rewardedLevelCount.push_back(l.index);
            o.ends.rewardType.push_back(l.supplyCrate);
        }
        if (l.itemReward) o.ends.itemRewardLevels.push_back(l.index);
        if (l.weaponReward) o.ends.weaponRewardLevels.push_back(l.index);
    }
    o.spawner.enemies.clear();
    // The enemy grows more skilled level by level, as the level table has it.
    auto atLevel = [&](const std::string& kind) {
        SoldierSpec k = SoldierKindAtLevel(kind, levelIndex);
        k.skill = KindSkill(row, kind);
        return k;
    };
    for (const std::string& kind : row.soldiers) o.spawner.enemies.push_back(atLevel(kind));
    o.spawner.swat = atLevel(o.spawner.swat.name);
    for (SoldierSpec& k : o.spawner.sparrows) k = atLevel(k.name);
    o.aids.finalShot = true;  // the level's last enemy goes out in slow motion
    // The pickups lie at the player's end, which every story field shares; the animals are the map's own.
    o.pickups = true;
    o.pickupSet = StoryPickups(levelIndex);
    o.animals = StoryAnimals(map);
    return o;
}

MissionScene BuildMissionScene(World& w, const MissionSceneOptions& o) {
    MissionScene s;
    s.field = BuildBattlefield(w, o.field);
    s.player = BuildPlayerRig(w, o.player);
    const WeaponRig* weapons = nullptr;
    if (o.weaponRig) {
        s.weapons = BuildWeaponRig(w, s.player, o.weapons);
        weapons = &s.weapons;
    }
    s.controller = BuildController(w, o.controller, s.player, weapons);
    s.hud = BuildHud(w, o.hud, s.controller, weapons);
    s.controls = BuildControls(w, o.controls, s.controller, weapons);
    s.dialogs = BuildDialogs(w, s.controller);
    s.ends = BuildEndScreens(w, o.ends, s.controller, s.hud, s.controls, weapons);
    if (o.levelSpawner) s.spawner = BuildSpawner(w, o.spawner, s.field, s.controller, s.hud, s.ends);
    if (o.airDrop && weapons) s.drop = BuildAirDrop(w, o.drop, *weapons);
    if (weapons) s.aids = BuildAimAids(w, o.aids, s.player, *weapons, s.hud, s.controls, o.levelSpawner ? &s.spawner : nullptr);
    s.sequences = BuildSequences(w, s, o.map, o.controller.levelIndex);
    if (o.controller.levelBased && !o.controller.tdm && s.hud.root) HudGiftButton(w, *s.hud.root);
    if (o.pickups) s.pickups = BuildPickups(w, o.pickupSet, weapons);
    s.animals = BuildAnimals(w, o.animals);
    GameManager* gm = s.controller.gm;
    AdvertCardObject(w);
    // A tip still open when the match ends closes with it, rather than lying over the result.
    for (GameObject* end : {s.ends.win, s.ends.lose}) {
        if (!end || s.dialogs.tutorials.empty()) continue;
        auto& closer = end->AddComponent<ObjectstoDisable>();
        for (GameObject* tip : s.dialogs.tutorials) closer.objToDisable.emplace_back(tip);
    }
    // Hidden last: the sequences have begun typing the briefing into it by now.
    if (o.briefingLater && gm) {
        s.dialogs.mission->SetActive(false);
        gm->Dialouge = s.dialogs.mission;
    }
    return s;
}

}  // namespace ft::content
