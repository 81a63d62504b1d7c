// Kit pieces for menu screens, shared by every front-end scene: a loading panel with its bar,
// a coin balance, a notice with an OK button, a tab bar, numbered buttons with a lock overlay,
// and rewarded-video buttons. They only create objects and set values.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "content/SceneKit.h"

namespace ft {
class InitialLoading;
namespace content {

// A hidden panel whose loading screen loads `scene` when shown, filling "LoadingBar" at `speed`
// points of 100 per second.
GameObject& LoadingPanel(World& w, const std::string& name, GameObject* parent, const std::string& scene, float speed,
                         bool shown = false);
// A hidden panel with a bar only (the level screen fills it from the load's own progress).
GameObject& ProgressPanel(World& w, const std::string& name, GameObject* parent, Image*& bar);
// The coin balance label, named "Coins".
Text& CoinsLabel(World& w, GameObject* parent);
// A hidden notice: a text and an "OK" button that closes it.
GameObject& Notice(World& w, const std::string& name, GameObject* parent, const std::string& text);
// Tab buttons in order, each with its caption (child 0) and its highlight image (child 1).
std::vector<GameObject*> TabBar(World& w, const std::string& name, GameObject* parent, const std::vector<std::string>& captions,
                                std::function<void(int)> onPress);
// A button showing `number`; children: 0 frame, 1 number text, 2 stars, 3 badge, 4 glow,
// 5 lock overlay (shown: locked and not interactable until the screen unlocks it).
GameObject& NumberedButton(World& w, const std::string& name, GameObject* parent, int number, std::function<void()> onClick);
// Places the children of `parent` as a grid from the top-left cell `first`, `columns` wide.
void PlaceGrid(GameObject& parent, Rect first, int columns, float gapX, float gapY, Vector2 anchor = {0.5f, 0.5f});
// A panel centred on the screen with its backdrop; its title on top, its buttons along the bottom.
void PlaceDialog(GameObject& panel, float width = 1000, float height = 480);

// The full-screen card shown while an advert plays (its seconds left, and a close button when
// it may be skipped), drawn over everything else on the screen.
GameObject& AdvertCardObject(World& w);

// A button offering a reward for watching a video (the ad service is asked for video `index`).
GameObject& RewardedVideoButtonObject(World& w, const std::string& name, GameObject* parent, const std::string& caption,
                                      int index);

}  // namespace content
}  // namespace ft
