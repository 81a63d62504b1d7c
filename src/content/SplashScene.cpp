#include "content/FrontEndScenes.h"
#include "content/MenuKit.h"
#include "platform/engine/World.h"
#include "progression/levels/StartNextScene.h"
#include "services/ads/AdsManager.h"

namespace ft::content {

GameObject& SplashStep(World& w, GameObject* parent) {
    GameObject& splash = Panel(w, "Splash", parent);
    Label(w, "Title", &splash, "FIRETEAM");
    Label(w, "Tagline", &splash, "Squad up. Move out.");
    // The bar takes 5 s; the timed step hands over at 6 s should the bar be held up.
    GameObject& loading = LoadingPanel(w, "LoadingPanel", &splash, "MainMenu", 20.0f, true);
    Place(*splash.FindChild("Title"), {460, 600, 1000, 180}, {0.5f, 0.5f}, 150);
    Place(*splash.FindChild("Tagline"), {460, 520, 1000, 60}, {0.5f, 0.5f}, 40);
    Place(*loading.FindChild("LoadingText"), {560, 200, 800, 50}, {0.5f, 0}, 32);
    Place(*loading.FindChild("LoadingBar"), {560, 150, 800, 30}, {0.5f, 0});
    auto& next = splash.AddComponent<StartNextScene>();
    next.mNextScene = 1;
    next.mPlaySceneInSeconds = 6.0f;
    return splash;
}

void BuildSplash(World& w) {
    // The start-up scene creates the ad service; it lives for the whole run.
    w.CreateObject("AdsManager").AddComponent<AdsManager>();
    SplashStep(w, nullptr);
}

void BuildNextMode(World& w) {
    // Loaded by a win outside level-based play, which has no next level: the loading bar leads
    // on to the level screen, where the player picks what comes next.
    GameObject& root = Panel(w, "GamePlay", nullptr);
    Label(w, "Title", &root, "Choose your next mission");
    GameObject& loading = LoadingPanel(w, "LoadingPanel", &root, "LevelSelection", 50.0f, true);
    Place(*root.FindChild("Title"), {460, 600, 1000, 120}, {0.5f, 0.5f}, 80);
    Place(*loading.FindChild("LoadingText"), {560, 200, 800, 50}, {0.5f, 0}, 32);
    Place(*loading.FindChild("LoadingBar"), {560, 150, 800, 30}, {0.5f, 0});
}

}  // namespace ft::content
