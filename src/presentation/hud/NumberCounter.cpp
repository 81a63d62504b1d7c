#include "presentation/hud/NumberCounter.h"

#include <charconv>
#include <cmath>

namespace ft {

namespace {
// Whole numbers without decimals, others in their shortest form, as score labels read.
std::string FloatText(float v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
}  // namespace

void NumberCounter::Start() { StartRoutine(CountUp(), "CountUp"); }

Routine NumberCounter::CountUp() {
    while (currentDisplayScore < targetScore) {
        currentDisplayScore = Mathf::Clamp(currentDisplayScore + 10.0f, 0.0f, targetScore);
        SetText(field, FloatText(currentDisplayScore));
        co_await NextFrame();
    }
}

}  // namespace ft
