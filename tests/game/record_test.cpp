#include "game/record.h"
#include "tests/support/world.h"
#include "text/paths.h"
#include "text/quoted.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vantrel {
namespace {

std::string readfile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

namespace fs = std::filesystem;

#ifndef _WIN32
// Child processes, users and file size limits are the POSIX build's means of making a folder
// refuse new files and a file refuse growth.
// Runs body in a child process, with whatever limit set does to it first; whether the child got
// as far as the end of body. Checks are left to the caller: the child's failures would be lost.
bool inchild(const std::function<bool()>& set, const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ready = set();
        if (ready) {
            body();
        }
        ::_exit(ready ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Root passes every permission check: a user the folder's permissions bind is "nobody".
bool ordinaryuser() {
    return ::geteuid() != 0 ||
           (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
}

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}
#endif

State workedgame() {
    State state;
    state.gamelog = "苹果-ok\r\n跳绳-error\r\n老虎-ok\r\n"_t;
    state.totalcount = 3;
    state.correctcount = 2;
    return state;
}

TEST(Record, WorkedEntryByteForByteInEveryDateShape) {
    const std::string tail =
        "苹果-ok\r\n跳绳-error\r\n老虎-ok\r\n总个数：3个|正确个数：2个|错误：1个\r\n";
    const std::pair<DateTime, std::string> cases[] = {
        {{2016, 11, 23, 20, 8, 45}, "2016年11月23日20时8分45秒"},
        {{2016, 11, 23, 20, 8, 0}, "2016年11月23日20时8分"},
        {{2016, 11, 23, 20, 0, 0}, "2016年11月23日20时"},
        {{2016, 11, 23, 0, 0, 0}, "2016年11月23日"},
    };
    for (const auto& [when, dateline] : cases) {
        EXPECT_EQ(recordentry(workedgame(), when), fromutf8("\r\n" + dateline + "\r\n" + tail));
    }
    EXPECT_EQ(recordentry(workedgame(), cases[0].first).size(), 96u);
}

TEST(Record, GameWithoutVerdicts) {
    EXPECT_EQ(toutf8(recordentry(State{}, {2016, 11, 23, 20, 8, 45})),
              "\r\n2016年11月23日20时8分45秒\r\n总个数：0个|正确个数：0个|错误：0个\r\n");
}

TEST(Record, ResetThenAppendsKeepEveryEntry) {
    testing::World world;
    const auto path = world.file("猜词记录.txt");
    std::ofstream(path) << "an earlier run";
    resetrecord(world.program);
    EXPECT_EQ(readfile(path), "");

    world.program.state() = workedgame();
    world.scripted.clock.setnow({2016, 11, 23, 20, 8, 45});
    appendrecord(world.program);
    const std::string first = readfile(path);
    EXPECT_EQ(first.substr(0, 2), "\r\n");
    EXPECT_EQ(first.size(), 96u);

    world.scripted.clock.setnow({2016, 11, 23, 20, 9, 0});
    appendrecord(world.program);
    EXPECT_EQ(readfile(path), first + recordentry(workedgame(), {2016, 11, 23, 20, 9, 0}));

    // A file deleted during the run starts again with the next entry alone.
    std::filesystem::remove(path);
    appendrecord(world.program);
    EXPECT_EQ(readfile(path), recordentry(workedgame(), {2016, 11, 23, 20, 9, 0}));
}

TEST(Record, AFailedRewriteLeavesNoDebris) {
    testing::World world;
    // A folder in the record file's place: the rewrite cannot replace it.
    std::filesystem::create_directory(world.file("猜词记录.txt"));
    world.program.state() = workedgame();
    appendrecord(world.program);
    EXPECT_TRUE(std::filesystem::is_directory(world.file("猜词记录.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(world.dir_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Record, ARecordThatCannotBeWrittenIsToldOnceWithItsPlace) {
    testing::World world;
    // A folder in the record file's place: neither the reset nor an append can write it.
    std::filesystem::create_directory(world.file("猜词记录.txt"));
    world.program.state() = workedgame();
    resetrecord(world.program);
    appendrecord(world.program);
    appendrecord(world.program);
    const std::string log = world.take();
    const std::string told = "messagebox \"猜词记录文件无法写入，本次的猜词不会记录：\\n";
    ASSERT_NE(log.find(told), std::string::npos) << log;
    EXPECT_EQ(log.find(told, log.find(told) + 1), std::string::npos) << log;
    // The path closes the text, so the host knows which file to look at.
    EXPECT_NE(log.find("猜词记录.txt\" \"警告\" OK stop -> OK"), std::string::npos) << log;
}

#ifndef _WIN32
TEST(Record, AFolderThatTakesNoNewFileStillKeepsTheRecord) {
    testing::World world;
    const auto path = world.file("猜词记录.txt");
    std::ofstream(path) << "an earlier run";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read |
                              fs::perms::others_write);
    fs::permissions(world.dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    world.program.state() = workedgame();
    const DateTime when{2016, 11, 23, 20, 8, 45};
    world.scripted.clock.setnow(when);
    const bool ran = inchild(ordinaryuser, [&] {
        resetrecord(world.program);
        appendrecord(world.program);
        appendrecord(world.program);
    });
    fs::permissions(world.dir_, fs::perms::owner_all);
    ASSERT_TRUE(ran);
    const Text entry = recordentry(workedgame(), when);
    EXPECT_EQ(readfile(path), entry + entry);
    EXPECT_EQ(entries(world.dir_), 1u); // nothing written beside it
}

TEST(Record, AnAppendThatCannotFinishTakesItsBytesBack) {
    testing::World world;
    const auto path = world.file("猜词记录.txt");
    const std::string earlier(1000, 'x');
    std::ofstream(path) << earlier;
    world.program.state() = workedgame();
    // A file size limit just past the old content: the entry can only be written in part.
    const auto limit = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{1010, 1010};
        return ::setrlimit(RLIMIT_FSIZE, &size) == 0;
    };
    ASSERT_TRUE(inchild(limit, [&] { appendrecord(world.program); }));
    EXPECT_EQ(readfile(path), earlier);
    EXPECT_EQ(entries(world.dir_), 1u);
}
#endif

TEST(Record, OpensTheFileWithItsProgram) {
    testing::World world;
    openrecord(world.program);
    EXPECT_EQ(world.take(), "openfile \"猜词记录.txt\"\n");
}

// Where the desktop's editor does not read GBK, it gets a UTF-8 copy made at each click, so it
// shows the games so far; the record itself stays GBK with CR LF.
TEST(Record, OpensAFreshUtf8CopyWhereTheEditorTakesNoGbk) {
    testing::World world;
    const fs::path copies = world.dir_ / "copies";
    fs::create_directory(copies);
    world.scripted.shell.setreadsgbk(false);
    world.scripted.shell.setcopiesfolder(programpath(copies));
    world.program.state() = workedgame();
    resetrecord(world.program);
    appendrecord(world.program);
    const std::string record = readfile(world.file("猜词记录.txt"));

    openrecord(world.program);
    EXPECT_EQ(world.take(), "openfile \"猜词记录.txt\"\n");
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(readfile(copies / utf8topath("猜词记录.txt")), bom + toutf8(record));
    EXPECT_NE(toutf8(record).find("\r\n老虎-ok\r\n总个数：3个"), std::string::npos);

    appendrecord(world.program);
    openrecord(world.program);
    EXPECT_EQ(readfile(copies / utf8topath("猜词记录.txt")),
              bom + toutf8(readfile(world.file("猜词记录.txt"))));
    EXPECT_EQ(readfile(world.file("猜词记录.txt")).substr(0, record.size()), record);
}

// Nothing could open it, or no copy could be made and nothing opened the record: the host is
// told where the record is, to open it himself.
TEST(Record, WhenNothingOpensItTheHostIsToldWhereItIs) {
    for (const bool readsgbk : {true, false}) {
        testing::World world;
        world.scripted.shell.setreadsgbk(readsgbk);
        world.scripted.shell.setopens(false);
        resetrecord(world.program);
        openrecord(world.program);
        const std::string log = world.take();
        // The path as the system writes it.
        const Text told = "没有能打开猜词记录的程序，请用文本编辑器打开：\n"_t +
                          programpath(world.file("猜词记录.txt"));
        EXPECT_NE(log.find("messagebox " + quoted(told)), std::string::npos) << log;
        EXPECT_NE(log.find("\"提示\" OK information -> OK"), std::string::npos) << log;
    }
}

} // namespace
} // namespace vantrel
