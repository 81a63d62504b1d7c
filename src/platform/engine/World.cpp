// World: making and finding objects, the component lifecycle, and destruction at the end of
// the frame (Sweep).
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace ft {

World::World(WorldServices services) : services_(std::move(services)), random_(services_.seed) {
    if (!services_.log) services_.log = std::make_shared<LogSink>();
    if (!services_.clock) services_.clock = std::make_shared<SystemClock>();
    if (!services_.device) services_.device = std::make_shared<Device>();
    if (!services_.profile) services_.log->LogError("World made without a saved profile: profile reads will fail");
    if (!services_.analytics) services_.log->LogError("World made without an analytics client");
}

World::~World() {
    for (auto& r : routines_) r->Stop();
    routines_.clear();
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_) roots.push_back(o.get());
    for (auto* r : roots) DestroyNow(*r);
    Sweep();
    spares_.clear();
    objects_.clear();
    schedulesByOwner_.clear();
    scheduleHeap_.clear();
    systemSlots_.clear();
    systems_.clear();
    systemIndex_.clear();
}

// --- objects -----------------------------------------------------------------------------------

void World::AssignLife(Object& o) {
    if (!o.life_) o.life_ = detail::NewLife();
    o.life_->ptr = &o;
    o.life_->id = nextId_++;
}

void World::QueueForBuild(GameObject& o) {
    if (o.queuedForBuild_) return;
    o.queuedForBuild_ = true;
    buildQueue_.push_back(&o);
}

void World::Register(GameObject& o) {
    ++objectSetVersion_;
    AssignLife(o);
    o.order_ = nextOrder_++;
    if (building()) QueueForBuild(o);
}

GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    GameObject& o = *objects_.back();
    Register(o);
    if (parent) o.SetParent(parent, false);
    return o;
}

GameObject& World::CreateTemplate(const std::string& name) {
    GameObject& o = CreateObject(name);
    o.template_ = true;
    return o;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({object->life(), time_.time + delay});
        return;
    }
    object->markedForDestroy_ = true;
    sweepNeeded_ = true;
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    sweepNeeded_ = true;
}

void World::DontDestroyOnLoad(GameObject& object) { object.root()->persistent_ = true; }

void World::Build(const std::function<void()>& fn) {
    ++buildDepth_;
    fn();
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> queue;
    queue.swap(buildQueue_);
    std::vector<Ref<Component>> comps;
    for (auto* o : queue) {
        o->queuedForBuild_ = false;
        for (auto& c : o->components_) comps.emplace_back(c.get());
    }
    for (auto& c : comps)
        if (c && c->owner_->activeInHierarchy()) ActivateComponent(*c);
}

size_t World::NextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

size_t World::NextTypeSearch() {
    static std::atomic<size_t> next{0};
    return next++;
}

bool World::Searchable(const GameObject& o) const { return !o.markedForDestroy_ && o.activeInHierarchy(); }

// The name or tag is compared first: it rules out almost every object, and the active test
// walks up the parents.
GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name == name && Searchable(*o)) return o.get();
    return nullptr;
}

World::NamedObjects& World::NamedTable::Get(std::string_view key) {
    Recent& r = recent[(reinterpret_cast<uintptr_t>(key.data()) >> 3 ^ key.size()) & 31];
    if (r.data == key.data() && r.entry < entries.size() && entries[r.entry].key == key) return entries[r.entry];
    NamedObjects& e = Lookup(key);
    r.data = key.data();
    r.entry = static_cast<uint32_t>(&e - entries.data());
    return e;
}

World::NamedObjects& World::NamedTable::Lookup(std::string_view key) {
    // The length and the first and last eight bytes: names differ there, and a clash only costs
    // one more comparison.
    uint64_t hash = key.size() * 0x9E3779B97F4A7C15ull;
    if (key.size() >= 8) {
        uint64_t head, tail;
        std::memcpy(&head, key.data(), 8);
        std::memcpy(&tail, key.data() + key.size() - 8, 8);
        hash ^= head * 0xC2B2AE3D27D4EB4Full ^ (tail + (tail >> 29)) * 0x165667B19E3779F9ull;
    } else {
        for (char ch : key) hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    }
    hash ^= hash >> 32;
    if (slots.empty()) slots.assign(64, 0);
    const size_t mask = slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) break;
        NamedObjects& e = entries[slots[i] - 1];
        if (e.hash == hash && e.key == key) return e;
    }
    NamedObjects& added = entries.emplace_back();
    added.key = key;
    added.hash = hash;
    // Entry n goes in the first free slot from its hash on.
    auto place = [this](size_t n) {
        const size_t m = slots.size() - 1;
        size_t i = entries[n].hash & m;
        while (slots[i]) i = (i + 1) & m;
        slots[i] = static_cast<uint32_t>(n + 1);
    };
    if (entries.size() * 2 > slots.size()) {  // keep the table at most half full
        slots.assign(slots.size() * 2, 0);
        for (size_t n = 0; n < entries.size(); ++n) place(n);
    } else {
        place(entries.size() - 1);
    }
    return added;
}

