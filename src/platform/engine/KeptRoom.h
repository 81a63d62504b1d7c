// KeptRoom<T>: a std::vector whose copies take the original's room along with its items. A
// component's list reserved on its template when a level loads (OnCopiesReady) is then as
// roomy in every copy made of it, so no copy grows it, and so allocates, in play.
#pragma once
#include <vector>

namespace ft {

template <class T> class KeptRoom : public std::vector<T> {
public:
    KeptRoom() = default;
    KeptRoom(const KeptRoom& o) : std::vector<T>() {
        this->reserve(o.capacity());
        this->assign(o.begin(), o.end());
    }
    KeptRoom(KeptRoom&&) noexcept = default;
    KeptRoom& operator=(const KeptRoom& o) {
        if (this == &o) return *this;
        if (this->capacity() < o.capacity()) this->reserve(o.capacity());
        this->assign(o.begin(), o.end());
        return *this;
    }
    KeptRoom& operator=(KeptRoom&&) noexcept = default;
};

}  // namespace ft
