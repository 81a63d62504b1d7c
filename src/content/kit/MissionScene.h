// The kit parts assembled into a level-based gameplay scene, in their build order. Scenes and
// test fixtures start from a preset (`StoryMission`) and override what differs.
#pragma once
#include "content/kit/AimAids.h"
#include "content/kit/AirDrop.h"
#include "content/kit/Animals.h"
#include "content/kit/Battlefield.h"
#include "content/kit/Controller.h"
#include "content/kit/Dialogs.h"
#include "content/kit/EndScreens.h"
#include "content/kit/Hud.h"
#include "content/kit/Pickups.h"
#include "content/kit/PlayerRig.h"
#include "content/kit/Sequences.h"
#include "content/kit/Spawner.h"
#include "content/kit/WeaponRig.h"

namespace ft {
class World;
namespace content {

struct MissionSceneOptions {
    int map = 0;  // "CurrentMap" of the level played (with the controller's level index)
    BattlefieldOptions field = WarZoneYard();
    PlayerRigOptions player;
    bool weaponRig = true;
    WeaponRigOptions weapons;
    ControllerOptions controller;
    HudOptions hud;
    ControlsOptions controls;
    // Survival: the briefing is held back and the controller shows it a few seconds in.
    bool briefingLater = false;
    EndScreenOptions ends;
    bool levelSpawner = true;  // off for modes without the level spawner (team deathmatch)
    SpawnerOptions spawner;
    bool airDrop = false;  // a crate of guns on the field (needs the weapon rig)
    AirDropOptions drop;
    AimAidsOptions aids{.autoShoot = true, .finalShot = false};  // the final shot: story levels
    bool pickups = false;  // placed for map 0's yard (needs the weapon rig for the guns)
    PickupsOptions pickupSet;
    AnimalsOptions animals;  // none unless the map has them
};

struct MissionScene {
    Battlefield field;
    PlayerRig player;
    WeaponRig weapons;  // empty without a weapon rig
    Controller controller;
    Hud hud;
    Controls controls;
    Dialogs dialogs;
    EndScreens ends;
    Spawner spawner;  // empty without the level spawner
    AirDrop drop;  // empty without an air drop
    Sequences sequences;
    AimAids aids;  // empty without a weapon rig
    Pickups pickups;
    std::vector<MyAnimalController*> animals;
};

// A story level of map 0, 1 or 3 at `levelIndex` (0-based), as the level table has it: the
// map's battlefield and flags, the level's roster kinds, crates and reward screens. A level
// outside the table plays with the nearest row's clock. Each gets its level's pickups and its
// map's animals.
MissionSceneOptions StoryMission(int map, int levelIndex);
// Map 0, story mode.
inline MissionSceneOptions StoryMission(int levelIndex) { return StoryMission(0, levelIndex); }

// Creates the scene's objects; call it inside a scene build (or `World::Build`).
MissionScene BuildMissionScene(World& w, const MissionSceneOptions& o);

}  // namespace content
}  // namespace ft
