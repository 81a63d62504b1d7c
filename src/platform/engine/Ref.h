// Ref<T>: a weak handle to a scene object or component. It reads null once its target is
// destroyed, so a stored reference never dangles. Every field that points at a scene object
// is a Ref; raw pointers to scene objects are never kept.
//
// Copies made while an object is being instantiated are remapped: a Ref inside the copy that
// pointed into the template points into the copy instead.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ft {

class Object;

// The shared record behind every handle: the target's address until it is destroyed.
struct Life {
    Object* ptr = nullptr;
    uint64_t id = 0;
};

namespace detail {
// A new life record. Objects come and go all game long: their records are taken from blocks
// kept for them, so that making an object does not go to the heap once the game has run a while.
std::shared_ptr<Life> NewLife();
void ReserveLives(size_t count);  // makes blocks now for that many records beyond those in use

// The template's lives and their copies' during one Instantiate, sorted by the template's.
// The world keeps it from call to call, so its room is not given back.
class RemapTable {
public:
    void Clear() { entries_.clear(); }
    void Reserve(size_t n) { entries_.reserve(n); }
    void Add(const Life* from, std::shared_ptr<Life> to) { entries_.emplace_back(from, std::move(to)); }
    void Sort() {
        std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const std::shared_ptr<Life>* Find(const Life* from) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), from,
                                   [](const auto& e, const Life* key) { return e.first < key; });
        return it != entries_.end() && it->first == from ? &it->second : nullptr;
    }

private:
    std::vector<std::pair<const Life*, std::shared_ptr<Life>>> entries_;
};
// Set only for the duration of one Instantiate call on this thread.
RemapTable*& ActiveRemap();
inline std::shared_ptr<Life> Remap(const std::shared_ptr<Life>& life) {
    RemapTable* t = ActiveRemap();
    if (t && life)
        if (const std::shared_ptr<Life>* to = t->Find(life.get())) return *to;
    return life;
}
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) {}  // a copy is a new object: it gets its own life record
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): an object keeps its own life either way
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    const std::shared_ptr<Life>& life() const { return life_; }
    uint64_t instanceId() const { return life_ ? life_->id : 0; }

private:
    friend class World;
    std::shared_ptr<Life> life_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->life() : nullptr) {}
    Ref(T& target) : life_(target.life()) {}
    Ref(const Ref& o) : life_(detail::Remap(o.life_)) {}
    Ref(Ref&& o) noexcept : life_(detail::Remap(o.life_)) {}
    template <class U> Ref(const Ref<U>& o) : life_(detail::Remap(o.life())) {
        static_assert(std::is_convertible_v<U*, T*>, "Ref conversion needs a derived-to-base relation");
    }
    Ref& operator=(const Ref& o) {
        if (this == &o) return *this;
        life_ = detail::Remap(o.life_);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        life_ = detail::Remap(o.life_);
        return *this;
    }
    Ref& operator=(T* target) {
        life_ = target ? target->life() : nullptr;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        life_.reset();
        return *this;
    }

    [[nodiscard]] T* get() const noexcept { return life_ && life_->ptr ? static_cast<T*>(life_->ptr) : nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    bool operator==(const Ref& o) const noexcept { return get() == o.get(); }
    bool operator==(const T* p) const noexcept { return get() == p; }
    bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }
    void reset() noexcept { life_.reset(); }

    const std::shared_ptr<Life>& life() const noexcept { return life_; }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace ft
