// World: copying a template, its components and children, with references inside the copy
// pointing into the copy.
#include "platform/engine/World.h"

namespace ft {

void World::CollectLives(GameObject& src, detail::RemapTable& table) {
    table[src.life().get()] = std::make_shared<Life>();
    for (auto& c : src.components_) table[c->life().get()] = std::make_shared<Life>();
    for (auto* ch : src.children_) CollectLives(*ch, table);
}

GameObject& World::CloneTree(GameObject& src, GameObject* parent, detail::RemapTable& table, std::vector<GameObject*>& made) {
    objects_.push_back(std::make_unique<GameObject>(*this, src.name));
    GameObject& o = *objects_.back();
    o.life_ = table[src.life().get()];
    Register(o);
    made.push_back(&o);
    o.tag = src.tag;
    o.layer = src.layer;
    o.active_ = src.active_;
    o.transform_.SetLocalPosition(src.transform_.localPosition());
    o.transform_.SetLocalRotation(src.transform_.localRotation());
    o.transform_.SetLocalScale(src.transform_.localScale());
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        copy->life_ = table[c->life().get()];
        copy->owner_ = &o;
        copy->world_ = this;
        AssignLife(*copy);
        Component& ref = *copy;
        o.components_.push_back(std::move(copy));
        OnComponentAttached(ref);
    }
    for (auto* ch : std::vector<GameObject*>(src.children_)) CloneTree(*ch, &o, table, made);
    return o;
}

GameObject& World::Instantiate(GameObject& original, GameObject* parent) { return CloneAndWake(original, parent, nullptr); }

GameObject& World::Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    const Pose pose{position, rotation};
    return CloneAndWake(original, parent, &pose);
}

GameObject& World::CloneAndWake(GameObject& original, GameObject* parent, const Pose* pose) {
    detail::RemapTable table;
    CollectLives(original, table);
    std::vector<GameObject*> made;
    detail::RemapTable* previous = detail::ActiveRemap();
    detail::ActiveRemap() = &table;
    GameObject& copy = CloneTree(original, nullptr, table, made);
    detail::ActiveRemap() = previous;
    copy.name = original.name + "(Clone)";
    if (parent) {
        copy.parent_ = parent;
        parent->children_.push_back(&copy);
    }
    // Place the copy before it wakes, so Awake and OnEnable already see where it stands.
    if (pose) {
        copy.transform_.SetPosition(pose->position);
        copy.transform_.SetRotation(pose->rotation);
    }
    if (!building()) {
        for (auto* o : made) {
            if (!o->activeInHierarchy()) continue;
            std::vector<Ref<Component>> comps;
            for (auto& c : o->components_) comps.emplace_back(c.get());
            for (auto& c : comps)
                if (c && c->owner_->activeInHierarchy()) ActivateComponent(*c);
        }
    }
    return copy;
}

}  // namespace ft
