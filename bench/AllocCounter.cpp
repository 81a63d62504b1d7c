// The bench binary's own operator new and delete: plain malloc and free with a counter, so a
// benchmark can say how many heap allocations a frame makes. With FIRETEAM_BENCH_ALLOC_SITES=1
// the call stacks of the allocations made under an AllocationSites are tallied and printed.
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "BenchKit.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

// A fixed table of call stacks, filled without allocating (the tally runs inside operator new).
constexpr int kDepth = 12;
constexpr int kSites = 512;
struct Site {
    std::array<void*, kDepth> frames{};
    int depth = 0;
    uint64_t count = 0;
};
std::array<Site, kSites>* g_sites = nullptr;
bool g_inTally = false;

void Tally() {
    if (!g_sites || g_inTally) return;
    g_inTally = true;
    Site s;
    s.depth = backtrace(s.frames.data(), kDepth);
    for (auto& slot : *g_sites) {
        if (slot.count == 0) {
            slot = s;
            slot.count = 1;
            break;
        }
        if (slot.depth == s.depth && std::equal(slot.frames.begin(), slot.frames.begin() + s.depth, s.frames.begin())) {
            ++slot.count;
            break;
        }
    }
    g_inTally = false;
}

void* Allocate(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_sites) Tally();
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t n, std::align_val_t al) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_sites) Tally();
    const auto a = static_cast<std::size_t>(al);
    void* p = std::aligned_alloc(a, (std::max<std::size_t>(n, 1) + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace ft::bench {

uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

AllocationSites::AllocationSites() {
    const char* on = std::getenv("FIRETEAM_BENCH_ALLOC_SITES");
    if (!on || on[0] != '1' || g_sites) return;
    static std::array<Site, kSites> table;  // a hunting aid: one table for the program
    table = {};
    g_sites = &table;
}

AllocationSites::~AllocationSites() {
    if (!g_sites) return;
    auto* table = g_sites;
    g_sites = nullptr;
    std::array<Site*, kSites> order{};
    int n = 0;
    for (auto& s : *table)
        if (s.count) order[static_cast<size_t>(n++)] = &s;
    std::sort(order.begin(), order.begin() + n, [](const Site* a, const Site* b) { return a->count > b->count; });
    for (int i = 0; i < std::min(n, 25); ++i) {
        Site& s = *order[static_cast<size_t>(i)];
        std::fprintf(stderr, "--- %llu allocations from:\n", static_cast<unsigned long long>(s.count));
        backtrace_symbols_fd(s.frames.data() + 2, s.depth - 2, 2);  // past Tally and Allocate
    }
}

}  // namespace ft::bench
