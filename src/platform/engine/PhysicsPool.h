// PhysicsPool: the heap Bullet allocates from. Blocks come in size classes, each with a free list
// of blocks given back; a class that runs dry takes a slab of many blocks from malloc at once, and
// slabs are never returned. So a body that leaves leaves its blocks for the next one of its kind,
// and a soldier arriving mid-mission costs no trip to malloc.
//
// Not thread-safe, on purpose: the engine creates, steps and destroys physics on one thread, and
// Bullet is only ever called from there (no worker threads in its solver here).
#pragma once

#include <cstddef>
#include <cstdint>

namespace physics_pool {

// Makes Bullet allocate from the pool. Idempotent; called before any Bullet object exists, as a
// block must go back to the heap it came from.
void Install();

void* Allocate(std::size_t size, int alignment = 16);
void Release(void* p);

uint64_t SlabGrabs();  // slabs (and blocks too big for a class) taken from malloc so far

}  // namespace physics_pool

namespace physics_pool {

// For the physics layer's own per-object lists, so they recycle blocks like Bullet's objects do.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= 16);
        return static_cast<T*>(Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) { Release(p); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

}  // namespace physics_pool
