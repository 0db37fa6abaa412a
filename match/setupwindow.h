// The team match's setup window: the teams and the settings, kept as the last setup.
#pragma once

#include "program/program.h"

namespace vantrel {

// Opens the setup modally over the main window; a new match when the host starts one (the
// setup is then closed), none when he cancels.
std::optional<Match> opensetup(Program& program);

} // namespace vantrel
