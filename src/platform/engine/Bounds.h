// Bounds-checked reads of arrays indexed by a profile or scene value. Game code never indexes
// such an array directly: an out-of-range index is logged and the step is skipped.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace ft {

// Pointer to element `index`, or null (with one log line naming `what`) when out of range.
template <class T> T* TryAt(std::vector<T>& v, long long index, LogSink& log, const char* what) {
    if (index < 0 || index >= static_cast<long long>(v.size())) {
        log.LogWarning(std::string(what) + ": index " + std::to_string(index) + " is out of range (0 to " +
                       std::to_string(static_cast<long long>(v.size()) - 1) + "); step skipped");
        return nullptr;
    }
    return &v[static_cast<size_t>(index)];
}
template <class T> const T* TryAt(const std::vector<T>& v, long long index, LogSink& log, const char* what) {
    return TryAt(const_cast<std::vector<T>&>(v), index, log, what);
}
// Silent form, for places where out of range is an ordinary outcome.
template <class T> T* TryAtQuiet(std::vector<T>& v, long long index) {
    return index >= 0 && index < static_cast<long long>(v.size()) ? &v[static_cast<size_t>(index)] : nullptr;
}

}  // namespace ft
