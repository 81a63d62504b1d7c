// The game's collision layers and the ray masks built from them. Every layer number and mask
// lives here so that scenes, rays and hit tests agree on them.
#pragma once

namespace ft::layers {

inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kPlayer = 11;  // the player's body
inline constexpr int kSoldier = 13;  // soldiers and their hit locations
inline constexpr int kPlayerParts = 20;  // the player's own weapon and arm colliders
inline constexpr int kSpawnPoint = 22;  // enemy spawn-point triggers

constexpr int Bit(int layer) { return 1 << layer; }

// Rays from the player (aim, shots, ground probe) never stop on the player's own colliders.
inline constexpr int kPlayerRayMask = ~(Bit(kIgnoreRaycast) | Bit(kPlayer) | Bit(kPlayerParts));
// Everything a ray may hit unless a caller says otherwise.
inline constexpr int kDefaultRayMask = ~Bit(kIgnoreRaycast);

}  // namespace ft::layers
