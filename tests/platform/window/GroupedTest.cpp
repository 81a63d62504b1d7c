/*
 * Runs window::Grouped over pairs of an input text and the text expected back.
 */
#include <gtest/gtest.h>

#include "platform/window/Parts.h"

namespace ft::test {
namespace {

TEST(Grouped, CountsGetTheirThousandsGroupedWordsAndTimesDoNot) {
    // Digits right after a letter or an underscore stay as they are; those after a space, slash or
    // minus sign get commas.
    const std::pair<const char*, const char*> cases[] = {
        {"1500", "1,500"},
        {"Reward: 8000", "Reward: 8,000"},
        {"30/1200", "30/1,200"},
        {"1234567", "1,234,567"},
        {"999", "999"},
        {"-2500", "-2,500"},
        {"player1213", "player1213"},
        {"12:05:30", "12:05:30"},
        {"gun_1000", "gun_1000"},
        {"", ""},
    };
    for (auto [text, shown] : cases) EXPECT_EQ(window::Grouped(text), shown) << text;
}

}  // namespace
}  // namespace ft::test
