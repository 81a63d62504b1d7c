/*
 * Keeps reusable objects in indexed pools, where an object counts as free when its own active flag
 * is off. AddPool can fill a pool ahead of time, Take reuses a free object or copies the template,
 * and Return hides the object again. Hiding an object by other means frees it just the same. The
 * first instance to wake becomes the shared one.
 */
#include "platform/framework/EffectPool.h"

#include "platform/engine/Bounds.h"

namespace ft {

void EffectPool::Awake() {
    if (!instance) instance = this;
}

int EffectPool::AddPool(const std::string& name, GameObject* prefab, int prewarm) {
    Pool pool;
    pool.name = name;
    pool.prefab = prefab;
    pools.push_back(std::move(pool));
    int index = static_cast<int>(pools.size()) - 1;
    // Without a template nothing is made ahead; such a pool can only hand out objects given to it
    // through Return.
    for (int i = 0; prefab && i < prewarm; ++i) {
        GameObject& o = Instantiate(*prefab, &gameObject());
        o.SetActive(false);
        pools[static_cast<size_t>(index)].objects.push_back(&o);
    }
    return index;
}

int EffectPool::IndexOf(const std::string& name) const {
    // The search skips the placeholder at 0. If names repeat, the lowest index wins.
    for (size_t i = 1; i < pools.size(); ++i)
        if (pools[i].name == name) return static_cast<int>(i);
    return -1;
}

GameObject* EffectPool::Take(int index, Vector3 position, Quaternion rotation) {
    Pool* pool = index == 0 ? nullptr : TryAt(pools, index, log(), "EffectPool::Take pool");
    if (!pool) return nullptr;
    GameObject* obj = nullptr;
    for (auto& r : pool->objects)
        if (r && !r->activeSelf()) {
            obj = r.get();
            break;
        }
    if (!obj) {
        if (!pool->prefab) {
            LogWarning("EffectPool: pool '" + pool->name + "' is empty and has no template to copy");
            return nullptr;
        }
        obj = &Instantiate(*pool->prefab, &gameObject());
        obj->SetActive(false);
        pool->objects.push_back(obj);
    }
    // Placed while still hidden, so whatever runs on activation sees the final position.
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    obj->SetActive(true);
    return obj;
}

bool EffectPool::Return(int index, GameObject& object) {
    Pool* pool = index == 0 ? nullptr : TryAt(pools, index, log(), "EffectPool::Return pool");
    if (!pool) {
        if (index == 0) LogWarning("EffectPool: " + object.name + " is not pooled (index 0)");
        return false;
    }
    object.SetActive(false);
    object.SetParent(&gameObject());
    bool known = false;
    // An object the pool did not make is adopted, but never listed twice.
    for (auto& r : pool->objects) known = known || r == &object;
    if (!known) pool->objects.push_back(&object);
    return true;
}

int EffectPool::FreeCount(int index) const {
    const Pool* pool = TryAtQuiet(const_cast<std::vector<Pool>&>(pools), index);
    if (!pool || index == 0) return 0;
    int n = 0;
    // Counts what Take could hand out without making a copy.
    for (auto& r : pool->objects) n += r && !r->activeSelf();
    return n;
}

}  // namespace ft
