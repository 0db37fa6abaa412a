// The Linux program as vantrel runs it: the Qt kit around the program, with the services
// handed in so that the HTTP client's time budget can start with the process.
#pragma once

#include "program/webaddresses.h"
#include "services/services.h"

namespace vantrel {

// Runs the program in programdirectory (GBK) on the QApplication already made; its exit code.
int runqtprogram(Services services, const Text& programdirectory,
                 const Addresses& addresses = builtaddresses());

} // namespace vantrel
