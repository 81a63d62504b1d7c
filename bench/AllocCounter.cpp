// The bench binary's own malloc family, counting every heap allocation (the game's, through
// operator new, and the libraries' own: physics, navigation, SQLite), so a benchmark can say
// how many a frame makes. With FIRETEAM_BENCH_ALLOC_SITES=1 the call stacks of the allocations made under
// an AllocationSites are tallied and printed.
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

void Count() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_sites) Tally();
}

}  // namespace

// glibc's own entry points underneath: replacing malloc, calloc, realloc and free (and the
// aligned forms) is the documented way to watch every allocation of a program.
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t n);
void* __libc_memalign(std::size_t alignment, std::size_t n);
void __libc_free(void* p);

void* malloc(std::size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
    Count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

// The standard library's operator new calls malloc, so it is counted there.

namespace ft::bench {

uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

AllocationSites::AllocationSites() {
    const char* on = std::getenv("FIRETEAM_BENCH_ALLOC_SITES");
    if (!on || on[0] != '1' || g_sites) return;
    static std::array<Site, kSites> table;  // a hunting aid: one table for the program
    table = {};
    void* warm[1];
    backtrace(warm, 1);  // its first call loads the unwinder, which allocates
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
