/*
 * Fills scene registries from a single list of names, build indices and builder functions.
 * RegisterScenes puts the list into a world's own registry, while IsScene looks in a private one
 * filled by the same function, so it can answer without a world.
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

namespace {
// Indices are written out and do not follow from the order of the calls, so moving a line changes
// nothing but renumbering one changes what a numeric lookup finds.
void AddScenes(SceneRegistry& scenes) {
    scenes.Add({kConsentScene, kConsentIndex, BuildConsent, 0.5f});
    scenes.Add({"MainMenu", 1, BuildMainMenu, 0.5f});
    scenes.Add({"LevelSelection", 2, BuildLevelSelection, 0.5f});
    scenes.Add({"GunSelection", 3, BuildGunSelection, 0.5f});
    scenes.Add({"GamePlayLevelBased", 4, BuildGamePlayLevelBased, 1.5f});
    scenes.Add({"GamePlayLevelBased1", 5, BuildGamePlayLevelBased1, 1.5f});
    scenes.Add({"GamePlayLevelBased2", 6, BuildGamePlayLevelBased2, 1.5f});
    scenes.Add({"TDM", 7, BuildTdm, 1.5f});
    scenes.Add({"GamePlayLevelBased3", 8, BuildGamePlayLevelBased3, 1.5f});
    scenes.Add({"GamePlayLevelBased4", 9, BuildGamePlayLevelBased4, 1.5f});
    scenes.Add({"GamePlayFree", 10, BuildGamePlayFree, 1.5f});
    scenes.Add({kSplashScene, kSplashIndex, BuildSplash, 0.5f});
    scenes.Add({kNextModeScene, kNextModeIndex, BuildNextMode, 0.5f});
    RegisterDemoScene(scenes);
}
}  // namespace

void RegisterScenes(World& world) { AddScenes(world.scenes()); }

bool IsScene(const std::string& nameOrIndex) {
    static const SceneRegistry scenes = [] {
        SceneRegistry r;
        AddScenes(r);
        return r;
    }();
    // Six digits at most keep std::stoi within int range, so it cannot throw. "007" is looked up
    // as index 7, while "-1" or a longer number is looked up as a name.
    const bool digits =
        !nameOrIndex.empty() && nameOrIndex.size() <= 6 && nameOrIndex.find_first_not_of("0123456789") == std::string::npos;
    return digits ? scenes.Find(std::stoi(nameOrIndex)) != nullptr : scenes.Find(nameOrIndex) != nullptr;
}

}  // namespace ft::content
