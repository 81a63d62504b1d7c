// Watched<T>: a plain field whose writes are counted, for the fields physics builds its objects
// from (collider shapes and bounciness, layers, body settings). A physics pass after no write
// looks at none of its colliders, so a big still scene costs nothing a frame.
//
// It reads as its value (`float r = sphere.radius;`); a Vector3's parts are read through get()
// (`box.size.get().y`), and a write is always to the whole field (`box.size = {1, 2, 1}`).
#pragma once
#include <atomic>
#include <cstdint>

namespace ft {

namespace detail {
// Every write to a watched field in the program so far, from any world.
inline std::atomic<uint64_t> watchedWrites{0};
}  // namespace detail

inline uint64_t WatchedWrites() { return detail::watchedWrites.load(std::memory_order_relaxed); }

template <class T> class Watched {
public:
    constexpr Watched() = default;
    constexpr Watched(const T& v) : value_(v) {}  // NOLINT: reads and is made as a T
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& o) { return *this = o.value_; }
    Watched& operator=(const T& v) {
        value_ = v;
        detail::watchedWrites.fetch_add(1, std::memory_order_relaxed);
        return *this;
    }
    template <class U> Watched& operator+=(const U& u) { return *this = value_ + u; }
    template <class U> Watched& operator-=(const U& u) { return *this = value_ - u; }
    template <class U> Watched& operator*=(const U& u) { return *this = value_ * u; }
    template <class U> Watched& operator/=(const U& u) { return *this = value_ / u; }

    operator const T&() const { return value_; }  // NOLINT: reads as its value
    const T& get() const { return value_; }

private:
    T value_{};
};

}  // namespace ft
