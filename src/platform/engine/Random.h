// Random: the one seeded generator of a world. Same seed, same sequence, on every machine:
// the generator (xoshiro256**) and the range mappings are our own, not the library's.
// Range conventions follow the engine: integer ranges exclude the top, float ranges include it.
#pragma once
#include <cstdint>

#include "platform/engine/Math.h"

namespace ft {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint64_t NextU64();
    float value();  // [0, 1], both ends included
    int Range(int minInclusive, int maxExclusive);  // max <= min gives min
    float Range(float minInclusive, float maxInclusive);
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    Vector2 insideUnitCircle();

private:
    uint64_t s_[4]{};
    uint64_t seed_ = 1;
};

}  // namespace ft
