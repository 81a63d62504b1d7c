// MultiDimensionalWeapons: one weapon's models and effect points as seen from outside the player.
#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace ft {

struct MultiDimensionalWeapons {
    Ref<GameObject> weaponObject;
    Ref<GameObject> weaponObject2;
    Ref<GameObject> weaponObjectBack;
    Ref<MeshRenderer> muzzleFlashRenderer;
    Ref<GameObject> muzzleSmokePos;
    Ref<GameObject> shellEjectPos;
};

}  // namespace ft
