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
    void GiveReward();
    Routine StartCounting(int amount);

    // The map's unlock key ("Env_1" ...) and its last level; false for an unknown map.
    static bool UnlockKeyOf(int env, std::string& key, int& cap);
};

}  // namespace ft
