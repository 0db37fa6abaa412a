/*
 * Splits a filter at each '|' and pairs the pieces as display text and pattern.
 */
#include "ui/filefilter.h"

namespace vantrel::ui {

std::vector<FileFilter> filefilters(std::string_view filter) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t bar = filter.find('|', start);
        // At the last piece bar is npos, so substr runs to the end; "Text|*.txt|All" gives three
        // pieces and one pair.
        parts.push_back(filter.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    std::vector<FileFilter> filters;
    for (std::size_t at = 0; at + 1 < parts.size(); at += 2) {
        filters.push_back({parts[at], parts[at + 1]});
    }
    return filters;
}

} // namespace vantrel::ui
