/*
 * Turns one 64-bit seed into a repeatable stream of numbers and points. Seed fills the four state
 * words, NextU64 advances them, and the other draws all come down to it, the sphere and circle
 * ones through the float Range. Since they share that state, an added, dropped or reordered draw
 * changes the results after it.
 */
#include "platform/engine/Random.h"

namespace ft {

namespace {
__extension__ typedef unsigned __int128 U128;
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix advances x on each pass, so even seed 0 gives a state that is not all zero, which
    // NextU64 could never leave.
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as INT_MIN to INT_MAX would overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for a game and branch-free.
    U128 m = static_cast<U128>(NextU64()) * span;
    // The high half is below span: for Range(2, 5), a draw of 2^63 gives 1, so 3.
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

Vector3 Random::insideUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        // Braces fix the draw order as x, y, z.
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
    return Vector3::zero();
}

Vector3 Random::onUnitSphere() {
    for (int i = 0; i < 64; ++i) {
        Vector3 v = insideUnitSphere();
        if (v.sqrMagnitude() > 1e-4f) return v.normalized();
    }
    return Vector3::up();
}

Vector2 Random::insideUnitCircle() {
    for (int i = 0; i < 64; ++i) {
        Vector2 v{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
    return {};
}

}  // namespace ft
