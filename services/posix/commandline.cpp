/*
 * On POSIX, arguments and paths pass through unchanged and standard output needs no setup.
 */
#include "services/platform.h"

namespace vantrel {

std::vector<std::string> commandline(int argc, char** argv) {
    return {argv, argv + argc};
}

void rawstandardoutput() {}

std::filesystem::path hostpath(const std::string& utf8) {
    return utf8;
}

} // namespace vantrel
