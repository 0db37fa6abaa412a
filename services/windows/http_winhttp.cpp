#include "services/windows/http.h"

#include "text/wide.h"

#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <memory>

namespace vantrel {

namespace {

using Steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct CloseInternet {
    void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, CloseInternet>;

// One read of one address: the connection, the request and the time it may take.
class Read {
  public:
    Read(HINTERNET session, Steady::time_point deadline) : session_(session), deadline_(deadline) {}

    // Sends the request and waits for the response's head; false when it never came.
    bool open(const std::wstring& address) {
        URL_COMPONENTS parts{};
        parts.dwStructSize = sizeof parts;
        wchar_t host[256];
        parts.lpszHostName = host;
        parts.dwHostNameLength = static_cast<DWORD>(std::size(host));
        parts.dwUrlPathLength = static_cast<DWORD>(-1);
        parts.dwExtraInfoLength = static_cast<DWORD>(-1);
        if (!WinHttpCrackUrl(address.c_str(), static_cast<DWORD>(address.size()), 0, &parts) ||
            (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) ||
            parts.dwHostNameLength == 0) {
            return false;
        }
        std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
        path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        if (path.empty()) {
            path = L"/";
        }
        connection_.reset(WinHttpConnect(session_, host, parts.nPort, 0));
        if (!connection_) {
            return false;
        }
        // WinHTTP keeps no cache, so every read reaches the server.
        const DWORD flags = parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0;
        request_.reset(WinHttpOpenRequest(connection_.get(), L"GET", path.c_str(), L"HTTP/1.0",
                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags));
        if (!request_) {
            return false;
        }
        // Redirects are followed by the caller, one hop at a time, so that each is checked.
        DWORD off = WINHTTP_DISABLE_REDIRECTS;
        WinHttpSetOption(request_.get(), WINHTTP_OPTION_DISABLE_FEATURE, &off, sizeof off);
        // Ask every cache on the way for a fresh copy: Pragma for HTTP/1.0 caches,
        // Cache-Control for newer ones.
        static const wchar_t headers[] = L"Accept: */*\r\n"
                                         L"Pragma: no-cache\r\n"
                                         L"Cache-Control: no-cache\r\n";
        return limit() &&
               WinHttpSendRequest(request_.get(), headers, static_cast<DWORD>(-1L),
                                  WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
               limit() && WinHttpReceiveResponse(request_.get(), nullptr);
    }

    DWORD status() const {
        DWORD status = 0;
        DWORD size = sizeof status;
        WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
        return status;
    }

    std::wstring location() const {
        DWORD size = 0;
        WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX,
                            WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
        if (size == 0) {
            return {};
        }
        std::wstring location(size / sizeof(wchar_t) + 1, L'\0');
        if (!WinHttpQueryHeaders(request_.get(), WINHTTP_QUERY_LOCATION,
                                 WINHTTP_HEADER_NAME_BY_INDEX, location.data(), &size,
                                 WINHTTP_NO_HEADER_INDEX)) {
            return {};
        }
        location.resize(size / sizeof(wchar_t));
        return location;
    }

    // Reads the body up to the limit, as far as the time allows; what came is the page.
    void body(Bytes& body) {
        while (body.size() < httplimits::bodylimit && limit()) {
            DWORD available = 0;
            if (!WinHttpQueryDataAvailable(request_.get(), &available) || available == 0) {
                return;
            }
            const DWORD wanted = static_cast<DWORD>(
                std::min<std::size_t>(available, httplimits::bodylimit - body.size()));
            const std::size_t at = body.size();
            body.resize(at + wanted);
            DWORD got = 0;
            const bool read = WinHttpReadData(request_.get(), body.data() + at, wanted, &got);
            body.resize(at + (read ? got : 0));
            if (!read || got == 0) {
                return;
            }
        }
    }

  private:
    // Gives every wait that follows only the time that is left; false when none is.
    bool limit() {
        const auto left = std::chrono::ceil<milliseconds>(deadline_ - Steady::now());
        if (left <= milliseconds::zero()) {
            return false;
        }
        const int wait = static_cast<int>(left.count());
        HINTERNET handle = request_ ? request_.get() : session_;
        // The wait for the response's head has a limit of its own.
        DWORD response = static_cast<DWORD>(wait);
        WinHttpSetOption(handle, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &response,
                         sizeof response);
        return WinHttpSetTimeouts(handle, wait, wait, wait, wait);
    }

    HINTERNET session_;
    Steady::time_point deadline_;
    Internet connection_;
    Internet request_;
};

bool startswith(std::string_view text, std::string_view lowerprefix) {
    return text.size() >= lowerprefix.size() &&
           std::equal(lowerprefix.begin(), lowerprefix.end(), text.begin(), [](char lower, char c) {
               return lower == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
           });
}

} // namespace

WinHttp::WinHttp(std::chrono::milliseconds budget) : deadline_(Steady::now() + budget) {}

Text redirecttarget(const Text& from, const Text& location) {
    if (startswith(location, "http://") || startswith(location, "https://") ||
        location.find(':') < location.find_first_of("/?#")) {
        return location; // absolute, of whatever scheme: the caller checks the scheme
    }
    const std::size_t scheme = from.find("://");
    if (scheme == Text::npos) {
        return location;
    }
    if (location.starts_with("//")) {
        return from.substr(0, scheme + 1) + location;
    }
    const std::size_t root = from.find_first_of("/?#", scheme + 3);
    const Text origin = from.substr(0, root);
    if (location.starts_with("/")) {
        return origin + location;
    }
    const Text path =
        root == Text::npos ? "/" : from.substr(root, from.find_first_of("?#", root) - root);
    return origin + path.substr(0, path.rfind('/') + 1) + location;
}

Bytes WinHttp::get(const Text& address) {
    if (address.empty() || Steady::now() >= deadline_) {
        return {};
    }
    const auto deadline = deadline_;
    const std::wstring agent = *towide(httplimits::useragent, Narrow::utf8, Unconvertible::replace);
    // A direct connection, whatever proxy the system names.
    const Internet session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_NO_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return {};
    }
    Text current = address;
    for (int hop = 0;; ++hop) {
        Read read(session.get(), deadline);
        Bytes body;
        if (!read.open(*towide(current, Narrow::gbk, Unconvertible::replace))) {
            return body;
        }
        const DWORD status = read.status();
        const std::wstring location = read.location();
        if (status < 300 || status > 399 || location.empty()) {
            read.body(body);
            return body;
        }
        // A redirect not taken means the page was never reached.
        const Text next =
            redirecttarget(current, *fromwide(location, Narrow::gbk, Unconvertible::replace));
        if (hop == httplimits::redirectlimit || !httplimits::followable(current, next)) {
            return {};
        }
        current = next;
    }
}

} // namespace vantrel