World::NamedObjects& World::Fresh(NamedObjects& entry, std::string GameObject::*field) const {
    if (entry.version != objectSetVersion_) {
        entry.all.clear();
        for (auto& o : objects_)
            if ((*o).*field == entry.key) entry.all.push_back(o.get());
        entry.version = objectSetVersion_;
    }
    return entry;
}

GameObject* World::FindRemembered(std::string_view name) const {
    for (GameObject* o : Remembered(named_, name, &GameObject::name).all)
        if (o->name == name && Searchable(*o)) return o;
    return nullptr;
}

World::NameKey World::RememberName(std::string_view name) const {
    const NamedObjects& entry = named_.Get(name);
    return {static_cast<uint32_t>(&entry - named_.entries.data())};
}

GameObject* World::FindRemembered(NameKey key) const {
    if (key.entry >= named_.entries.size()) return nullptr;
    const NamedObjects& entry = Fresh(named_.entries[key.entry], &GameObject::name);
    for (GameObject* o : entry.all)
        if (o->name == entry.key && Searchable(*o)) return o;
    return nullptr;
}

GameObject* World::FindRememberedWithTag(std::string_view tag) const {
    for (GameObject* o : Remembered(tagged_, tag, &GameObject::tag).all)
        if (o->tag == tag && Searchable(*o)) return o;
    return nullptr;
}

void World::FindRememberedWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (GameObject* o : Remembered(tagged_, tag, &GameObject::tag).all)
        if (o->tag == tag && Searchable(*o)) out.push_back(o);
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag == tag && Searchable(*o)) return o.get();
    return nullptr;
}

void World::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (o->tag == tag && Searchable(*o)) out.push_back(o.get());
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    FindGameObjectsWithTag(tag, out);
    return out;
}

// --- component lifecycle ---------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    c.typeId_ = detail::ComponentTypeId(typeid(c));
    c.callbacks_ = c.FrameCallbacks();
    c.serial_ = nextOrder_++;
    components_.push_back(&c);
    pendingStart_.push_back(&c);
    startsDue_ = true;
    AddToLists(c);
}

void World::AddToLists(Component& c) {
    if (c.callbacks_ & kFixedUpdateCallback) fixedUpdates_.push_back(&c);
    if (c.callbacks_ & kUpdateCallback) updates_.push_back(&c);
    if (c.callbacks_ & kLateUpdateCallback) lateUpdates_.push_back(&c);
    if (byType_.size() <= c.typeId_) byType_.resize(c.typeId_ + 1);
    auto& list = byType_[c.typeId_];
    if (list.empty()) ++typeSetVersion_;  // the type searches may now have one more list to read
    // Usually the newest object: at the end. A component added to an older object goes in its place.
    if (list.empty() || SearchOrder(list.back(), &c))
        list.push_back(&c);
    else
        list.insert(std::upper_bound(list.begin(), list.end(), &c, SearchOrder), &c);
}

void World::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        if (!c.started_) startsDue_ = true;  // one waiting for its Start may now have it
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

// --- destruction -------------------------------------------------------------------------------

// Runs OnDisable then OnDestroy for every component of o's subtree that has not had them.
// Works on snapshots: the callbacks may create, destroy or reparent objects, and nothing is
// freed before Sweep's last step, so the pointers held here stay valid.
void World::DestroyNow(GameObject& o) {
    // Buffers kept by the world: DestroyNow runs only from Sweep and the world's end, never
    // inside itself, so one pair serves every call.
    std::vector<GameObject*>& subtree = destroySubtree_;
    std::vector<Component*>& comps = destroyComps_;
    subtree.assign(1, &o);
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* ch : subtree[i]->children_) subtree.push_back(ch);
    comps.clear();
    for (auto* x : subtree) {
        x->markedForDestroy_ = true;
        for (auto& c : x->components_)
            if (!c->endCallbacksRun_) comps.push_back(c.get());
    }
    for (auto* c : comps) {
        if (c->endCallbacksRun_) continue;
        DeactivateComponent(*c);
        StopRoutinesOf(*c);
        CancelSchedules(*c, nullptr);
    }
    for (auto* c : comps) {
        if (c->endCallbacksRun_) continue;
        c->endCallbacksRun_ = true;
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    sweepNeeded_ = true;
}

