#include "content/kit/MissionScene.h"

#include "content/ScreenLayout.h"
#include "match/GameManager.h"

namespace ft::content {

MissionSceneOptions StoryMission(int levelIndex) {
    MissionSceneOptions o;
    o.player.health = MissionPlayerHealth(levelIndex);
    o.controller.playerHealth = MissionPlayerHealth(levelIndex);
    o.controller.levelIndex = levelIndex;
    o.airDrop = levelIndex % 4 == 3;  // every fourth level drops a crate of guns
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
    s.hud = BuildHud(w, s.controller, weapons);
    s.controls = BuildControls(w, s.controller, weapons);
    s.dialogs = BuildDialogs(w, s.controller);
    s.ends = BuildEndScreens(w, o.ends, s.controller, s.hud, s.controls, weapons);
    if (o.levelSpawner) s.spawner = BuildSpawner(w, o.spawner, s.field, s.controller, s.hud, s.ends);
    if (o.airDrop && weapons) s.drop = BuildAirDrop(w, o.drop, *weapons);
    GameManager* gm = s.controller.gm;
    LayOutScreens(w, {s.hud.root, s.controls.root, s.dialogs.mission, s.dialogs.healthOffer, s.dialogs.countdown, s.ends.root,
                      gm ? gm->Blood.get() : nullptr, gm ? gm->grenadeIndicator.get() : nullptr});
    return s;
}

}  // namespace ft::content
