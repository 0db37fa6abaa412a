/*
 * Linux platform calls: arguments and paths pass through as UTF-8, and standard output needs no
 * setup.
 */
#include "kit/platform.h"

namespace vantrel {

std::vector<std::string> commandline(int argc, char** argv) {
    return {argv, argv + argc};
}

void rawstandardoutput() {}

std::filesystem::path hostpath(const std::string& utf8) {
    return utf8;
}

Text programpath(const std::filesystem::path& path) {
    return fromutf8(path.string());
}

} // namespace vantrel
