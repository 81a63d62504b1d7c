// MissionCompleteHandlerScript: the mission-complete screen. Advances the map's unlock index,
// grants map 0's milestone gun, announces the new powers, and counts the reward label up.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Ui.h"

namespace ft {

class MissionCompleteHandlerScript : public Component {
    FT_COMPONENT(MissionCompleteHandlerScript)
public:
    int envID = 0;
    std::vector<int> rewardedLevelCount;
    std::vector<int> rewardType;
    Ref<GameObject> RewardedScreen;
    std::vector<Sprite> icons;
    Ref<Image> iconImage;
    Ref<Text> rewardeditemText;
    Ref<GameObject> swordPower;
    Ref<GameObject> arrowPower;
    int Coins = 0;
    int counter = 0;

    void OnEnable() override;
    // Steps 2 and the milestone gun of the completion: the saved unlocks, once per screen. The
    // end screens call it when the win is decided; enabling the screen runs it if they did not.
    void SaveUnlock();
    void GiveReward();
    Routine StartCounting(int amount);

    // The map's unlock key ("Env_1" ...) and its last level; false for an unknown map.
    static bool UnlockKeyOf(int env, std::string& key, int& cap);

private:
    void ApplyUnlock();
    bool savedAhead_ = false;  // SaveUnlock ran for the enabling to come
    bool newestWin_ = false;  // the level won was the map's newest unlocked one
};

}  // namespace ft
