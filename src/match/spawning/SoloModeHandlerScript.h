// SoloModeHandlerScript: the spawner of a level-based scene. Sizes the level's roster, places
// the player, and feeds enemies in small waves at spawn points away from the player.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Ui.h"
#include "platform/framework/NpcBrain.h"

namespace ft {

class GameManager;
class EnemySpawningPointDetector;

class SoloModeHandlerScript : public Component {
    FT_COMPONENT(SoloModeHandlerScript)
public:
    int selectedLevelCount = 0;
    int enemiesInSelectedLevel = 0;
    static inline Ref<SoloModeHandlerScript> instance;
    Ref<GameObject> PSpawnHolder;
    Ref<GameObject> SSpawnHolder;
    int maxEnemiesToBeSpawn = 2;
    int aliveEnemies = 0;
    int killedEnemies = 0;
    int onHoldEnemies = 0;
    std::vector<Ref<GameObject>> EnemiesSpawnPoints;
    bool allEnemiesSpawned = false;
    Ref<GameManager> GM;
    std::vector<Ref<GameObject>> enemies;  // templates
    Ref<GameObject> SwatEnemy;  // template
    std::vector<Ref<GameObject>> DeathSparrow;  // templates
    Ref<EnemySpawningPointDetector> enemySpawner;
    Ref<Text> LevelCounter;
    Ref<Text> enemyCounter;
    Ref<Text> winKilled;
    Ref<Text> thirdmodeText;
    Ref<GameObject> enemy;
    bool StoryMode = false;
    bool SurvivalMode = false;
    bool FreeMode = false;
    float enemySpawnTime = 2.0f;
    float enemySpawnTimeHelicopter = 18.0f;
    int distanceThreshold = 10;
    // Scene values kept for the scene's own use.
    Ref<GameObject> levelOneCutScene;
    Ref<GameObject> Char;
    bool IsParachute = false;
    int CurrentSpawnPoint = 0;

    void OnEnable() override;
    void Start() override;

    void SpawnEnemy();  // orders the next wave
    void InstantiateEnemy();  // one enemy of a wave
    void SpawnPlayerOnRandomPlayer();
    void UpdateEnemySpawnPoints();
    Ref<GameObject> GetRandomSpawnPoint();

    // The roster size of a level by kind of scene (story draws from random for late levels).
    int RosterSize(int level);
    // The template the level's table picks (null when the table's list is empty).
    GameObject* ChooseEnemyTemplate();

private:
    static constexpr int kMostAlive = 3;  // a roster entry due while this many live is dropped
    std::vector<GameObject*> far_, fresh_;  // GetRandomSpawnPoint's lists, kept between calls
    // The points this wave's enemies took: the next enemy of the wave draws another while one
    // is free, so a wave does not arrive stacked in one body.
    std::vector<Ref<GameObject>> wavePoints_;
    // A wave fights as one squad: its soldiers arrive together.
    SquadForming squads_{8, 1000.0f};
};

}  // namespace ft
