#include "content/TdmScene.h"

#include "content/MenuKit.h"
#include "content/SceneKit.h"
#include "content/kit/Deathmatch.h"
#include "content/kit/MissionScene.h"
#include "match/GameManager.h"
#include "platform/engine/World.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/store/ProfileStore.h"
#include "presentation/hud/UIManager.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::content {

void BuildTdm(World& w) {
    const int difficulty = w.profile().GetInt(keys::DifficulltyLevel);

    // The yard without the level spawner's points: the squads bring their own.
    BattlefieldOptions yard = WarZoneYard();
    yard.enemySpawns.clear();
    Battlefield field = BuildBattlefield(w, yard);
    PlayerRigOptions rig;
    rig.health = 2500.0f;  // the controller sets the difficulty's health when it is enabled
    PlayerRig player = BuildPlayerRig(w, rig);
    WeaponRig weapons = BuildWeaponRig(w, player, {});
    ControllerOptions co;
    co.levelBased = false;
    co.fort = false;
    co.tdm = true;
    co.selectedEnv = 100;
    co.playerHealth = rig.health;
    co.levels.clear();
    Controller controller = BuildController(w, co, player, &weapons);
    // No mission clock, roster or level bonus in a team deathmatch; the opening shows the HUD and
    // the controls when it ends.
    Hud hudKit = BuildHud(w, {.missionCounters = false, .shown = false}, controller, &weapons);
    Controls controlsKit = BuildControls(w, {.shown = false}, controller, &weapons);
    EndScreens endsKit = BuildEndScreens(w, {}, controller, hudKit, controlsKit, &weapons);

    GameManager& gm = *controller.gm;
    UIManager& ui = *endsKit.ui;
    PlayerBody& body = *player.body;
    GameObject* hud = hudKit.root;
    GameObject* controls = controlsKit.root;

    const TdmSquads squads = BuildTdmSquads(w, gm, difficulty);
    // The player comes back at the home end of the yard, behind the allies' line.
    for (GameObject* point : field.playerSpawns->children()) gm.playerSpawnPointsTDM.emplace_back(point);
    BuildTdmRespawn(w, gm, body, hud, *controller.root);
    BuildTdmOpening(w, gm);
    BuildTdmPoints(w, gm, hud, ui);
    // The battle leaves the screen while a team dances: no more reinforcements, no player to
    // shoot at (the soldiers' bodies are already hidden by the decision).
    BuildTdmEnd(w, gm, ui, {hud, controls, &squads.enemies->gameObject(), &squads.allies->gameObject(), &body.gameObject()});
    AdvertCardObject(w);
}

}  // namespace ft::content
