// AimDownSights: holds the weapon in front of the view and lowers it during a switch; knows
// which gun is in hand and whether it is being reloaded.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class GunUnit;
class CamAndWeapAnims;

class AimDownSights : public Component {
    FT_COMPONENT(AimDownSights)
public:
    Ref<GameObject> gun;  // the gun's transform
    Ref<GameObject> gunObj;  // the gun's object
    Ref<GunUnit> GunUnitComponent;
    Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    bool reloading = false;
    float switchMove = 0.0f;  // vertical offset of the weapon during a switch (0 = in place)
    float switchSpeed = 6.0f;  // how fast the weapon follows the offset, units per second
    float currentSwitchOffset = 0.0f;

    void Update() override;
};

}  // namespace ft
