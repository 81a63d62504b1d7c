// EnemySpawningPointDetector: collects the objects on the spawn-point layer around it.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/framework/Layers.h"

namespace ft {

class EnemySpawningPointDetector : public Component {
    FT_COMPONENT(EnemySpawningPointDetector)
public:
    static constexpr int kSpawnPointLayer = layers::kSpawnPoint;

    float radius = 50.0f;
    std::vector<Ref<GameObject>> surroundingEnemies;

    void Start() override;
    const std::vector<Ref<GameObject>>& GetEnemiesSpawningPoints();
};

}  // namespace ft
