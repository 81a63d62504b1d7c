// Readable names for the cases of a parameterised suite, so that a failure reads
// "Maps/NextLevelTest.LoadsTheNextSceneOfTheMap/Map0Level13" rather than ".../1":
//   INSTANTIATE_TEST_SUITE_P(Maps, NextLevelTest, Values(...),
//                            [](const auto& p) { return CaseName("Map", p.param.map, "Level", p.param.level); });
// The parts are joined; a negative number reads "Minus1", a list of numbers "1And2" ("None" when
// empty); anything but letters and digits is dropped, since the test framework refuses it.
#pragma once
#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

namespace ft::test {

namespace detail {

inline void AppendCasePart(std::string& out, const std::string& text) {
    for (char ch : text)
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
}

inline void AppendCasePart(std::string& out, const char* text) { AppendCasePart(out, std::string(text ? text : "")); }

template <class T> void AppendCasePart(std::string& out, T n) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>, "a part is text, a whole number or a list of them");
    const long long v = static_cast<long long>(n);
    if (v < 0) out += "Minus";
    out += std::to_string(v < 0 ? -v : v);
}

inline void AppendCasePart(std::string& out, const std::vector<int>& numbers) {
    if (numbers.empty()) out += "None";
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += "And";
        AppendCasePart(out, numbers[i]);
    }
}

}  // namespace detail

template <class... Parts> std::string CaseName(const Parts&... parts) {
    std::string out;
    (detail::AppendCasePart(out, parts), ...);
    return out;
}

}  // namespace ft::test
