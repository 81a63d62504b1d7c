// WeaponPick: a spot that holds one gun drawn from a list each time it appears. Stepping in
// reveals the framework's weapon pickup, which then hands the gun over.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Collider;
class WeaponPickup;

class WeaponPick : public Component {
    FT_COMPONENT(WeaponPick)
public:
    int weaponID = 0;  // the drawn index
    std::vector<int> weaponOrgGameID;  // the weapons on offer
    std::vector<Ref<GameObject>> weaponModels;
    Ref<WeaponPickup> wp;
    Ref<GameObject> pickupObject;
    Ref<GameObject> pickUP;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ft
