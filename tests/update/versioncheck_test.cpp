/*
 * Tests the update check. markedtext cuts a value out of a page between a start and an end marker,
 * and these tests pin down its rules. Then, for each case, a whole World with a scripted page runs
 * the check. Each case checks what the main window's 标签1 says, its colour and its pointer, the
 * download and exit addresses kept in the program's state, and how many times the version address
 * is read.
 */
#include "tests/support/world.h"
#include "update/versioncheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace vantrel {
namespace {

using testing::World;

// Each marker is its piece written ten times: the version markers are 40 bytes, and the download
// and exit markers 10 bytes each.
const std::string versionstart = "&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;&lt;";
const std::string versionend = "&gt;&gt;&gt;&gt;&gt;&gt;&gt;&gt;&gt;&gt;";
const std::string downloadstart = "##########";
const std::string downloadend = "!!!!!!!!!!";
const std::string exitstart = "++++++++++";
const std::string exitend = "==========";

// version, download and leaving wrap a value in its pair of markers, to build pages for the cases
// below.
std::string version(const std::string& value) {
    return versionstart + value + versionend;
}
std::string download(const std::string& value) {
    return downloadstart + value + downloadend;
}
std::string leaving(const std::string& value) {
    return exitstart + value + exitend;
}

TEST(MarkedText, CountsBytesFromOneAndTakesFirstOccurrences) {
    struct Case {
        const char* name;
        std::string page;
        std::string start;
        std::string end;
        std::string value;
    };
    // In "plain", counting from one, [[ stands at byte 3 and ]] at byte 6, so the value is the
    // byte between them, "x". An end that lies before the start gives an empty value, and a zero
    // byte ends the page, so nothing after it is found.
    const Case cases[] = {
        {"plain", "ab[[x]]cd", "[[", "]]", "x"},
        {"start and end repeated", "[[a]][[b]]", "[[", "]]", "a"},
        {"start repeated before the end", "[[a[[b]]", "[[", "]]", "a[[b"},
        {"end before start", "]]ab[[cd", "[[", "]]", ""},
        {"nothing between", "[[]]", "[[", "]]", ""},
        // A missing start stands at -1, so the value begins at byte len(start) - 1.
        {"start missing, ten-byte markers", "0123456789abc!!!!!!!!!!", downloadstart, downloadend,
         "89abc"},
        {"start missing, end before byte 9", "0123!!!!!!!!!!", downloadstart, downloadend, ""},
        {"start missing, forty-byte markers", std::string(38, '.') + "vw" + versionend,
         versionstart, versionend, "vw"},
        {"end missing", "[[abc", "[[", "]]", ""},
        {"both missing", "abc", "[[", "]]", ""},
        {"letter case matters", "[[ab]]", "[[", "B", ""},
        {"a zero byte ends the page", std::string("[[a\0]]", 6), "[[", "]]", ""},
        {"text before a zero byte", std::string("[[a]]\0[[b]]", 11), "[[", "]]", "a"},
        // 0xB0 0x5B is one double-byte character: its second byte starts no "[[", so the
        // start is missing and the value runs from byte 1.
        {"no match on a second byte", "\xb0[[x]]", "[[", "]]", "\xb0[[x"},
        {"a value may begin inside a character", "1234567\xb0\xa1x!!!!!!!!!!", downloadstart,
         downloadend, "\xa1x"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(markedtext(each.page, each.start, each.end), each.value) << each.name;
    }
}

TEST(CheckVersion, TellsTheVersionAndKeepsTheAddresses) {
    // Both captions are UTF-8, compared with the label's text after toutf8.
    const std::string announced = "有了新版本 V";
    const std::string unknown = "无法检查新版本";
    // Only a newer version turns the label into a red link; no version reads no download page.
    enum Verdict { current, newer, none };
    struct Case {
        const char* name;
        std::optional<std::string> page;
        std::string caption; // UTF-8
        Verdict verdict;
        std::string downloadurl;
        std::string exiturl;
    };
    // rest carries the download and exit pairs that follow the version in most pages.
    const std::string rest = download("https://dl.example/") + leaving("https://bye.example/");
    // Only a version of exactly "3.0" reads as current: "3.00", "3.0 " and "2.9" all count as
    // newer. The exit address is kept whenever its pair is found, even with no version, but the
    // download address is kept only for a newer version.
    const Case cases[] = {
        {"up to date", version("3.0") + rest, "已是最近版本！", current, "",
         "https://bye.example/"},
        {"newer", version("3.1") + rest, announced + "3.1，点击更新！", newer,
         "https://dl.example/", "https://bye.example/"},
        {"older counts as newer", version("2.9") + rest, announced + "2.9，点击更新！", newer,
         "https://dl.example/", "https://bye.example/"},
        {"3.00", version("3.00") + rest, announced + "3.00，点击更新！", newer,
         "https://dl.example/", "https://bye.example/"},
        {"3.0 and a blank", version("3.0 ") + rest, announced + "3.0 ，点击更新！", newer,
         "https://dl.example/", "https://bye.example/"},
        {"unreachable", std::nullopt, unknown, none, "", ""},
        {"no markers", "<html>moved</html>", unknown, none, "", ""},
        {"empty version", version("") + rest, unknown, none, "", "https://bye.example/"},
        {"download pair missing", version("3.1") + leaving("https://bye.example/"),
         announced + "3.1，点击更新！", newer, "", "https://bye.example/"},
        {"end before start",
         versionend + "3.1" + versionstart + downloadend + "x" + downloadstart +
             leaving("https://bye.example/"),
         unknown, none, "", "https://bye.example/"},
        {"repeated markers", version("3.0") + version("3.1") + rest + leaving("https://two/"),
         "已是最近版本！", current, "", "https://bye.example/"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A fresh World for each case, so that neither the log nor the program's state carries
        // over between cases.
        World world;
        if (each.page) {
            // A case without a page sets none; as the unreachable case shows, the check then
            // reports that it cannot tell.
            world.scripted.http.setpage(fromutf8(*each.page));
        }
        // The checks run as the first action, once the program waits for input, so by then the
        // label holds the check's result.
        world.then([&](World& w) {
            HeadlessWindow& main = *w.kit.find("main");
            EXPECT_EQ(toutf8(main.text("标签1")), each.caption);
            EXPECT_EQ(main.colour("标签1") == ui::red, each.verdict == newer);
            EXPECT_EQ(main.pointer("标签1") == ui::Pointer::hand, each.verdict == newer);
            EXPECT_EQ(w.program.state().downloadurl, each.downloadurl);
            EXPECT_EQ(w.program.state().exiturl, each.exiturl);
        });
        world.run();
        // Each value is a read of its own.
        const std::string log = world.take();
        // The exact line the scripted services log for each read of the version address.
        const std::string read = "get \"" + world.program.addresses().version + "\"\n";
        std::size_t reads = 0;
        // Searching again from at + 1 counts every occurrence of the line, so each read is
        // counted.
        for (auto at = log.find(read); at != std::string::npos; at = log.find(read, at + 1)) {
            ++reads;
        }
        // The count is two in every case except a newer version, which makes one more read, three
        // in all.
        EXPECT_EQ(reads, each.verdict == newer ? 3u : 2u);
    }
}

} // namespace
} // namespace vantrel
