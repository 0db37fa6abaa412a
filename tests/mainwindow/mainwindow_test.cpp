/*
 * These tests drive the headless main window inside a testing World. A test queues a callback with
 * then, which runs while the window is up; run then carries the program to its exit code. take
 * drains a transcript of DLL loads, web gets, opens, message boxes and window events. The tests
 * check the order of entries in that transcript, the program state after choices and presses, and
 * which strings webaddress accepts as web addresses.
 */
#include "mainwindow/openaddress.h"
#include "tests/support/world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::World;

// Call this only inside then callbacks, where a window named "main" exists.
HeadlessWindow& mainwindow(World& world) {
    return *world.kit.find("main");
}

TEST(MainWindow, StartsUpInOrderAndEndsWithExitCodeZero) {
    World world;
    // The record file is filled first so that the callback can see it emptied.
    std::ofstream(world.file("猜词记录.txt")) << "last run";
    world.then([](World& w) {
        // The record is already emptied and the window shown when the operator can act.
        EXPECT_EQ(std::filesystem::file_size(w.file("猜词记录.txt")), 0u);
        EXPECT_TRUE(std::filesystem::exists(w.file("SkinH_EL.dll")));
        EXPECT_EQ(mainwindow(w).text("shijian"), "");
    });
    EXPECT_EQ(world.run(), 0);
    const std::string log = world.take();
    // Each position is compared by find; npos, the largest value, stands for an entry that is
    // missing.
    const auto load = log.find("load \"SkinH_EL.dll\"\n");
    const auto get = log.find("get ");
    const auto opened = log.find("window main opened");
    ASSERT_NE(load, std::string::npos) << log;
    EXPECT_LT(load, get);
    EXPECT_LT(get, opened);
    EXPECT_NE(log.find("window main closed"), std::string::npos);
    ASSERT_EQ(world.attached.size(), 1u);
}

TEST(MainWindow, TimeChoiceAndStartWithoutTime) {
    World world;
    world.then([](World& w) {
        mainwindow(w).choose("shijian", "10");
        EXPECT_EQ(w.program.state().gameminutes, 10);
        // Choosing overrides the earlier choice of 10.
        mainwindow(w).choose("shijian", "3");
        EXPECT_EQ(w.program.state().gameminutes, 3);
        // Typing is no choice: the minutes stay as chosen last.
        mainwindow(w).type("shijian", "7");
        EXPECT_EQ(w.program.state().gameminutes, 3);
        EXPECT_EQ(mainwindow(w).text("shijian"), "7");
    });
    world.run();
}

TEST(MainWindow, StartWithoutTimeAsksForOne) {
    World world;
    world.then([](World& w) {
        // Draining the startup transcript first leaves only what the press produces.
        w.take();
        mainwindow(w).press("标签3");
        EXPECT_EQ(w.take(), "messagebox \"请先选择时间！\" \"提示\" OK information -> OK\n");
        // An empty gamelog shows that no game started.
        EXPECT_EQ(w.program.state().gamelog, "");
    });
    world.run();
}

TEST(MainWindow, LinksOpenTheirPagesInOrder) {
    World world;
    world.then([](World& w) {
        w.take();
        mainwindow(w).press("图片框8");
        mainwindow(w).press("图片框5");
        mainwindow(w).press("zhichi");
        mainwindow(w).press("标签6");
        const Addresses& a = w.program.addresses();
        // Four presses give six transcript lines, in exactly this order.
        EXPECT_EQ(w.take(), "open \"" + a.banner1 + "\"\nopen \"" + a.banner2 + "\"\nopen \"" +
                                a.support + "\"\nopen \"" + a.home + "\"\nopen \"" + a.support +
                                "\"\nopenfile \"猜词记录.txt\"\n");
    });
    world.run();
}

TEST(MainWindow, ABuildWithoutAddressesAsksNobodyAndOpensNothing) {
    World world;
    // With the addresses emptied, neither startup nor any press may fetch or open anything.
    world.program.addresses() = {};
    world.then([](World& w) {
        EXPECT_EQ(toutf8(w.kit.find("main")->text("标签1")), "当前版本 V3.0");
        mainwindow(w).press("图片框8");
        mainwindow(w).press("图片框5");
        mainwindow(w).press("zhichi");
        mainwindow(w).press("标签1");
    });
    world.run();
    const std::string log = world.take();
    // Unlike in the first test, not even the startup get appears.
    EXPECT_EQ(log.find("get "), std::string::npos) << log;
    EXPECT_EQ(log.find("open "), std::string::npos) << log;
}

TEST(MainWindow, EscClosesAndOpensTheExitPage) {
    World world;
    // The address inside this scripted page is what closing the window must open, just before the
    // window closes.
    world.scripted.http.setpage(
        fromutf8("&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;3.0&gt;&gt;&gt;&gt;&gt;&gt;"
                 "&gt;&gt;&gt;&gt;++++++++++https://bye.example/==========x"));
    world.then([](World& w) {
        w.take();
        mainwindow(w).close();
    });
    EXPECT_EQ(world.run(), 0);
    EXPECT_EQ(world.take(), "open \"https://bye.example/\"\nwindow main closed\n");
}

TEST(OpenAddress, OnlyAbsoluteWebAddressesReachTheShell) {
    // Only http and https pass, with the scheme matched in any case. An empty host, another
    // scheme, a bare host, and any space or newline all fail.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/", true},
        {"HTTP://example.com", true},
        {"hTtPs://a", true},
        {"", false},
        {"http://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"example.com", false},
        {"-help", false},
        {"http://a b", false},
        {"http://a\nb", false},
        {"calc.exe", false},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(webaddress(address), expected) << address;
    }
}

} // namespace
} // namespace vantrel
