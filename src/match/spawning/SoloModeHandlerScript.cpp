#include "match/spawning/SoloModeHandlerScript.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "match/spawning/EnemySpawningPointDetector.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/framework/NpcHealth.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft {

namespace {
// A random element of a template list, or null (logged) when the scene gave none.
GameObject* PickTemplate(std::vector<Ref<GameObject>>& list, Random& random, LogSink& log, const char* what) {
    if (list.empty()) {
        log.LogError(std::string("SoloModeHandlerScript: no ") + what + " templates in the scene; enemy not spawned");
        return nullptr;
    }
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))].get();
}
}  // namespace

int SoloModeHandlerScript::RosterSize(int level) {
    if (StoryMode) {
        int size = static_cast<int>(std::floor((level + 1) * 1.5 + 4));
        // Late levels get a fresh, large roster each time they start.
        return size > 30 ? random().Range(30, 40) : size;
    }
    if (SurvivalMode) return level * 10 + 39;
    if (FreeMode) return level * 10 + 55010;
    LogWarning("SoloModeHandlerScript: the scene is neither story, survival nor free mode; roster left at " +
               std::to_string(enemiesInSelectedLevel));
    return enemiesInSelectedLevel;
}

void SoloModeHandlerScript::OnEnable() {
    GM = world().FindObjectOfType<GameManager>();
    selectedLevelCount = profile().GetInt(keys::SelectedLevelID);
    const int L = selectedLevelCount;
    Log("(selectedLevelCount+1) " + std::to_string(L + 1));

    SetText(LevelCounter, "Level " + std::to_string(L + 1));

    enemiesInSelectedLevel = RosterSize(L);
    if (!StoryMode && !SurvivalMode && FreeMode) {
        if (LevelCounter && LevelCounter->gameObject().parent()) LevelCounter->gameObject().parent()->SetActive(false);
        if (enemyCounter && enemyCounter->gameObject().parent()) enemyCounter->gameObject().parent()->SetActive(false);
    }

    onHoldEnemies = enemiesInSelectedLevel;
    SpawnPlayerOnRandomPlayer();
    if (GM) {
        GM->totalInLevelEnemy = enemiesInSelectedLevel;
        // Enemies not yet killed, spawned or not: right from the start, not from the first kill.
        GM->AliveEnemies = enemiesInSelectedLevel - GM->totalKilledEnemies;
        // The controller woke with this spawner hidden: a death before the first kill still
        // places the player among the whole roster.
        GM->ShowPlacing();
    }

    Invoke("SpawnEnemy", (L == 2 || L == 5) ? 16.0f : 8.0f, [this] { SpawnEnemy(); });

    if (SurvivalMode)
        SetText(enemyCounter, enemiesInSelectedLevel + 1);  // the enemies and the player
    else
        SetText(enemyCounter, "0/" + std::to_string(enemiesInSelectedLevel));
    SetText(winKilled, enemiesInSelectedLevel);
    SetText(thirdmodeText, enemiesInSelectedLevel * 200);

    Log("Before");
    // The HUD promises the level bonus the win screen pays (L x 200 + 1000), not 200 more.
    if (!SurvivalMode && GM) SetText(GM->rewardTextLevel, L * 200 + 1000);
}

void SoloModeHandlerScript::Start() {
    // A spawner left over from an unloaded scene reads null, so the new one takes over.
    if (!instance) instance = this;
    // Storage for the first wave while the level loads (a fight never waits on the heap):
    // as many of each kind as can be alive at once, and each kind's body left when it dies.
    auto ready = [this](const Ref<GameObject>& t) {
        if (!t) return;
        world().KeepCopiesReady(*t, kMostAlive);
        if (auto* health = t->GetComponentInChildren<NpcHealth>(true); health && health->deadReplacement)
            world().KeepCopiesReady(*health->deadReplacement, 1);
    };
    for (const auto& t : enemies) ready(t);
    ready(SwatEnemy);
    for (const auto& t : DeathSparrow) ready(t);
    if (SSpawnHolder) {
        far_.reserve(SSpawnHolder->children().size());
        fresh_.reserve(SSpawnHolder->children().size());
    }
    wavePoints_.reserve(static_cast<size_t>(std::max(maxEnemiesToBeSpawn, 0)));
    if (GM) GM->CurrentEnemies.reserve(GM->CurrentEnemies.size() + static_cast<size_t>(std::max(onHoldEnemies, 0)));
}

void SoloModeHandlerScript::SpawnPlayerOnRandomPlayer() {
    if (!PSpawnHolder || PSpawnHolder->children().empty()) {
        LogWarning("SoloModeHandlerScript: no player spawn points; the player stays where the scene put it");
        return;
    }
    GameObject* player = GM ? GM->activePlayer.get() : nullptr;
    if (!player) {
        LogWarning("SoloModeHandlerScript: no player to place");
        return;
    }
    const auto& points = PSpawnHolder->children();
    CurrentSpawnPoint = random().Range(0, static_cast<int>(points.size()));
    GameObject* point = points[static_cast<size_t>(CurrentSpawnPoint)];
    player->transform().SetPosition(point->transform().position());
    player->transform().SetRotation(point->transform().rotation());
    Log("Player pos Reseted!");
}

