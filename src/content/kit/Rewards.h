// Kit part: the gift and reward screens. The timed gift button (menu or HUD) and the behaviour
// of the end screens' weapon and item reward panels.
#pragma once

namespace ft {
class World;
class GameObject;
class BonusReward;
namespace content {

// The timed gift button with its caption and gun picture, under `parent`.
BonusReward& GiftButton(World& w, GameObject* parent);
// The same gift in a level's HUD, where a claimed gun goes into the player's hands at once.
BonusReward& HudGiftButton(World& w, GameObject& hud);

// Makes the two reward panels grant their rewards when shown; `win` is the win dialog shown
// when the weapon has been granted before, `controls` the on-screen controls they hide.
void RewardPanels(World& w, GameObject& weaponScreen, GameObject& itemScreen, GameObject& win, GameObject* controls);

// The bonus gun's notice on the win screen: while it shows, the reward object grants the gun.
GameObject& BonusGunNotice(World& w, GameObject& win);

}  // namespace content
}  // namespace ft
