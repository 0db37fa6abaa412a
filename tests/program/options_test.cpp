// vantrel.ini: what its bytes give, and a file read from disk that is missing, damaged or huge
// gives the defaults without being read through.
#include "program/options.h"
#include "services/platform.h"
#include "tests/support/scratch.h"
#include "tests/support/world.h"
#include "text/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using vantrel::Options;
using vantrel::readoptions;

TEST(OptionsFile, Readings) {
    struct Case {
        std::string what;
        std::string bytes;
        Options expected;
    };
    const std::vector<Case> cases{
        {"as written", vantrel::writeoptions({true, true}), {true, true}},
        {"empty", "", {}},
        {"LF lines, blanks, comments", "# mine\n[options]\n  cues = 1 \n\n; x\n", {true, false}},
        {"a key missing keeps its default", "norepeat=1", {false, true}},
        {"the last of a key twice", "cues=1\r\ncues=0\r\n", {false, false}},
        {"UTF-8 mark", "\xEF\xBB\xBFnorepeat=1\r\n", {false, true}},
        {"unknown key", "cues=1\r\nvolume=1\r\n", {}},
        {"unknown section", "[options]\r\ncues=1\r\n[other]\r\n", {}},
        {"line without =", "cues=1\r\ncues\r\n", {}},
        {"value other than 0 or 1", "cues=yes\r\nnorepeat=1\r\n", {}},
        {"binary bytes", std::string("cues=1\r\n\0\x01norepeat=1", 19), {}},
        {"GBK key", "cues=1\r\n\xca\xb1\xbc\xe4=1\r\n", {}},
        {"themes as written",
         vantrel::writeoptions({false, true, {"\xb6\xaf\xce\xef", "\xb3\xc9\xd3\xef"}}),
         {false, true, {"\xb6\xaf\xce\xef", "\xb3\xc9\xd3\xef"}}},
        {"a theme without a name", "cues=1\r\ntheme=\r\n", {}},
        {"too large", "cues=1\r\n" + std::string(vantrel::optionsfilelimit, ';'), {}},
        {"a match setup that is no setup", "[match]\r\nrounds=11\r\n", {}},
        {"a team twice", "cues=1\r\n[match]\r\nteam=A\r\nteam=A\r\n", {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(readoptions(each.bytes), each.expected) << each.what;
    }
}

TEST(OptionsFile, KeepsTheLastMatchSetup) {
    Options options{true, false};
    options.match = {{vantrel::fromutf8("红队"), "B", "C"}, 3, 90, 2, false};
    EXPECT_EQ(readoptions(vantrel::writeoptions(options)), options);
    // With its own range and a theme drawn each turn, apart from the options' range.
    options.range = {vantrel::fromutf8("成语")};
    options.match.range = {vantrel::fromutf8("动物"), vantrel::fromutf8("职业")};
    options.match.themed = true;
    EXPECT_EQ(readoptions(vantrel::writeoptions(options)), options);
    // A section without teams has none: the host removed them all.
    EXPECT_TRUE(readoptions("[match]\r\nrounds=2\r\n").match.teams.empty());
}

TEST(OptionsFile, LoadedFromDiskOrDefaults) {
    vantrel::testing::Scratch scratch;
    vantrel::PlatformFiles files;
    const vantrel::Text path = scratch.programpath("vantrel.ini");
    EXPECT_EQ(vantrel::loadoptions(files, path), Options{}) << "missing";

    vantrel::testing::writebytes(scratch.file("vantrel.ini"), "[options]\r\ncues=1\r\n");
    EXPECT_EQ(vantrel::loadoptions(files, path), (Options{true, false}));

    // 64 MB of a good line over and over: refused after the first few kilobytes.
    {
        std::ofstream huge(scratch.file("vantrel.ini"), std::ios::binary);
        const std::string block(1 << 20, '\n');
        huge << "cues=1\r\n";
        for (int megabyte = 0; megabyte < 64; ++megabyte) {
            huge << block;
        }
    }
    EXPECT_EQ(vantrel::loadoptions(files, path), Options{}) << "huge";

    // A folder where the file would be.
    std::filesystem::remove(scratch.file("vantrel.ini"));
    std::filesystem::create_directory(scratch.file("vantrel.ini"));
    EXPECT_EQ(vantrel::loadoptions(files, path), Options{}) << "folder";
}

// An option set where vantrel.ini cannot be written holds for the run, and the host hears once
// that it will not last.
TEST(OptionsFile, UnwritableIsToldOnceAndHoldsForTheRun) {
    vantrel::testing::World world;
    std::filesystem::create_directory(world.file("vantrel.ini"));
    world.then([](vantrel::testing::World& w) {
        w.take();
        w.program.setoption(&Options::cues, true);
        w.program.setoption(&Options::norepeat, true);
        EXPECT_EQ(w.program.options(), (Options{true, true}));
        // The path as the platform writes it (slashes on Linux); a transcript shows a backslash
        // doubled.
        std::string path = vantrel::toutf8(
            vantrel::shownpath(w.program.programfile(vantrel::fromutf8("vantrel.ini"))));
        for (std::size_t at = path.find('\\'); at != std::string::npos;
             at = path.find('\\', at + 2)) {
            path.insert(at, 1, '\\');
        }
        EXPECT_EQ(w.take(), "messagebox \"游戏选项无法保存，只在本次运行中有效：\\n" + path +
                                "\" \"警告\" OK stop -> OK\n");
    });
    world.run();
}

} // namespace
