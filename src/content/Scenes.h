// Every scene the game can load, registered with their build indices.
#pragma once

#include <string>

namespace ft {
class World;
namespace content {

// Build indices: 0 consent, 1 "MainMenu", 2 "LevelSelection", 3 "GunSelection",
// 4 "GamePlayLevelBased", 5 .. 10 the other gameplay scenes ("GameSceneNo" uses the same numbers),
// 11 the splash step, which the consent screen leads to, 12 "GamePlay".
// Scenes not yet built are not registered: loading one logs an error and play goes on.
inline constexpr const char* kConsentScene = "Consent";  // the program's first scene
inline constexpr int kConsentIndex = 0;
inline constexpr const char* kSplashScene = "Splash";
inline constexpr int kSplashIndex = 11;
// Where the win screen's next-level button leads outside level-based play: there is no next
// level there, so the player is taken to the level screen to choose what to play next.
inline constexpr const char* kNextModeScene = "GamePlay";
inline constexpr int kNextModeIndex = 12;
void RegisterScenes(World& world);
// A scene of the build, by name or build index (in decimal), as a script's load line names it.
bool IsScene(const std::string& nameOrIndex);

}  // namespace content
}  // namespace ft
