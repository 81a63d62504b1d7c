// World: copying a template, its components and children, with references inside the copy
// pointing into the copy; and the storage of copies kept for the next ones.
//
// A soldier is a few dozen objects and a hundred components with their names and lists; making
// one from the heap in the middle of a fight is the one thing a steady frame would allocate for.
// So a copy that is destroyed whole is put aside as storage for its template's next copy, and a
// level can have storage made while it loads (KeepCopiesReady). Taking a kept copy assigns the
// template's state into it, field by field as the copy constructor would copy it, and numbers,
// registers and wakes it exactly as a new one: same names, ids, order and callbacks. References
// to the destroyed copy stay dead, as every object of the new one gets a life record of its own.
#include "platform/engine/World.h"

namespace ft {

void World::CollectLives(GameObject& src, detail::RemapTable& table) {
    table.Add(src.life().get(), detail::NewLife());
    for (auto& c : src.components_) table.Add(c->life().get(), detail::NewLife());
    for (auto* ch : src.children_) CollectLives(*ch, table);
}

GameObject& World::CloneTree(GameObject& src, GameObject* parent, CloneLists& lists, SpareCopy* spare, size_t& next) {
    if (spare) {
        objects_.push_back(std::move(spare->objects[next++]));
        GameObject& o = *objects_.back();
        // What a new object would be; the name's, the lists' and the components' room stays.
        o.name = src.name;
        o.template_ = o.persistent_ = o.markedForDestroy_ = o.queuedForBuild_ = o.keepForNextSweep_ = false;
        o.parent_ = nullptr;
        o.children_.clear();
        o.transform_.Renew();
        o.copyOf_.reset();
        o.copySize_ = 0;
    } else {
        objects_.push_back(std::make_unique<GameObject>(*this, src.name));
    }
    GameObject& o = *objects_.back();
    o.life_ = *lists.table.Find(src.life().get());
    Register(o);
    lists.made.push_back(&o);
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
    size_t kept = 0;
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        if (spare) {
            Component& ref = *o.components_[kept++];
            ref.AssignFrom(*c);
            ref.awoken_ = ref.enabledCalled_ = ref.started_ = ref.destroyed_ = ref.endCallbacksRun_ = false;
            ref.life_ = *lists.table.Find(c->life().get());
            ref.owner_ = &o;
            ref.world_ = this;
            AssignLife(ref);
            OnComponentAttached(ref);
            continue;
        }
        std::unique_ptr<Component> copy = c->Clone();
        copy->life_ = *lists.table.Find(c->life().get());
        copy->owner_ = &o;
        copy->world_ = this;
        AssignLife(*copy);
        Component& ref = *copy;
        o.components_.push_back(std::move(copy));
        OnComponentAttached(ref);
    }
    // src's children do not change while it is copied: the copy's go under the copy.
    for (size_t i = 0; i < src.children_.size(); ++i) CloneTree(*src.children_[i], &o, lists, spare, next);
    return o;
}

GameObject& World::Instantiate(GameObject& original, GameObject* parent) { return CloneAndWake(original, parent, nullptr); }

GameObject& World::Instantiate(GameObject& original, Vector3 position, Quaternion rotation, GameObject* parent) {
    const Pose pose{position, rotation};
    return CloneAndWake(original, parent, &pose);
}

