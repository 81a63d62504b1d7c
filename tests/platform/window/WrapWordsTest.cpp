#include <gtest/gtest.h>

#include "platform/window/Parts.h"

namespace ft::test {
namespace {

// One unit of width per character keeps the cases readable.
float Chars(const std::string& s) { return static_cast<float>(s.size()); }

TEST(WrapWords, BreaksAtSpacesWithoutLosingAWord) {
    struct Case {
        std::string line;
        float width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Aim for the head.", 40, {"Aim for the head."}},
        {"They hold the houses by the well.", 15, {"They hold the", "houses by the", "well."}},
        {"Armoured squads", 5, {"Armoured", "squads"}},  // a word wider than the box stays whole
        {"", 10, {""}},
        {"a  b", 1, {"a", "b"}},  // spaces at a break go, never a word
    };
    for (const Case& c : cases) EXPECT_EQ(window::WrapWords(c.line, c.width, Chars), c.pieces) << c.line;
}

}  // namespace
}  // namespace ft::test
