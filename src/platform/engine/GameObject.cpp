/*
 * Keeps the object tree and tells components when their object starts or stops being active in it.
 * SetActive and SetParent note the old active state, make their change, then pass the old state to
 * PropagateActivation, which compares it with the new one and walks the subtree. Attach brings a
 * component in and activates it, or queues the object while the world is building. The block pool
 * at the top supplies memory for life records.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

#include "platform/engine/World.h"

namespace ft {

namespace detail {
RemapTable*& ActiveRemap() {
    thread_local RemapTable* table = nullptr;
    return table;
}

namespace {
// Blocks for life records (a record with its shared count), on a free list; the chunks they
// are cut from live as long as the program. A lock, as a record may be let go of on any thread.
class LifeBlocks {
public:
    static constexpr size_t kBlock = 64;
    static constexpr size_t kPerChunk = 512;
    void* Take() {
        std::lock_guard lock(mutex_);
        if (!free_) AddChunk();
        Slot* s = free_;
        free_ = s->next;
        --freeCount_;
        return s;
    }
    void Give(void* p) {
        std::lock_guard lock(mutex_);
        auto* s = static_cast<Slot*>(p);
        s->next = free_;
        free_ = s;
        ++freeCount_;
    }
    // Counts free blocks, not those handed out: Reserve(600) on an empty pool adds two chunks and
    // leaves 1024 free.
    void Reserve(size_t count) {
        std::lock_guard lock(mutex_);
        while (freeCount_ < count) AddChunk();
    }
    static LifeBlocks& Get() {
        static auto* blocks = new LifeBlocks;  // never freed: records may outlive every static
        return *blocks;
    }

private:
    // Take and Reserve call this with mutex_ held, so it must not lock again.
    void AddChunk() {
        auto* chunk = static_cast<Slot*>(::operator new(sizeof(Slot) * kPerChunk));
        chunks_.push_back(chunk);
        for (size_t i = 0; i < kPerChunk; ++i) {
            chunk[i].next = free_;
            free_ = &chunk[i];
        }
        freeCount_ += kPerChunk;
    }
    // A free block keeps the list link in its own bytes, so a taken block holds stale data until
    // something is constructed in it.
    union Slot {
        Slot* next;
        alignas(std::max_align_t) unsigned char bytes[kBlock];
    };
    std::mutex mutex_;
    Slot* free_ = nullptr;
    size_t freeCount_ = 0;
    std::vector<Slot*> chunks_;  // what the blocks are cut from, kept reachable
};

template <class T> struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U> LifeAllocator(const LifeAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding
    T* allocate(size_t n) {
        // allocate_shared rebinds this to a type holding the Life and its counts; one too big for
        // a block uses the ordinary allocator. The test in deallocate must match this one, or
        // memory would return to the wrong place.
        if (n != 1 || sizeof(T) > LifeBlocks::kBlock || alignof(T) > alignof(std::max_align_t))
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(LifeBlocks::Get().Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1 || sizeof(T) > LifeBlocks::kBlock || alignof(T) > alignof(std::max_align_t))
            return std::allocator<T>().deallocate(p, n);
        LifeBlocks::Get().Give(p);
    }
    template <class U> bool operator==(const LifeAllocator<U>&) const { return true; }
};
}  // namespace

std::shared_ptr<Life> NewLife() { return std::allocate_shared<Life>(LifeAllocator<Life>()); }
void ReserveLives(size_t count) { LifeBlocks::Get().Reserve(count); }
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
    // A callback that switches another object re-enters here; raising the depth before any
    // callback gives that walk its own lists.
    if (w.activationDepth_ == w.activationLists_.size()) w.activationLists_.emplace_back();
    World::ActivationLists& lists = w.activationLists_[w.activationDepth_++];
    std::vector<GameObject*>& subtree = lists.subtree;
    std::vector<Ref<Component>>& comps = lists.comps;
    subtree.push_back(this);
    // Indexed because push_back may move the storage. Children switched off themselves are skipped
    // with their subtrees, as they were inactive before and remain so.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_)
            if (ch->active_) subtree.push_back(ch);
    for (auto* o : subtree)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        // An earlier callback may have ended this component.
        if (!c) continue;
        if (now) {
            // Asked afresh, as an earlier callback may have switched part of the tree off again.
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
    // Read before relinking, since all four depend on the old chain of parents.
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
        // World scale 2 under a parent of scale 4 gives local 0.5; a parent axis near zero keeps
        // the world value rather than dividing by it.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-8f ? a : a / b; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    PropagateActivation(was);
}

// Direct children come first, then each child's whole subtree in turn, so a deep match under the
// first child wins over a shallower one under the second. Inactive objects are found too.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* ch : children_)
        if (ch->name == childName) return ch;
    for (auto* ch : children_)
        if (auto* f = ch->FindChild(childName)) return f;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Stays valid after the move below, which hands over the pointer and not the component. Owner
    // and world are set first because activation can run callbacks that use them.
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