GameObject& World::CloneAndWake(GameObject& original, GameObject* parent, const Pose* pose) {
    if (cloneDepth_ == cloneLists_.size()) cloneLists_.emplace_back();
    CloneLists& lists = cloneLists_[cloneDepth_++];
    lists.table.Clear();
    lists.made.clear();
    CollectLives(original, lists.table);
    lists.table.Sort();
    SpareCopy* spare = FindSpare(original);
    detail::RemapTable* previous = detail::ActiveRemap();
    detail::ActiveRemap() = &lists.table;
    size_t next = 0;
    GameObject& copy = CloneTree(original, nullptr, lists, spare, next);
    detail::ActiveRemap() = previous;
    lists.table.Clear();  // the copy holds its lives itself
    if (spare) {
        spare->objects.clear();
        spare->of.reset();
        spare->ofLife = nullptr;
    }
    copy.name.append("(Clone)");
    const uint64_t serial = nextCopySerial_++;
    for (auto* o : lists.made) o->copySerial_ = serial;
    copy.copyOf_ = original.life();
    copy.copySize_ = static_cast<uint32_t>(lists.made.size());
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
        for (auto* o : lists.made) {
            if (!o->activeInHierarchy()) continue;
            lists.comps.clear();
            for (auto& c : o->components_) lists.comps.emplace_back(c.get());
            for (auto& c : lists.comps)
                if (c && c->owner_->activeInHierarchy()) ActivateComponent(*c);
        }
        lists.comps.clear();
    }
    --cloneDepth_;
    return copy;
}

// --- kept copies -------------------------------------------------------------------------------

// Whether spare's objects, from next on, have src's subtree's shape: the same components, of the
// same types, object by object in CloneTree's order.
bool World::SpareFits(const GameObject& src, const SpareCopy& spare, size_t& next) {
    if (next >= spare.objects.size()) return false;
    const GameObject& o = *spare.objects[next++];
    size_t kept = 0;
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        if (kept >= o.components_.size()) return false;
        const Component& r = *o.components_[kept++];
        if (typeid(r) != typeid(*c) || r.CopiedType() != typeid(r)) return false;
    }
    if (kept != o.components_.size()) return false;
    for (auto* ch : src.children_)
        if (!SpareFits(*ch, spare, next)) return false;
    return true;
}

World::SpareCopy* World::FindSpare(const GameObject& original) {
    for (auto& s : spares_) {
        if (s.objects.empty() || s.ofLife != original.life().get()) continue;
        size_t next = 0;
        if (SpareFits(original, s, next) && next == s.objects.size()) return &s;
        s.objects.clear();  // the template has changed shape since: this storage will not fit it
        s.of.reset();
        s.ofLife = nullptr;
    }
    return nullptr;
}

World::SpareCopy* World::FreeSpareSlot() {
    for (auto& s : spares_)
        if (s.objects.empty()) return &s;
    if (spares_.size() >= kSpareSlots) return nullptr;
    return &spares_.emplace_back();
}

int World::readyCopies(const GameObject& original) const {
    int n = 0;
    for (const auto& s : spares_)
        if (!s.objects.empty() && s.ofLife == original.life().get()) ++n;
    return n;
}

void World::MakeSpare(GameObject& src, GameObject* parent, std::vector<std::unique_ptr<GameObject>>& out) {
    out.push_back(std::make_unique<GameObject>(*this, src.name));
    GameObject& o = *out.back();
    o.tag = src.tag;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> copy = c->Clone();  // the room of its strings and lists
        copy->owner_ = &o;
        copy->world_ = this;
        copy->typeId_ = c->typeId_;  // what MakeRoomForSpares counts; attaching gives the same
        copy->callbacks_ = c->callbacks_;
        o.components_.push_back(std::move(copy));
    }
    for (auto* ch : src.children_) MakeSpare(*ch, &o, out);
}

namespace {
void TellCopiesReady(GameObject& o, int count) {
    for (auto& c : o.components()) c->OnCopiesReady(count);
    for (auto* ch : o.children()) TellCopiesReady(*ch, count);
}
}  // namespace

void World::KeepCopiesReady(GameObject& original, int count) {
    const int before = readyCopies(original);
    if (before < count) TellCopiesReady(original, count - before);
    for (int n = before; n < count; ++n) {
        SpareCopy* slot = FreeSpareSlot();
        if (!slot) break;
        slot->of = original.life();
        slot->ofLife = original.life().get();
        MakeSpare(original, nullptr, slot->objects);
    }
    MakeRoomForSpares();
}

