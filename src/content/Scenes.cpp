/*
 * Fills the world's scene list with a name, a build index, a builder function and a number for
 * each scene. The builders are handed over, not called. The number is 1.5 for indices 4 to 10 and
 * 0.5 for the other entries listed here.
 */
#include "content/Scenes.h"

#include "content/DemoScene.h"
#include "content/FreeModeScene.h"
#include "content/FrontEndScenes.h"
#include "content/LevelBasedScene.h"
#include "content/SurvivalScene.h"
#include "content/TdmScene.h"
#include "platform/engine/World.h"

namespace ft::content {

void RegisterScenes(World& world) {
    world.scenes().Add({kConsentScene, kConsentIndex, BuildConsent, 0.5f});
    world.scenes().Add({"MainMenu", 1, BuildMainMenu, 0.5f});
    world.scenes().Add({"LevelSelection", 2, BuildLevelSelection, 0.5f});
    world.scenes().Add({"GunSelection", 3, BuildGunSelection, 0.5f});
    world.scenes().Add({"GamePlayLevelBased", 4, BuildGamePlayLevelBased, 1.5f});
    world.scenes().Add({"GamePlayLevelBased1", 5, BuildGamePlayLevelBased1, 1.5f});
    world.scenes().Add({"GamePlayLevelBased2", 6, BuildGamePlayLevelBased2, 1.5f});
    // TDM holds index 7, so the level-based scenes are not consecutive: GamePlayLevelBased2 is 6
    // and GamePlayLevelBased3 is 8.
    world.scenes().Add({"TDM", 7, BuildTdm, 1.5f});
    world.scenes().Add({"GamePlayLevelBased3", 8, BuildGamePlayLevelBased3, 1.5f});
    world.scenes().Add({"GamePlayLevelBased4", 9, BuildGamePlayLevelBased4, 1.5f});
    world.scenes().Add({"GamePlayFree", 10, BuildGamePlayFree, 1.5f});
    world.scenes().Add({kSplashScene, kSplashIndex, BuildSplash, 0.5f});
    world.scenes().Add({kNextModeScene, kNextModeIndex, BuildNextMode, 0.5f});
    RegisterDemoScene(world);
}

}  // namespace ft::content
