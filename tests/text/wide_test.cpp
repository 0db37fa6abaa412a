#include "text/wide.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Each policy on what converts and on what does not, both ways and for both narrow encodings.
TEST(Wide, PoliciesForWhatDoesNotConvert) {
    struct Case {
        std::string narrow;
        Narrow encoding;
        std::optional<std::wstring> strict;
        std::wstring replaced;
    };
    const Case cases[] = {
        {"", Narrow::gbk, L"", L""},
        {"ID 42", Narrow::gbk, L"ID 42", L"ID 42"},
        {"\xB2\xC2\xB4\xCA", Narrow::gbk, L"\u731C\u8BCD", L"\u731C\u8BCD"},
        // A bad byte loses nothing after it.
        {"a\x81 b\xB2\xC2", Narrow::gbk, std::nullopt, L"a\uFFFD b\u731C"},
        {"\xB2", Narrow::gbk, std::nullopt, L"\uFFFD"},
        {"\xE7\x8C\x9C", Narrow::utf8, L"\u731C", L"\u731C"},
        {"a\xFF", Narrow::utf8, std::nullopt, L"a\uFFFD"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.narrow);
        EXPECT_EQ(towide(each.narrow, each.encoding, Unconvertible::fail), each.strict);
        EXPECT_EQ(towide(each.narrow, each.encoding, Unconvertible::replace), each.replaced);
    }

    // Thai has no GBK form; a lone surrogate no UTF-8 one.
    EXPECT_EQ(fromwide(L"\u731C", Narrow::gbk, Unconvertible::fail), "\xB2\xC2");
    EXPECT_EQ(fromwide(L"a\u0E01", Narrow::gbk, Unconvertible::fail), std::nullopt);
    EXPECT_EQ(fromwide(L"a\u0E01", Narrow::gbk, Unconvertible::replace), "a?");
    EXPECT_EQ(fromwide(L"\u731C", Narrow::utf8, Unconvertible::fail), "\xE7\x8C\x9C");
    EXPECT_EQ(fromwide(L"a\xD800", Narrow::utf8, Unconvertible::fail), std::nullopt);
    EXPECT_EQ(fromwide(L"a\xD800", Narrow::utf8, Unconvertible::replace), "a\xEF\xBF\xBD");
}

} // namespace
} // namespace vantrel
