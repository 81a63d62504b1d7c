// GameObject: a named node of the scene tree with a tag, a layer (0-31), an active flag, a
// transform and an ordered list of components. Owned by its World; held elsewhere by Ref.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Watched.h"

namespace ft {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    Watched<int> layer = 0;  // physics reads it: writes are counted

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);  // runs Awake/OnEnable/OnDisable down the tree as states change

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    // Reparenting keeps the world position by default: picking up or dropping a thing does not move it.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool CompareTag(const std::string& t) const { return tag == t; }
    GameObject* FindChild(const std::string& childName) const;  // direct children, then deeper

    // Adds a component; on an active object (outside a scene build) Awake and OnEnable run at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::As<T>(c.get())) return t;
        return nullptr;
    }
    // The first of this object's Ts that pred accepts, in order (no list is made).
    template <class T, class Pred> T* GetComponentWhere(Pred&& pred) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::As<T>(c.get()); t && pred(*t)) return t;
        return nullptr;
    }
    // Appends this object's Ts to out (the form for per-frame code: no list is made).
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = detail::As<T>(c.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents<T>(out);
        for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() {
        for (GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    bool isTemplate() const { return template_; }
    bool isPersistent() const;
    bool markedForDestroy() const { return markedForDestroy_; }

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool wasActive);

    World* world_;
    Transform transform_;
    bool active_ = true;
    bool template_ = false;
    bool persistent_ = false;
    bool markedForDestroy_ = false;
    bool queuedForBuild_ = false;
    bool keepForNextSweep_ = false;  // something below still owes its end callbacks
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t order_ = 0;
    // What Instantiate made: every object of one copy has the copy's number, and its top knows
    // the template and how many objects it was made with, so that a copy that goes whole can be
    // kept as storage for the next one.
    uint64_t copySerial_ = 0;
    std::weak_ptr<Life> copyOf_;  // on the top: the template
    uint32_t copySize_ = 0;  // on the top: objects made
    uint32_t spareIndex_ = 0;  // while it is put aside: its place in the kept copy
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

// Small helpers that skip absent references, as the game does everywhere.
inline void Show(const Ref<GameObject>& o) {
    if (o) o->SetActive(true);
}
inline void Hide(const Ref<GameObject>& o) {
    if (o) o->SetActive(false);
}
inline void SetShown(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
inline bool IsShown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

}  // namespace ft
