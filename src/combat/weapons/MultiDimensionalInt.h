// MultiDimensionalInt: one wave of enemies: how many of each type, their loads and delays.
#pragma once
#include <vector>

#include "platform/engine/GameObject.h"

namespace ft {

struct MultiDimensionalInt {
    std::vector<int> NpcCounts;
    std::vector<int> NpcLoads;
    std::vector<float> NpcDelay;
    std::vector<Ref<GameObject>> NpcTypes;
};

}  // namespace ft
