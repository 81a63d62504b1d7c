// AutoShoot: the player's auto-fire aid. While the player has it switched on, every frame it
// looks along its own forward ray (it sits on the main camera, so that is the crosshair) and,
// when the ray rests on a living enemy's body, pulls the trigger of the weapon in hand. The gun's
// own fire rate, clip and state still decide whether a round leaves.
#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ui.h"

namespace ft {

class GunUnit;
class NpcHealth;
class PlayerWeapons;

class AutoShoot : public Component {
    FT_COMPONENT(AutoShoot)
public:
    float range = 0.0f;  // kept for the scene; the aim ray is unlimited
    Ref<GunUnit> gunUnit;
    Ref<PlayerWeapons> playerWeapons;
    Ref<NpcHealth> myNpcHealth;  // under the aim, refreshed every frame while it is switched on
    std::vector<Ref<GameObject>> fireButtons;
    std::vector<Sprite> autoFireSprites;
    Ref<GameObject> autoFireSprite;  // the toggle
    // Which layers the aim ray sees. The camera sits inside the player's own capsule, so the
    // scene leaves the player's layers out. Triggers (pickups, spawn points) are not seen, as
    // the guns do not see them.
    int aimMask = Physics::DefaultRaycastLayers;

    static inline Ref<AutoShoot> instance;

    // Bound to the auto-shoot toggle: "AutoShoot" 0 <-> 1; any other value is left alone.
    void OnAutoFire();
    // The toggle's rule on its own, shared with the button's component.
    static void ToggleSaved(ProfileStore& profile);

    void Awake() override;
    void Update() override;

private:
    bool ShouldFire(const RaycastHit& hit);
};

}  // namespace ft
