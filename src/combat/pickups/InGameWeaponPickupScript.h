// InGameWeaponPickupScript: a pickup that offers one of two guns, drawn each time it appears.
// The drawn gun is the player's (with 10 to 29 rounds) from the moment the pickup shows; walking
// into it equips it.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class Collider;
class PlayerWeapons;

class InGameWeaponPickupScript : public Component {
    FT_COMPONENT(InGameWeaponPickupScript)
public:
    static inline Ref<InGameWeaponPickupScript> instance;

    int weaponID = 0;  // 0 or 1 while waiting; the equipped entry (18 or 11) once collected
    Ref<PlayerWeapons> PlayerWeaponsRef;
    std::vector<Ref<GameObject>> weaponModels;
    Ref<GameObject> pickupObject;

    static constexpr int kFirstGun = 11;  // drawn 1
    static constexpr int kSecondGun = 18;  // drawn 0

    void pick(const Ref<GameObject>& obj);
    void ForNextLevel();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void Collect();
};

}  // namespace ft
