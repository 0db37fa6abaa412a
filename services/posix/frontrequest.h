// A second start in a folder where the program already runs shows nothing of its own: it asks
// the running copy, over a local socket named for the folder and the user, to bring its window
// to the front.
#pragma once

#include <string>

namespace vantrel {

// Listens for such requests for the rest of the process: the descriptor to watch for them, or
// -1 when no one can reach this copy (the second start then only ends).
int listenforfront(const std::string& folder);

// Takes every request waiting on the descriptor; true when there was one.
bool takefrontrequests(int descriptor);

// Asks the copy running in the folder to come to the front; false when none listens.
bool askforfront(const std::string& folder);

} // namespace vantrel
