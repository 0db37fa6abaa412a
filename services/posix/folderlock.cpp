#include "services/posix/folderlock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vantrel {

bool lockfolder(const std::string& folder) {
    // The folder itself is locked, not a file in it: a read-only folder is locked all the same.
    // Not inherited by the programs the shell starts, which may outlive this one.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return true;
    }
    int locked = 0;
    do {
        locked = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(descriptor);
        return !held;
    }
    // Kept open, and so locked, until the process ends.
    return true;
}

} // namespace vantrel
