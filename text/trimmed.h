// The blanks around a line of a settings file (vantrel.ini, vantrel-match.ini), or around its
// key and its value.
#pragma once

#include <string_view>

namespace vantrel {

// The text without the spaces, tabs and carriage returns before and after it.
constexpr std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace vantrel
