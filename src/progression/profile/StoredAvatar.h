// The saved avatar number, checked against the list that shows it.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::avatar {

// The stored avatar number, or 0 (logged) when it names no avatar of a list of `count`.
inline int StoredAvatar(const Component& c, size_t count) {
    const int avatar = c.profile().GetInt(keys::Avatar);
    if (avatar >= 0 && static_cast<size_t>(avatar) < count) return avatar;
    if (count > 0)
        c.LogWarning("\"Avatar\" holds " + std::to_string(avatar) + ", outside 0 to " + std::to_string(count - 1) +
                     "; showing avatar 0");
    return 0;
}

template <class T> T* Nth(std::vector<T>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace ft::avatar
