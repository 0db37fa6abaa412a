/*
 * Decides whether an HTTP redirect may be followed by comparing the scheme prefixes of both
 * addresses, ignoring letter case.
 */
#include "services/httplimits.h"

#include <algorithm>
#include <string_view>

namespace vantrel::httplimits {

namespace {

bool startswith(std::string_view text, std::string_view lowerprefix) {
    return text.size() >= lowerprefix.size() &&
           std::equal(lowerprefix.begin(), lowerprefix.end(), text.begin(), [](char lower, char c) {
               return lower == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
           });
}

bool secure(std::string_view address) {
    return startswith(address, "https://");
}

} // namespace

bool followable(const Text& from, const Text& to) {
    if (secure(from)) {
        return secure(to);
    }
    return secure(to) || startswith(to, "http://");
}

} // namespace vantrel::httplimits
