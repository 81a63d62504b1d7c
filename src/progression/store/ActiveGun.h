// ActiveGun: the air drop's gun-choice panel. Each showing offers three of its six guns at
// random; the first gun taken is equipped, the drop closes and play resumes. A panel gives at
// most one gun.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class PlayerWeapons;

class ActiveGun : public Component {
    FT_COMPONENT(ActiveGun)
public:
    int weaponID = 0;
    Ref<GameObject> AirDrops;
    Ref<GameObject> gunn;
    Ref<PlayerWeapons> playerWeapons;
    int rewardgunID = 0;
    std::vector<Ref<GameObject>> rewardbutton;  // six; child 2 of each is its lock overlay

    void OnEnable() override;

    // --- bound to the panel's buttons (weapon index in the player's weapon list) ---------------
    void Gunmini();  // 15
    void Gunhmg();  // 13
    void Gunshot();  // 7
    void GunAK();  // 12
    void Gunm4();  // 4, the M4's own place in the weapon list
    void Gunhmg1();  // 14
    void Gunmini1();  // 16
    void OffSet();  // close without a gun

private:
    void Take(int index);
};

}  // namespace ft
