#include "platform/engine/GameObject.h"

#include <algorithm>
#include <deque>

#include "platform/engine/World.h"

namespace ft {

namespace detail {
RemapTable*& ActiveRemap() {
    thread_local RemapTable* table = nullptr;
    return table;
}
}  // namespace detail

namespace {
// The lists an activation walk fills, one pair per nesting level (an OnEnable may switch other
// objects on while the walk runs), kept so that showing or hiding an object allocates nothing
// once warm. A deque: deeper levels join without moving the ones in use.
struct ActivationLists {
    std::vector<GameObject*> subtree;
    std::vector<Ref<Component>> comps;
};
struct ActivationScratch {
    std::deque<ActivationLists> levels;
    size_t depth = 0;
};
ActivationScratch& Scratch() {
    thread_local ActivationScratch scratch;
    return scratch;
}
// Takes the next level's lists for one walk and hands them back emptied.
class ActivationLevel {
public:
    ActivationLevel() : scratch_(Scratch()) {
        if (scratch_.depth == scratch_.levels.size()) scratch_.levels.emplace_back();
        lists = &scratch_.levels[scratch_.depth++];
    }
    ~ActivationLevel() {
        lists->subtree.clear();
        lists->comps.clear();  // lets go of the components' lives
        --scratch_.depth;
    }
    ActivationLevel(const ActivationLevel&) = delete;
    ActivationLevel& operator=(const ActivationLevel&) = delete;
    ActivationLists* lists;

private:
    ActivationScratch& scratch_;
};
}  // namespace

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
    // Walk a snapshot: callbacks may reparent or create objects while we go.
    ActivationLevel level;
    std::vector<GameObject*>& subtree = level.lists->subtree;
    std::vector<Ref<Component>>& comps = level.lists->comps;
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
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        transform_.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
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
    if (world_->building()) world_->QueueForBuild(*this);
    else if (activeInHierarchy()) world_->ActivateComponent(ref);
}

}  // namespace ft
