// The menu's daily-reward pieces: the daily-rewards package with its 30 days, the screen on
// top of it, and the 30-day calendar, each as a panel with its day cells.
#pragma once

namespace ft {
class World;
class GameObject;
class Text;
class DailyRewardsInterface;
class CustomDailyReward;
namespace content {

// The package object tagged "Daily_Rewards"; create it before the screen that looks for it.
GameObject& DailyRewardsPackage(World& w, GameObject* parent);
// The hidden daily-rewards screen ("DailyRewardsScreen"); `coins` is the balance it rewrites.
DailyRewardsInterface& DailyRewardsScreen(World& w, GameObject* parent, Text* coins);
// The calendar ("Calendar"), always running; its panel opens by itself on a rewarded day.
CustomDailyReward& RewardCalendar(World& w, GameObject* parent, Text* coins);

}  // namespace content
}  // namespace ft
