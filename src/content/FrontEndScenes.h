// The front end's scenes: the consent screen, the splash step, "MainMenu", "LevelSelection" and "GunSelection".
#pragma once

namespace ft {
class World;
class GameObject;
namespace content {

void BuildConsent(World& world);
void BuildSplash(World& world);
void BuildMainMenu(World& world);
void BuildLevelSelection(World& world);
void BuildGunSelection(World& world);
void BuildNextMode(World& world);  // "GamePlay": a loading screen on to "LevelSelection"

// The splash step on its own panel: a loading bar into "MainMenu" and the timed hand-over to
// build index 1, for any start-up scene to carry.
GameObject& SplashStep(World& world, GameObject* parent);

}  // namespace content
}  // namespace ft
