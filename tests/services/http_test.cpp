// The platform's HTTP client against a real server on loopback.
#include "services/platform.h"
#include "tests/support/loopbackserver.h"
#ifndef _WIN32
#include "tlsserver.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

namespace vantrel {
namespace {

using testing::LoopbackServer;
using testing::RefusingPort;
using namespace std::chrono_literals;

// A request head as the loopback server received it: the request line, then each header under its
// lower-cased name, with a later duplicate replacing an earlier one.
struct Request {
    std::string line;
    std::map<std::string, std::string> headers; // names in lower case
};

Request parse(const std::string& head) {
    Request request;
    std::istringstream lines(head);
    std::getline(lines, request.line);
    request.line.pop_back(); // CR
    for (std::string line; std::getline(lines, line) && line.size() > 1;) {
        line.pop_back();
        const std::size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        request.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return request;
}

// The response is captured by value, so every connection gets the same bytes after the caller's
// string is gone.
LoopbackServer::Reply page(std::string response) {
    return [response](LoopbackServer::Connection& connection) { connection.send(response); };
}

class HttpTest : public ::testing::Test {
  protected:
    // A proxy named in the environment must be ignored: this one refuses every connection.
    void SetUp() override {
        // Every proxy variable names the refusing port, so a client that honoured one would get no
        // page at all. The tests that read real pages would then fail.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy"}) {
            setvariable(name, proxy.address(""));
        }
    }
    void TearDown() override {
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy"}) {
            // On POSIX an empty value unsets the variable, so later tests see no proxy at all.
            setvariable(name, "");
        }
    }
    static void setvariable(const char* name, const std::string& value) {
#ifdef _WIN32
        _putenv_s(name, value.c_str());
#else
        if (value.empty()) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value.c_str(), 1);
        }
#endif
    }
    RefusingPort proxy;
};

