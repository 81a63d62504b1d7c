#include "content/MenuKit.h"

#include "platform/engine/World.h"
#include "progression/InitialLoading.h"
#include "services/AdsManager.h"

namespace ft::content {

GameObject& LoadingPanel(World& w, const std::string& name, GameObject* parent, const std::string& scene, float speed, bool shown) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "LoadingText", &panel, "Loading...");
    Image& bar = Picture(w, "LoadingBar", &panel, "loading_fill");
    bar.SetFillAmount(0);
    auto& loader = panel.AddComponent<InitialLoading>();
    loader.SceneNameToLoad = scene;
    loader.speed = speed;
    loader.loading_bar = &bar.gameObject();
    panel.SetActive(shown);
    return panel;
}

GameObject& ProgressPanel(World& w, const std::string& name, GameObject* parent, Image*& bar) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "LoadingText", &panel, "Loading...");
    bar = &Picture(w, "LoadingBar", &panel, "loading_fill");
    bar->SetFillAmount(0);
    return panel;
}

Text& CoinsLabel(World& w, GameObject* parent) {
    GameObject& box = w.CreateObject("CoinBalance", parent);
    Picture(w, "CoinIcon", &box, "coin");
    return Label(w, "Coins", &box, "0");
}

GameObject& Notice(World& w, const std::string& name, GameObject* parent, const std::string& text) {
    GameObject& panel = Panel(w, name, parent, false);
    Label(w, "Text", &panel, text);
    PushButton(w, "OK", &panel, "OK", [p = Ref<GameObject>(&panel)] { Hide(p); });
    return panel;
}

std::vector<GameObject*> TabBar(World& w, const std::string& name, GameObject* parent, const std::vector<std::string>& captions,
                                std::function<void(int)> onPress) {
    GameObject& bar = w.CreateObject(name, parent);
    std::vector<GameObject*> tabs;
    for (size_t i = 0; i < captions.size(); ++i) {
        Button& b = PushButton(w, "Tab" + std::to_string(i), &bar, captions[i], [onPress, i] { onPress(static_cast<int>(i)); });
        Picture(w, "Highlight", &b.gameObject(), "tab_highlight");
        tabs.push_back(&b.gameObject());
    }
    return tabs;
}

GameObject& NumberedButton(World& w, const std::string& name, GameObject* parent, int number, std::function<void()> onClick) {
    GameObject& o = w.CreateObject(name, parent);
    auto& b = o.AddComponent<Button>();
    b.interactable = false;
    if (onClick) b.AddListener(std::move(onClick));
    Picture(w, "Frame", &o, "level_frame");
    Label(w, "Number", &o, std::to_string(number));
    Picture(w, "Stars", &o, "level_stars");
    Picture(w, "Badge", &o, "level_badge");
    Picture(w, "Glow", &o, "level_glow");
    Picture(w, "Lock", &o, "lock");
    return o;
}

GameObject& RewardedVideoButtonObject(World& w, const std::string& name, GameObject* parent, const std::string& caption, int index) {
    Button& b = PushButton(w, name, parent, caption, [index] {
        if (AdsManager::Instance) AdsManager::Instance->ShowRewardedVideo(index);
    });
    b.gameObject().SetActive(false);
    return b.gameObject();
}

}  // namespace ft::content
