// One running program per folder: a second start would empty the record file and share the
// word library while the first is still playing.
#pragma once

#include <string>

namespace vantrel {

// Takes the folder's lock for the rest of the process; the system drops it when the process
// ends, however it ends, so a crash never blocks the next start. False only when another
// running process holds it: a folder that cannot be locked lets the program start.
bool lockfolder(const std::string& folder);

} // namespace vantrel
