/*
 * Checks two layout helpers. filefilters reads a dialog filter string split on '|' as pairs of
 * shown text and pattern, and drops a final piece that has no partner. fittingsize returns the
 * largest font size, no larger than the one asked for, whose measured width fits the room, and
 * never less than 1.
 */
#include "ui/filefilter.h"
#include "ui/wordfit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::ui {
namespace {

TEST(LayoutRules, AFilterIsReadAsPairsOfShownTextAndPattern) {
    struct Case {
        std::string filter;
        std::vector<std::pair<std::string, std::string>> pairs;
    };
    const Case cases[] = {
        {"所有文件（*.txt）|*.txt", {{"所有文件（*.txt）", "*.txt"}}},
        {"A|*.a|B|*.b;*.c", {{"A", "*.a"}, {"B", "*.b;*.c"}}},
        {"no pattern", {}},
        {"A|*.a|dangling", {{"A", "*.a"}}},
        {"", {}},
    };
    for (const Case& test : cases) {
        std::vector<std::pair<std::string, std::string>> read;
        for (const FileFilter& each : filefilters(test.filter)) {
            read.emplace_back(each.shown, each.pattern);
        }
        EXPECT_EQ(read, test.pairs) << test.filter;
    }
}

// A face whose text is 10 pixels wide per point of size, plus one where hinting adds a pixel.
TEST(LayoutRules, AWordShrinksToTheLargestSizeThatFits) {
    // With this measure 40 is 400 wide, since 40 is not a multiple of 3, and 29 is 290 wide.
    const auto wide = [](int size) { return size * 10 + (size % 3 == 0 ? 1 : 0); };
    EXPECT_EQ(fittingsize(40, 500, wide), 40);
    // A width equal to the room still fits: 400 in 400 keeps 40.
    EXPECT_EQ(fittingsize(40, 400, wide), 40);
    EXPECT_EQ(fittingsize(40, 300, wide), 29); // 30 is 301 wide
    // Even size 1, at 10 wide, does not fit in 5, and 1 is still returned.
    EXPECT_EQ(fittingsize(40, 5, wide), 1);
    EXPECT_EQ(fittingsize(1, 5, wide), 1);
}

} // namespace
} // namespace vantrel::ui