void SoloModeHandlerScript::UpdateEnemySpawnPoints() {
    if (enemySpawner) EnemiesSpawnPoints = enemySpawner->GetEnemiesSpawningPoints();
}

void SoloModeHandlerScript::SpawnEnemy() {
    if (allEnemiesSpawned) return;
    UpdateEnemySpawnPoints();
    wavePoints_.clear();
    squads_.StartNew();

    const int apo = profile().GetInt(keys::ApoStart);
    const int level = profile().GetInt(keys::SelectedLevelID);
    for (int i = 0; i < maxEnemiesToBeSpawn; ++i) {
        if (onHoldEnemies == 0) {
            Log("Enemies Being All Spawned!");
            allEnemiesSpawned = true;
            break;
        }
        --onHoldEnemies;
        float delay;
        if (apo == 1)
            delay = 80.0f;  // the new-environment cut scene is still playing
        else if (apo != 0 || level % 2 != 0 || SurvivalMode)
            delay = enemySpawnTime;
        else
            delay = enemySpawnTimeHelicopter;  // even story levels fly the first wave in
        Invoke("InstantiateEnemy", delay, [this] { InstantiateEnemy(); });
    }
}

void SoloModeHandlerScript::InstantiateEnemy() {
    if (aliveEnemies >= kMostAlive) {
        Log("InstantiateEnemy: " + std::to_string(aliveEnemies) + " enemies alive; this roster entry is dropped");
        return;
    }
    Ref<GameObject> point = GetRandomSpawnPoint();
    GameObject* tmpl = ChooseEnemyTemplate();
    if (!point || !tmpl) return;  // logged by the steps above

    GameObject& copy = world().Instantiate(*tmpl, point->transform().position(), point->transform().rotation());
    enemy = &copy;
    squads_.Assign(copy);
    wavePoints_.push_back(point);
    if (GM) GM->CurrentEnemies.push_back(enemy);
    ++aliveEnemies;

    if (profile().GetInt(keys::ApoStart) == 0 && profile().GetInt(keys::SelectedLevelID) % 2 == 0 && !SurvivalMode)
        enemySpawnTimeHelicopter = enemySpawnTime;
}

GameObject* SoloModeHandlerScript::ChooseEnemyTemplate() {
    const int env = GM ? GM->selectedEnv : 100;
    const int L = selectedLevelCount;
    if (env == 0 && L >= 14 && L <= 28) {
        if (!SwatEnemy) LogError("SoloModeHandlerScript: no SWAT template in the scene; enemy not spawned");
        return SwatEnemy.get();
    }
    if (env == 0 && L >= 29) return PickTemplate(DeathSparrow, random(), log(), "DeathSparrow");
    return PickTemplate(enemies, random(), log(), "enemy");
}

Ref<GameObject> SoloModeHandlerScript::GetRandomSpawnPoint() {
    if (!SSpawnHolder || SSpawnHolder->children().empty()) {
        LogError("SoloModeHandlerScript: no enemy spawn points in the scene; enemy not spawned");
        return {};
    }
    const auto& points = SSpawnHolder->children();
    GameObject* player = GM ? GM->activePlayer.get() : nullptr;
    const Vector3 at = player ? player->transform().position() : Vector3{};
    // A uniform draw among the points far enough from the player, preferring those this wave
    // has not taken (one draw: never a loop that may not end).
    std::vector<GameObject*>& far = far_;
    std::vector<GameObject*>& fresh = fresh_;
    far.clear();
    fresh.clear();
    for (GameObject* p : points) {
        if (player && Vector3::Distance(p->transform().position(), at) <= static_cast<float>(distanceThreshold)) continue;
        far.push_back(p);
        bool taken = false;
        for (const auto& w : wavePoints_) taken = taken || w.get() == p;
        if (!taken) fresh.push_back(p);
    }
    const std::vector<GameObject*>& pool = fresh.empty() ? far : fresh;
    if (!pool.empty()) return pool[static_cast<size_t>(random().Range(0, static_cast<int>(pool.size())))];

    // Every point is near the player: use the farthest.
    GameObject* farthest = points.front();
    float best = -1.0f;
    for (GameObject* p : points) {
        float d = Vector3::Distance(p->transform().position(), at);
        if (d > best) {
            best = d;
            farthest = p;
        }
    }
    LogWarning("SoloModeHandlerScript: no spawn point farther than " + std::to_string(distanceThreshold) +
               " from the player; using the farthest (\"" + farthest->name + "\", " + std::to_string(best) + " away)");
    return farthest;
}

}  // namespace ft
