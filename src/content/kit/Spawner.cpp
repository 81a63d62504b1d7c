/*
 * Builds the hidden object that spawns a match's soldiers and connects it to the field, the HUD,
 * the end screens and the controller. Soldier templates are built first and handed to the spawner
 * as references, while the returned struct keeps plain pointers to the same objects. The other kit
 * parts must already exist, because their pointers are copied here once.
 */
#include "content/kit/Spawner.h"

#include "content/SceneKit.h"
#include "content/kit/Battlefield.h"
#include "content/kit/Controller.h"
#include "content/kit/EndScreens.h"
#include "content/kit/Hud.h"
#include "match/GameManager.h"
#include "match/spawning/EnemySpawningPointDetector.h"
#include "match/spawning/SoloModeHandlerScript.h"
#include "platform/engine/World.h"
#include "progression/profile/RankLevel.h"

namespace ft::content {

Spawner BuildSpawner(World& w, const SpawnerOptions& o, const Battlefield& field, Controller& c, Hud& hud, EndScreens& ends) {
    GameManager& gm = *c.gm;
    Spawner s;
    GameObject& solo = w.CreateObject("SoloMode");
    s.root = &solo;
    solo.SetActive(false);  // the controller shows it when the match starts
    // The object is already inactive here, so the fields below are filled in before the match can
    // show it.
    auto& spawner = solo.AddComponent<SoloModeHandlerScript>();
    s.spawner = &spawner;
    spawner.StoryMode = o.story;
    spawner.SurvivalMode = o.survival;
    spawner.FreeMode = o.freeMode;
    spawner.PSpawnHolder = field.playerSpawns;
    spawner.SSpawnHolder = field.enemySpawns;
    for (const SoldierSpec& k : o.enemies) {
        s.enemies.push_back(&BuildSoldierTemplate(w, k));
        spawner.enemies.emplace_back(s.enemies.back());
    }
    s.swat = &BuildSoldierTemplate(w, o.swat);
    spawner.SwatEnemy = s.swat;
    for (const SoldierSpec& k : o.sparrows) {
        s.sparrows.push_back(&BuildSoldierTemplate(w, k));
        spawner.DeathSparrow.emplace_back(s.sparrows.back());
    }
    GameObject& detector = Marker(w, "SpawnPointDetector", o.detectorAt);
    auto& det = detector.AddComponent<EnemySpawningPointDetector>();
    s.detector = &det;
    det.radius = o.detectorRadius;
    spawner.enemySpawner = &det;
    spawner.LevelCounter = &Place(Label(w, "LevelNumber", hud.root, "Level 1"), {40, 958, 240, 44}, kTopLeft, 30);
    // Shares the controller's own text, so that must be set before this call.
    spawner.enemyCounter = gm.enemiesCounter;
    if (ends.win) {
        Place(Caption(w, "WinKilledCaption", ends.win, "Enemies killed"), {560, 720, 440, 60}, kCentre, 36);
        // Starts at 1000, exactly where the caption ends (560 + 440).
        spawner.winKilled = &Place(Label(w, "WinKilled", ends.win, "0"), {1000, 720, 400, 60}, kCentre, 40, kGold);
    }
    // The link back: through it the controller reaches the object hidden above.
    gm.soloMode = &solo;
    if (ends.rank) ends.rank->Spawner = &spawner;
    return s;
}

}  // namespace ft::content
