#pragma once

#include <string_view>
#include <vector>

namespace vantrel::ui {

struct FileFilter {
    std::string_view shown;   // what the dialog's file-type box shows
    std::string_view pattern; // "*.txt", or several joined by ';'
};

// A file dialog's "display text|pattern|display text|pattern..." as its pairs; a display text
// without a pattern after it is left out.
std::vector<FileFilter> filefilters(std::string_view filter);

} // namespace vantrel::ui
