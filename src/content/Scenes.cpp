#include "content/Scenes.h"

#include "content/DemoScene.h"
#include "content/LevelBasedScene.h"
#include "content/SceneKit.h"
#include "content/SurvivalScene.h"
#include "content/TdmScene.h"
#include "platform/engine/World.h"

namespace ft::content {

void RegisterScenes(World& world) {
    // The menu is a placeholder until the front end is built: a title and nothing else.
    world.scenes().Add({"MainMenu", 1, [](World& w) { Label(w, "Title", &Panel(w, "Menu", nullptr), "FIRETEAM"); }, 0.5f});
    world.scenes().Add({"GamePlayLevelBased", 4, BuildGamePlayLevelBased, 1.5f});
    world.scenes().Add({"GamePlayLevelBased2", 6, BuildGamePlayLevelBased2, 1.5f});
    world.scenes().Add({"TDM", 7, BuildTdm, 1.5f});
    RegisterDemoScene(world);
}

}  // namespace ft::content
