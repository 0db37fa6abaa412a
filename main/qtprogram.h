// The Linux program as vantrel runs it: the Qt kit and the Linux services around the program,
// with the HTTP client handed in so that its time budget can start with the process.
#pragma once

#include "kit/services.h"

namespace vantrel {

// Runs the program in programdirectory (GBK) on the QApplication already made; its exit code.
int runqtprogram(Http& http, const Text& programdirectory);

} // namespace vantrel
