/*
 * Serves each request from a per-size free list, then from the unused tail of that class's slab,
 * and calls malloc only when both are empty. A 16-byte head in front of the returned pointer
 * records the class, which is how Release finds the list to push the block back on. Requests too
 * big or too strictly aligned for a class go straight to malloc and free. All calls share the one
 * unlocked class table.
 */
#include "platform/engine/PhysicsPool.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define FT_POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FT_POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FT_POOL_POISON(p, n) ((void)(p), (void)(n))
#define FT_POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace physics_pool {
namespace {

// Each block starts with this, so a block can be released without its size.
struct alignas(16) Head {
    void* raw;  // what malloc returned, for blocks too big for a class
    uint32_t cls;
};
// Allocate and Release step over the head with pointer arithmetic, so its 16 bytes keep the
// caller's pointer 16-aligned.
static_assert(sizeof(Head) == 16);

constexpr uint32_t kClasses = 12;  // blocks of 32 bytes up to 64 KiB, head included
constexpr uint32_t kLarge = 0xffffffffu;
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kBlocksAtLeast = 8;

constexpr std::size_t BlockBytes(uint32_t cls) { return std::size_t{32} << cls; }

struct Class {
    void* free = nullptr;  // blocks given back, linked through their first word
    char* next = nullptr;  // the rest of the newest slab, not yet handed out
    char* end = nullptr;
};

Class classes[kClasses];
uint64_t grabs = 0;

void* AlignedAlloc(size_t size, int alignment) { return Allocate(size, alignment); }
void AlignedFree(void* p) { Release(p); }

}  // namespace

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    btAlignedAllocSetCustomAligned(&AlignedAlloc, &AlignedFree);
}

void* Allocate(std::size_t size, int alignment) {
    // The head counts towards the class: 100 bytes need 116, which lands in class 2 (128 bytes).
    const std::size_t need = size + sizeof(Head);
    uint32_t cls = 0;
    while (cls < kClasses && BlockBytes(cls) < need) ++cls;
    if (cls == kClasses || alignment > 16) {
        const std::size_t align = static_cast<std::size_t>(std::max(alignment, 16));
        char* raw = static_cast<char*>(std::malloc(need + align));
        if (!raw) return nullptr;
        ++grabs;
        // Rounds up past room for the head; alignment must be a power of two. With raw at 0x1010
        // and align 64 this gives 0x1040, the head just below it.
        auto at = (reinterpret_cast<std::uintptr_t>(raw) + sizeof(Head) + align - 1) & ~(align - 1);
        Head* h = reinterpret_cast<Head*>(at) - 1;
        h->raw = raw;
        h->cls = kLarge;
        return reinterpret_cast<void*>(at);
    }
    Class& c = classes[cls];
    const std::size_t bytes = BlockBytes(cls);
    char* block;
    if (c.free) {
        block = static_cast<char*>(c.free);
        FT_POOL_UNPOISON(block, bytes);
        c.free = *reinterpret_cast<void**>(block);
    } else {
        if (c.next == c.end) {
            // Both sizes are whole multiples of the block size, so next meets end exactly.
            const std::size_t slab = std::max(kSlabBytes, bytes * kBlocksAtLeast);
            c.next = static_cast<char*>(std::malloc(slab));  // 16-aligned, as every block size is
            if (!c.next) {
                // Leaves next and end both null, so the next call tries malloc again.
                c.end = nullptr;
                return nullptr;
            }
            c.end = c.next + slab;
            ++grabs;
        }
        block = c.next;
        c.next += bytes;
    }
    Head* h = reinterpret_cast<Head*>(block);
    h->raw = nullptr;
    h->cls = cls;
    return h + 1;
}

void Release(void* p) {
    if (!p) return;
    Head* h = static_cast<Head*>(p) - 1;
    if (h->cls == kLarge) {
        std::free(h->raw);
        return;
    }
    Class& c = classes[h->cls];
    const std::size_t bytes = BlockBytes(h->cls);
    *reinterpret_cast<void**>(h) = c.free;
    c.free = h;
    // The first word stays readable because it holds the free-list link, which overwrote the
    // head's raw.
    FT_POOL_POISON(reinterpret_cast<char*>(h) + sizeof(void*), bytes - sizeof(void*));
}

uint64_t SlabGrabs() { return grabs; }

}  // namespace physics_pool
