// The version check through the program's own HTTP client against a real server on loopback.
#include "services/platform.h"
#include "tests/support/loopbackserver.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::LoopbackServer;
using testing::World;
using namespace std::chrono_literals;

// Every read goes to the loopback server instead of the publisher's page.
class LoopbackHttp final : public Http {
  public:
    explicit LoopbackHttp(std::string address) : address_(std::move(address)) {}
    Bytes get(const Text&) override { return http_.get(address_); }

  private:
    PlatformHttp http_{1s};
    std::string address_;
};

LoopbackServer::Reply page(std::string response) {
    return [response](LoopbackServer::Connection& connection) { connection.send(response); };
}

TEST(VersionServer, NoVersionReadIsNoNewVersion) {
    const std::string exit = "++++++++++https://bye.example/==========";
    struct Case {
        const char* name;
        LoopbackServer::Reply reply;
        std::string caption; // UTF-8
        std::string exiturl;
    };
    const Case cases[] = {
        {"up to date",
         page("HTTP/1.0 200 "
              "OK\r\n\r\n&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;3.0&gt;&gt;&gt;&gt;&gt;&gt;&gt;"
              "&gt;&gt;&gt;" +
              exit),
         "已是最近版本！", "https://bye.example/"},
        {"error page", page("HTTP/1.0 404 Not Found\r\n\r\nmoved away" + exit), "无法检查新版本",
         "https://bye.example/"},
        {"connection closed unanswered", page(""), "无法检查新版本", ""},
        {"silent server", [](LoopbackServer::Connection& c) { c.holduntilstopped(); },
         "无法检查新版本", ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LoopbackServer server(each.reply);
        LoopbackHttp http(server.address("/version"));
        World world(&http);
        world.then([&](World& w) {
            HeadlessWindow& main = *w.kit.find("main");
            EXPECT_EQ(toutf8(main.text("标签1")), each.caption);
            EXPECT_NE(main.colour("标签1"), ui::red);
            EXPECT_EQ(main.pointer("标签1"), ui::Pointer::standard);
            EXPECT_EQ(w.program.state().downloadurl, "");
            EXPECT_EQ(w.program.state().exiturl, each.exiturl);
        });
        world.run();
        EXPECT_EQ(server.heads().size(), each.name == std::string("silent server") ? 1u : 2u);
    }
}

} // namespace
} // namespace vantrel