TEST_F(HttpTest, ReadsThePageWithTheGamesOwnRequest) {
    // The explicit length of 16 keeps the NUL and the 0xff byte: "version <" is 9 bytes, plus 2,
    // plus " page" (5). A NUL-terminated constructor would stop at 9, so the check proves the body
    // comes back byte for byte.
    const std::string body("version <\0\xff page", 16);
    LoopbackServer server(page("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body));
    PlatformHttp http;

    EXPECT_EQ(http.get(server.address("/version?a=1")), body);

    // A single head shows the client made one request and did not retry.
    ASSERT_EQ(server.heads().size(), 1u);
    Request request = parse(server.heads()[0]);
    EXPECT_EQ(request.line, "GET /version?a=1 HTTP/1.0");
    EXPECT_EQ(request.headers["accept"], "*/*");
    EXPECT_EQ(request.headers["user-agent"], "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(request.headers["pragma"], "no-cache");
    EXPECT_EQ(request.headers["cache-control"], "no-cache");
    // The proxy-specific header being absent shows the request went straight to the server and not
    // through a proxy.
    EXPECT_EQ(request.headers.count("proxy-connection"), 0u);
}

TEST_F(HttpTest, GivesAnErrorPagesBody) {
    LoopbackServer server(page("HTTP/1.0 404 Not Found\r\nContent-Length: 8\r\n\r\nnot here"));
    PlatformHttp http;
    EXPECT_EQ(http.get(server.address("/missing")), "not here");
}

TEST_F(HttpTest, GivesNothingWithoutAConnectionOrAnAddress) {
    LoopbackServer server(page("HTTP/1.0 200 OK\r\n\r\nfine"));
    PlatformHttp http(1s);
    // Each of these fails before any wait: an empty address, an unclosed IPv6 bracket, a scheme
    // other than HTTP, and a port that refuses.
    EXPECT_EQ(http.get(""), "");
    EXPECT_EQ(http.get("http://[::1"), "");
    EXPECT_EQ(http.get("ftp://127.0.0.1/"), "");
    EXPECT_EQ(http.get(proxy.address("/refused")), "");
    // None of these waited on anything, so the budget is still there for a real read.
    EXPECT_EQ(http.get(server.address("/")), "fine");
}

TEST_F(HttpTest, ASilentServerUsesUpTheBudgetOfEveryLaterRead) {
    LoopbackServer silent([](LoopbackServer::Connection& c) { c.holduntilstopped(); });
    LoopbackServer answering(page("HTTP/1.0 200 OK\r\n\r\nfine"));
    PlatformHttp http(1s);

    // The silent server holds the connection, so this read spends the whole one-second budget. The
    // next read finds nothing left and never connects, which is why the answering server saw no
    // head.
    EXPECT_EQ(http.get(silent.address("/")), "");
    EXPECT_EQ(http.get(answering.address("/")), "");
    EXPECT_TRUE(answering.heads().empty());
}

TEST_F(HttpTest, TheBudgetRunsFromTheClientsMakingNotFromItsReads) {
    // The rest of start-up spends the budget too: a read after it has run out is not made.
    LoopbackServer answering(page("HTTP/1.0 200 OK\r\n\r\nfine"));
    PlatformHttp http(300ms);
    // The 400 ms sleep outlasts the 300 ms budget, which started when the client was made, before
    // any get.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(http.get(answering.address("/")), "");
    EXPECT_TRUE(answering.heads().empty());
}

TEST_F(HttpTest, GivesTheBytesSoFarWhenTheBodyBreaksOff) {
    const std::string start(300, 'x');
    // Content-Length promises 1000 bytes, but only the first 300 ever arrive, whether the server
    // cuts the connection or falls silent.
    const std::string head = "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n";
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
    };
    const Case cases[] = {
        {"connection cut", page(head + start)},
        {"server falls silent",
         [&](LoopbackServer::Connection& c) {
             c.send(head + start);
             c.holduntilstopped();
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LoopbackServer server(each.reply);
        PlatformHttp http(1s);
        EXPECT_EQ(http.get(server.address("/")), start);
    }
}

TEST_F(HttpTest, CutsALargeBodyAtOneMebibyte) {
    // The body is 4096 bytes over the limit and filled with cycling letters, byte i being 'a' + i
    // % 26 (byte 27 is 'b'), so a cut at the wrong offset shows as a mismatch.
    std::string body(httplimits::bodylimit + 4096, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>('a' + i % 26);
    }
    LoopbackServer server(page("HTTP/1.0 200 OK\r\n\r\n" + body));
    PlatformHttp http;
    EXPECT_EQ(http.get(server.address("/")), body.substr(0, httplimits::bodylimit));
}

#ifndef _WIN32 // the test's TLS server is OpenSSL's, which has no MinGW build here
TEST_F(HttpTest, RefusesAServerWhoseCertificateNobodyVouchesFor) {
    testing::SelfSignedServer server("HTTP/1.0 200 OK\r\n\r\nsecret");
    PlatformHttp http;
    EXPECT_EQ(http.get(server.address("/")), "");
    // Nothing was requested, so the refusal happened at the handshake, before the request was
    // sent.
    EXPECT_FALSE(server.requested());
}
#endif

// Serves /hopN as a redirect to /hop(N-1), and /hop0 as the page.
LoopbackServer::Reply redirects() {
    return [](LoopbackServer::Connection& c) {
        // N is read from just after "/hop" in the head; "GET /hop5 HTTP/1.0" gives 5, and atoi
        // stops at the space.
        const std::size_t at = c.head.find("/hop") + 4;
        const int hop = std::atoi(c.head.c_str() + at);
        if (hop == 0) {
            c.send("HTTP/1.0 200 OK\r\n\r\narrived");
        } else {
            c.send("HTTP/1.0 302 Found\r\nLocation: /hop" + std::to_string(hop - 1) +
                   "\r\n\r\nmoved");
        }
    };
}

TEST_F(HttpTest, FollowsAtMostFiveRedirects) {
    LoopbackServer server(redirects());
    PlatformHttp http;
    EXPECT_EQ(http.get(server.address("/hop5")), "arrived");
    // /hop5 through /hop0 makes six requests, that is, five redirects followed.
    EXPECT_EQ(server.heads().size(), 6u);
    for (const std::string& head : server.heads()) {
        EXPECT_EQ(parse(head).line.substr(0, 4), "GET ");
        EXPECT_EQ(parse(head).headers["user-agent"].substr(0, 11), "Mozilla/4.0");
    }
    EXPECT_EQ(http.get(server.address("/hop6")), "");
    // /hop6 needs a sixth redirect, so the client stops after six requests (hop6 to hop1) and
    // gives nothing; 6 + 6 heads make 12.
    EXPECT_EQ(server.heads().size(), 12u);
}

TEST(Followable, NeverLeavesHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool followed;
    };
    // Schemes are compared without regard to case. HTTPS may not drop to plain http, http may rise
    // to https, and a target that is neither http nor https is refused.
    const Case cases[] = {
        {"http://a/", "http://b/", true},           {"http://a/", "https://b/", true},
        {"https://a/", "https://b/", true},         {"HTTPS://a/", "http://a/", false},
        {"https://a/", "HTTP://a/", false},         {"https://a/", "ftp://a/", false},
        {"http://a/", "file:///etc/passwd", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(httplimits::followable(each.from, each.to), each.followed)
            << each.from << " " << each.to;
    }
}

#ifdef _WIN32
TEST(RedirectTarget, ResolvesTheLocationAgainstThePage) {
    // Each row holds the page address, the Location value and the expected target. A rooted path
    // keeps the host and port, a bare name replaces the last segment, and "//" keeps the page's
    // scheme. An absolute target, even file:, passes through unchanged, since followable alone
    // decides whether it is taken.
    const char* const cases[][3] = {
        {"http://a:8/x/y?q", "/hop4", "http://a:8/hop4"},
        {"http://a/x/y", "z", "http://a/x/z"},
        {"http://a", "z", "http://a/z"},
        {"https://a/x", "//b/c", "https://b/c"},
        {"https://a/x", "http://b/c", "http://b/c"},
        {"http://a/x", "file:///etc/passwd", "file:///etc/passwd"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(redirecttarget(each[0], each[1]), each[2]) << each[0] << " " << each[1];
    }
}
#endif

} // namespace
} // namespace vantrel
