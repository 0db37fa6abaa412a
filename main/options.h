// The Linux program's command line: its own two options, and the ones Qt takes for itself
// (a session manager restarts the program with -session, say).
#pragma once

#include <string>
#include <vector>

namespace vantrel {

struct Commandline {
    bool version = false;
    bool help = false;
    // The first argument that is neither ours nor Qt's; empty when there is none.
    std::string unknown;
};

Commandline readcommandline(const std::vector<std::string>& arguments);

} // namespace vantrel
