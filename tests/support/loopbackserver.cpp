#include "tests/support/loopbackserver.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>
#include <stdexcept>

namespace vantrel::testing {

namespace {

// Polls in short steps so that a stopping server never waits long on a socket.
constexpr int step = 50;
// A client that sends no complete head within this time is dropped.
constexpr int headwait = 5000;

#ifdef _WIN32
using Socket = SOCKET;
// Passed as send's flags, so both platforms share one call.
constexpr int nosignal = 0; // Windows raises no signal for a closed connection
int closesocket(Socket fd) {
    return ::closesocket(fd);
}
int poll(pollfd* fds, unsigned long count, int timeout) {
    return ::WSAPoll(fds, count, timeout);
}
void startsockets() {
    // The static lambda runs WSAStartup once per process, however many sockets are bound.
    static const bool started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}
#else
using Socket = int;
constexpr int nosignal = MSG_NOSIGNAL;
int closesocket(Socket fd) {
    return ::close(fd);
}
using ::poll;
void startsockets() {}
#endif

Socket boundsocket(int& port) {
    startsockets();
    const Socket fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    where.sin_port = 0;
    if (fd == static_cast<Socket>(-1) ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        throw std::runtime_error("cannot bind a loopback socket");
    }
    // The port was left 0 so the system picks a free one; getsockname reads back which, and ntohs
    // turns it into host order.
    socklen_t size = sizeof where;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &size);
    port = ntohs(where.sin_port);
    return fd;
}

// Waits at most one step (50 ms); true when data or a pending connection is waiting.
bool readable(Socket fd) {
    pollfd one{fd, POLLIN, 0};
    return poll(&one, 1, step) > 0;
}

std::string readhead(Socket fd, const std::atomic<bool>& stopping) {
    std::string head;
    // waited grows by one step every round, whether or not bytes came, so the head is abandoned
    // after about 100 rounds.
    for (int waited = 0; waited < headwait && !stopping; waited += step) {
        if (!readable(fd)) {
            continue;
        }
        char buffer[4096];
        const auto got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = head.find("\r\n\r\n");
        if (end != std::string::npos) {
            // Keeps the last header's CRLF but drops the empty line and any body bytes, e.g. "GET
            // / HTTP/1.1\r\nHost: x\r\n\r\nhi" becomes "GET / HTTP/1.1\r\nHost: x\r\n".
            head.resize(end + 2);
            break;
        }
    }
    return head;
}

std::string loopbackaddress(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

} // namespace

void LoopbackServer::Connection::send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // The client may hang up first (a cut body); that must not raise SIGPIPE.
        const auto put = ::send(static_cast<Socket>(socket_), bytes.data() + sent,
                                static_cast<int>(bytes.size() - sent), nosignal);
        // A closed or failed socket ends the send quietly, leaving the rest unsent.
        if (put <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(put);
    }
}

void LoopbackServer::Connection::holduntilstopped() {
    while (!stopping_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step));
    }
}

LoopbackServer::LoopbackServer(Reply reply) : reply_(std::move(reply)) {
    const Socket listener = boundsocket(port_);
    listener_ = static_cast<std::intptr_t>(listener);
    ::listen(listener, 8);
    // Started last, once the listener is listening, so serve never polls an unready socket.
    thread_ = std::thread([this] { serve(); });
}

LoopbackServer::~LoopbackServer() {
    // Must be set before the join: it ends serve's loop, a pending readhead and any
    // holduntilstopped reply.
    stopping_ = true;
    thread_.join();
    // Closed only after the join, so serve never touches a closed listener.
    closesocket(static_cast<Socket>(listener_));
}

std::string LoopbackServer::address(const std::string& path) const {
    return loopbackaddress(port_, path);
}

std::vector<std::string> LoopbackServer::heads() const {
    const std::lock_guard lock(mutex_);
    return heads_;
}

void LoopbackServer::serve() {
    while (!stopping_) {
        if (!readable(static_cast<Socket>(listener_))) {
            continue;
        }
        const Socket fd = ::accept(static_cast<Socket>(listener_), nullptr, nullptr);
        if (fd == static_cast<Socket>(-1)) {
            continue;
        }
        // Handled on the server thread, so the next accept waits until reply returns.
        Connection connection(static_cast<std::intptr_t>(fd), stopping_);
        connection.head = readhead(fd, stopping_);
        {
            const std::lock_guard lock(mutex_);
            // Stored before the reply runs, so heads() shows it while the reply is still going.
            heads_.push_back(connection.head);
        }
        reply_(connection);
        closesocket(fd);
    }
}

// Bound but never listening, so connections to this port are refused.
RefusingPort::RefusingPort() {
    socket_ = static_cast<std::intptr_t>(boundsocket(port_));
}

RefusingPort::~RefusingPort() {
    closesocket(static_cast<Socket>(socket_));
}

std::string RefusingPort::address(const std::string& path) const {
    return loopbackaddress(port_, path);
}

} // namespace vantrel::testing