// A component destroyed on its own, its object staying.
void World::EndComponent(Component& c) {
    if (c.endCallbacksRun_) return;
    DeactivateComponent(c);
    StopRoutinesOf(c);
    CancelSchedules(c, nullptr);
    c.endCallbacksRun_ = true;
    if (c.awoken_) c.OnDestroy();
}

bool World::Dying(const GameObject& o) {
    for (const GameObject* x = &o; x; x = x->parent_)
        if (x->markedForDestroy_) return true;
    return false;
}

bool World::HasPendingEndCallbacks(const GameObject& o) {
    for (auto& c : o.components_)
        if (!c->endCallbacksRun_ && (c->destroyed_ || Dying(o))) return true;
    return false;
}

void World::Sweep() {
    // Callbacks run until no more are due: an OnDestroy may destroy others, or make or
    // reparent objects under a dying one. A chain longer than the cap finishes next frame.
    constexpr int kPasses = 16;
    bool pending = true;
    for (int pass = 0; pass < kPasses && pending; ++pass) {
        sweepNeeded_ = false;
        std::vector<GameObject*>& due = sweepDue_;
        due.clear();
        for (auto& o : objects_)
            if (HasPendingEndCallbacks(*o)) due.push_back(o.get());
        pending = !due.empty();
        for (auto* o : due) {
            // Destroying the dying top of an earlier one may have done this one's too: a
            // whole level under one root is one subtree walk, not one per object.
            if (!HasPendingEndCallbacks(*o)) continue;
            if (Dying(*o)) {
                GameObject* top = o;
                while (top->parent_ && Dying(*top->parent_)) top = top->parent_;
                DestroyNow(*top);
            } else {
                std::vector<Component*>& comps = sweepComps_;
                comps.clear();
                for (auto& c : o->components_)
                    if (c->destroyed_) comps.push_back(c.get());
                for (auto* c : comps) EndComponent(*c);
            }
        }
    }
    // Free what has had its callbacks: an object only with its whole subtree.
    std::vector<GameObject*>& held = sweepDue_;
    held.clear();
    for (auto& o : objects_) {
        if (Dying(*o)) o->markedForDestroy_ = true;
        if (HasPendingEndCallbacks(*o)) held.push_back(o.get());
    }
    for (auto* o : held)
        for (GameObject* x = o; x; x = x->parent_) x->keepForNextSweep_ = true;
    if (!held.empty()) sweepNeeded_ = true;
    auto freed = [](const GameObject& o) { return o.markedForDestroy_ && !o.keepForNextSweep_; };
    auto gone = [](const Component* c) { return c->destroyed_ && c->endCallbacksRun_; };
    auto removed = [&](Component* c) { return gone(c) || freed(*c->owner_); };
    std::erase_if(components_, removed);
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) std::erase_if(*list, removed);
    for (auto& list : byType_) std::erase_if(list, removed);
    std::erase_if(pendingStart_, [&](Component* c) { return c->destroyed_ || freed(*c->owner_); });
    std::erase_if(buildQueue_, [&](GameObject* o) { return o->markedForDestroy_; });
    ChooseWholeCopies();
    for (auto& o : objects_) {
        if (freed(*o)) {
            for (auto& c : o->components_) c->life_->ptr = nullptr;
            o->life_->ptr = nullptr;
            if (o->parent_ && !freed(*o->parent_)) {
                auto& sib = o->parent_->children_;
                sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
            }
        } else {
            auto& comps = o->components_;
            for (auto& c : comps)
                if (gone(c.get())) c->life_->ptr = nullptr;
            std::erase_if(comps, [&](const std::unique_ptr<Component>& c) { return gone(c.get()); });
        }
    }
    // Copies that went whole are put aside, their lives let go of: references to them stay dead.
    if (!keptTops_.empty())
        for (auto& o : objects_) {
            if (!o->copySerial_ || !freed(*o)) continue;
            for (const KeptTop& k : keptTops_) {
                if (k.serial != o->copySerial_) continue;
                for (auto& c : o->components_) c->life_.reset();
                o->life_.reset();
                o->transform_.LeaveQueue();  // as it would going
                spares_[k.slot].objects[o->spareIndex_] = std::move(o);
                break;
            }
        }
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return !o || freed(*o); });
    DropSparesOfDeadTemplates();
    ++objectSetVersion_;  // nothing remembered by name may point at what went
    for (auto& o : objects_) o->keepForNextSweep_ = false;
}

}  // namespace ft
