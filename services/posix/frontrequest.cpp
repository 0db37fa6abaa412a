/*
 * The running copy binds a listening socket under a name made from the user and the folder, then
 * watches its descriptor. A second copy makes the same name and only connects to it, and each
 * connection accepted counts as one request.
 */
#include "services/posix/frontrequest.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vantrel {

namespace {

// An abstract socket (no file to leave behind), named for the user and the folder; a long
// folder name is replaced by its hash, as the name has little room.
sockaddr_un address(const std::string& folder, socklen_t& length) {
    std::string name = "vantrel-front-" + std::to_string(::getuid()) + ":" + folder;
    sockaddr_un place{};
    place.sun_family = AF_UNIX;
    if (name.size() > sizeof place.sun_path - 1) {
        name = "vantrel-front-" + std::to_string(::getuid()) + "#" +
               std::to_string(std::hash<std::string>{}(folder));
    }
    // sun_path[0] stays zero from the value-initialisation, which makes the name abstract; the
    // name carries no terminating zero, so its size travels in length.
    std::memcpy(place.sun_path + 1, name.data(), name.size());
    // For uid 1000 and folder /srv/g the name is vantrel-front-1000:/srv/g, 25 bytes, so length is
    // the offset of sun_path plus 26.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return place;
}

} // namespace

int listenforfront(const std::string& folder) {
    socklen_t length = 0;
    const sockaddr_un place = address(folder, length);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return -1;
    }
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&place), length) != 0 ||
        ::listen(descriptor, 8) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool takefrontrequests(int descriptor) {
    bool asked = false;
    for (;;) {
        // The listening socket is non-blocking, so once the queue is empty accept4 fails with
        // EAGAIN and the loop ends.
        const int caller = ::accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        if (caller < 0) {
            if (errno == EINTR) {
                continue;
            }
            return asked;
        }
        // The connection is the request: nothing needs reading.
        ::close(caller);
        asked = true;
    }
}

bool askforfront(const std::string& folder) {
    socklen_t length = 0;
    const sockaddr_un place = address(folder, length);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return false;
    }
    int connected = 0;
    do {
        connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&place), length);
    } while (connected != 0 && errno == EINTR);
    ::close(descriptor);
    // A connect that succeeds is the whole request, since the listener's backlog queues it before
    // any accept.
    return connected == 0;
}

} // namespace vantrel
