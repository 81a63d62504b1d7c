// The menu's player pieces: the profile panel (name, avatar choice, statistics), the player
// badge that shows the chosen avatar and name, and the soldier model dressed as the avatar.
#pragma once

namespace ft {
class World;
class GameObject;
namespace content {

// The avatars the player can choose from.
inline constexpr int kAvatarCount = 6;

// The panel "ProfilePanel", shown or hidden as `shown`; `badge` is the picture and name it updates.
GameObject& ProfilePanel(World& w, GameObject* parent, GameObject& badge, bool shown);
// "PlayerBadge": the chosen avatar's picture ("Picture") and the name ("Name").
GameObject& PlayerBadge(World& w, GameObject* parent);
// "SoldierModel": one child per avatar, and the stand it poses on as the last child.
GameObject& SoldierModel(World& w, GameObject* parent);

}  // namespace content
}  // namespace ft
