#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/World.h"

namespace ft {

namespace detail {
RemapTable*& ActiveRemap() {
    thread_local RemapTable* table = nullptr;
    return table;
}
}  // namespace detail

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), world_(&world), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->template_) return false;
    return true;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::isPersistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    PropagateActivation(was);
}

void GameObject::PropagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive || world_->building()) return;
    // Walk a snapshot: callbacks may reparent or create objects while we go. The lists are the
    // world's, kept from walk to walk so that showing or hiding an object allocates nothing.
    World& w = *world_;
    if (w.activationDepth_ == w.activationLists_.size()) w.activationLists_.emplace_back();
    World::ActivationLists& lists = w.activationLists_[w.activationDepth_++];
    std::vector<GameObject*>& subtree = lists.subtree;
    std::vector<Ref<Component>>& comps = lists.comps;
    subtree.push_back(this);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_)
            if (ch->active_) subtree.push_back(ch);
    for (auto* o : subtree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c) continue;
        if (now) {
            if (c->owner_->activeInHierarchy()) world_->ActivateComponent(*c);
        } else {
            world_->DeactivateComponent(*c);
            world_->StopRoutinesOf(*c);
        }
    }
    subtree.clear();
    comps.clear();  // lets go of the components' lives
    --w.activationDepth_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            world_->log().LogError("SetParent on \"" + name + "\" refused: the new parent is one of its own children");
            return;
        }
    }
    bool was = activeInHierarchy();
    Vector3 pos = transform_.position();
    Quaternion rot = transform_.rotation();
    Vector3 scale = transform_.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    transform_.Moved();  // a new chain above it, whether or not its locals change
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    PropagateActivation(was);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* ch : children_)
        if (ch->name == childName) return ch;
    for (auto* ch : children_)
        if (auto* f = ch->FindChild(childName)) return f;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.world_ = world_;
    world_->AssignLife(ref);
    components_.push_back(std::move(c));
    world_->OnComponentAttached(ref);
    if (world_->building())
        world_->QueueForBuild(*this);
    else if (activeInHierarchy())
        world_->ActivateComponent(ref);
}

}  // namespace ft
