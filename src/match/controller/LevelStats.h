// LevelStats: the per-level data of a level-based scene (time limit, intro scenes, briefing).
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace ft {

class LevelStats : public Component {
    FT_COMPONENT(LevelStats)
public:
    float time = 0.0f;
    int pointsToWin = 0;
    std::vector<Ref<GameObject>> animScene;
    std::vector<float> scenesTime;
    std::vector<Ref<GameObject>> objectives;
    std::vector<Ref<GameObject>> spawnPoints;
    std::string missionText;
};

}  // namespace ft
