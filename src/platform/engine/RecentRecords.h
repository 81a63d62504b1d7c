// RecentRecords<T>: the last `capacity` records of something that happens all game long (sounds
// played, tracers and impacts shown, triggers fired), kept for tests, the transcript and the
// window. Its room is made with it, so recording never goes to the heap, and a session however
// long holds no more than the capacity.
//
// Indexes run from the oldest record still held. total() counts every record since the last
// Clear, so a reader that remembers how far it has read (a position up to total()) carries on
// with at(position) from first() on; a position past total() means the records were cleared.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ft {

template <class T> class RecentRecords {
public:
    explicit RecentRecords(size_t capacity) : slots_(capacity) {}

    // A record copied in is assigned over the slot's old one, so a text reuses the old one's room.
    void push_back(const T& record) { Put(record); }
    void push_back(T&& record) { Put(std::move(record)); }
    void clear() {
        start_ = held_ = 0;
        total_ = 0;
    }

    size_t size() const { return held_; }
    bool empty() const { return held_ == 0; }
    size_t capacity() const { return slots_.size(); }
    const T& operator[](size_t i) const { return *slots_[(start_ + i) % slots_.size()]; }
    const T& back() const { return (*this)[held_ - 1]; }

    size_t total() const { return total_; }
    size_t first() const { return total_ - held_; }
    const T& at(size_t position) const { return (*this)[position - first()]; }
    // Where a reader that had read up to `seen` goes on from (the oldest held, if it fell behind).
    size_t ResumeFrom(size_t seen) const { return seen > total_ ? first() : std::max(seen, first()); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const RecentRecords* r, size_t i) : r_(r), i_(i) {}
        const T& operator*() const { return (*r_)[i_]; }
        const T* operator->() const { return &(*r_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RecentRecords* r_;
        size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, held_}; }

private:
    template <class U> void Put(U&& record) {
        if (slots_.empty()) return;
        std::optional<T>& slot = slots_[(start_ + held_) % slots_.size()];
        if constexpr (std::is_assignable_v<T&, U&&>) {
            if (slot)
                *slot = std::forward<U>(record);
            else
                slot.emplace(std::forward<U>(record));
        } else {
            slot.emplace(std::forward<U>(record));  // records of references are made in place
        }
        if (held_ < slots_.size())
            ++held_;
        else
            start_ = (start_ + 1) % slots_.size();
        ++total_;
    }

    std::vector<std::optional<T>> slots_;
    size_t start_ = 0;  // the oldest held
    size_t held_ = 0;
    size_t total_ = 0;
};

}  // namespace ft
