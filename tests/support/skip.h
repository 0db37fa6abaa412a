// A test that needs something from outside the program (a locale, a driver) skips where that is
// missing on a person's machine, and fails in CI (CI=true), where everything it needs is
// installed: there a skip would pass a test that never ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace vantrel::testing {

inline bool inci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

} // namespace vantrel::testing

#define VANTREL_SKIP_MISSING(what)                                                                 \
    if (::vantrel::testing::inci()) {                                                              \
        GTEST_FAIL() << "missing in CI: " << (what);                                               \
    } else                                                                                         \
        GTEST_SKIP() << "missing here: " << (what)