// Room in the world's lists, the life records and Instantiate's own lists for every kept copy
// arriving at once, so that an arrival grows none of them.
void World::MakeRoomForSpares() {
    size_t objects = 0, components = 0, mostObjects = 0, mostComponents = 0;
    size_t fixed = 0, updates = 0, late = 0;
    std::vector<size_t> byType(byType_.size());
    for (const auto& s : spares_) {
        mostObjects = std::max(mostObjects, s.objects.size());
        for (const auto& o : s.objects) {
            ++objects;
            components += o->components_.size();
            mostComponents = std::max(mostComponents, o->components_.size());
            for (const auto& c : o->components_) {
                if (byType.size() <= c->typeId_) byType.resize(c->typeId_ + 1);
                ++byType[c->typeId_];
                fixed += (c->callbacks_ & kFixedUpdateCallback) != 0;
                updates += (c->callbacks_ & kUpdateCallback) != 0;
                late += (c->callbacks_ & kLateUpdateCallback) != 0;
            }
        }
    }
    auto grow = [](auto& list, size_t more) { list.reserve(list.size() + more); };
    grow(objects_, objects);
    grow(components_, components);
    grow(fixedUpdates_, fixed);
    grow(updates_, updates);
    grow(lateUpdates_, late);
    // The Start pass's batch may be in use (storage is made ready from a Start): it takes its
    // room when the pass is done.
    grow(pendingStart_, components);
    grow(startKeep_, components);
    startRoom_ = std::max(startRoom_, pendingStart_.capacity());
    if (byType_.size() < byType.size()) byType_.resize(byType.size());
    for (size_t t = 0; t < byType.size(); ++t) grow(byType_[t], byType[t]);
    detail::ReserveLives(objects + components);
    // A copy's Awake may make another copy: two levels of Instantiate's lists.
    while (cloneLists_.size() < 2) cloneLists_.emplace_back();
    for (auto& lists : cloneLists_) {
        lists.table.Reserve(mostObjects * (1 + mostComponents));
        lists.made.reserve(mostObjects);
        lists.comps.reserve(mostComponents);
    }
}

// Numbers x's subtree in CloneTree's order; false if an object in it is not of the copy.
bool World::NumberCopy(GameObject& x, uint64_t serial, uint32_t& n) {
    if (x.copySerial_ != serial) return false;
    x.spareIndex_ = n++;
    for (auto* ch : x.children_)
        if (!NumberCopy(*ch, serial, n)) return false;
    return true;
}

// Sweep's: the copies freed whole this sweep, of templates still here, to keep as storage.
void World::ChooseWholeCopies() {
    keptTops_.clear();
    for (auto& up : objects_) {
        GameObject& o = *up;
        if (!o.copySize_ || !o.markedForDestroy_ || o.keepForNextSweep_) continue;
        if (o.copyOf_.expired()) continue;
        const Life* of = o.copyOf_.lock().get();
        if (!of->ptr || static_cast<GameObject*>(of->ptr)->markedForDestroy_) continue;
        int have = 0;  // chosen ones this sweep among them: their slots are sized already
        for (const auto& s : spares_)
            if (!s.objects.empty() && s.ofLife == of) ++have;
        if (have >= kSparesPerTemplate) continue;
        uint32_t n = 0;
        if (!NumberCopy(o, o.copySerial_, n) || n != o.copySize_) continue;
        SpareCopy* slot = FreeSpareSlot();
        if (!slot) continue;
        slot->of = o.copyOf_;
        slot->ofLife = of;
        slot->objects.resize(n);
        keptTops_.push_back({o.copySerial_, static_cast<size_t>(slot - spares_.data())});
    }
}

void World::DropSparesOfDeadTemplates() {
    for (auto& s : spares_) {
        if (s.objects.empty() || (!s.of.expired() && s.ofLife->ptr)) continue;
        s.objects.clear();
        s.of.reset();
        s.ofLife = nullptr;
    }
}

}  // namespace ft
