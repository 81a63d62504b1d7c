// EffectPool: named pools of reusable objects (explosive projectiles, decals, effects). A pool
// is addressed by its registry index (0 means "not pooled", so the first real pool is 1) or its
// name; Take shows a free object, Return hides it and keeps it for the next Take.
//
// Spent objects that must outlive what they were stuck on (bullet holes) are parked under the
// pool's own transform.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace ft {

class EffectPool : public Component {
    FT_COMPONENT(EffectPool)
public:
    struct Pool {
        std::string name;
        Ref<GameObject> prefab;  // template copied when the pool runs dry
        std::vector<Ref<GameObject>> objects;  // every object the pool owns
    };

    static inline Ref<EffectPool> instance;
    // Entry 0 is unused: index 0 means "not pooled" to the objects that carry one.
    std::vector<Pool> pools{Pool{}};

    // Adds a pool; returns its registry index.
    int AddPool(const std::string& name, GameObject* prefab, int prewarm = 0);
    int IndexOf(const std::string& name) const;  // -1 when there is none
    // A free (hidden) object of the pool moved to the given place and shown; null on a bad index.
    GameObject* Take(int index, Vector3 position, Quaternion rotation);
    // Hides the object and keeps it for reuse; false (with a log line) on a bad index.
    bool Return(int index, GameObject& object);
    int FreeCount(int index) const;

    void Awake() override;
};

}  // namespace ft
