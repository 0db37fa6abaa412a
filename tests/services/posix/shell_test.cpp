// Opening an address or a file on Linux: xdg-open started with the address as its one argument,
// detached from the program, holding none of its files, and never left behind as a zombie.
#include "services/posix/system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool waitforfile(const fs::path& path) {
    for (int i = 0; i < 1000 && !fs::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
}

// A stand-in xdg-open first on PATH: it writes what it was given and what it holds, then waits
// until the test lets it go, so it is still running when the program goes on.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("shell_test-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ofstream opener(folder_ / "xdg-open");
        opener << "#!/bin/sh\n"
                  "cd '"
               << folder_.string()
               << "'\n"
                  "{ printf '%s\\n' \"$#\" \"$1\"; cut -d' ' -f6 /proc/$$/stat;"
                  "  ls /proc/$$/fd | tr '\\n' ' '; echo; } > seen.tmp\n"
                  "mv seen.tmp seen\n"
                  "while [ ! -e release ]; do sleep 0.05; done\n"
                  "touch ended\n";
        opener.close();
        fs::permissions(folder_ / "xdg-open", fs::perms::owner_all);
        path_ = std::getenv("PATH");
        setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
    }
    void TearDown() override {
        std::ofstream(folder_ / "release").close();
        waitforfile(folder_ / "ended");
        setenv("PATH", path_.c_str(), 1);
        fs::remove_all(folder_);
    }
    fs::path folder_;
    std::string path_;
};

TEST_F(Shell, TheOpenerRunsDetachedWithTheAddressAloneAndLeavesNoZombie) {
    // A file the program holds open, as it holds its windows' connections.
    const int held = open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 3);
    XdgShell shell;
    shell.openaddress(Text("https://example.com/a b?x=1;rm -rf"));
    // Back while the opener still runs.
    EXPECT_FALSE(fs::exists(folder_ / "ended"));
    ASSERT_TRUE(waitforfile(folder_ / "seen"));
    std::istringstream seen(slurp(folder_ / "seen"));
    std::string count, argument, session, files;
    std::getline(seen, count);
    std::getline(seen, argument);
    std::getline(seen, session);
    std::getline(seen, files);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, "https://example.com/a b?x=1;rm -rf");
    EXPECT_NE(session, std::to_string(getsid(0)));
    EXPECT_EQ(files.find(" " + std::to_string(held) + " "), std::string::npos) << files;
    close(held);
    // The only child, the one between, has been waited for: nothing is left to reap.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A file opened tells whether anything took it: an opener still running after the wait has
// (xdg-open on a desktop without a launcher runs the editor itself); one that ended says so
// by its status; no opener at all has not.
TEST_F(Shell, AFileOpenedSaysWhetherTheOpenerTookIt) {
    EXPECT_TRUE(XdgShell().openfile(Text("/tmp/猜词记录.txt")));
    EXPECT_TRUE(fs::exists(folder_ / "seen"));
    EXPECT_FALSE(fs::exists(folder_ / "ended"));
    std::ofstream(folder_ / "release").close();
    ASSERT_TRUE(waitforfile(folder_ / "ended"));

    for (const auto& [status, opened] : {std::pair{0, true}, {3, false}, {4, false}}) {
        std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\nexit " << status << "\n";
        EXPECT_EQ(XdgShell().openfile(Text("/tmp/猜词记录.txt")), opened) << status;
    }
    const std::string path = std::getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_FALSE(XdgShell().openfile(Text("/tmp/猜词记录.txt")));
    setenv("PATH", path.c_str(), 1);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Copies go into the runtime folder, or the cache folder without one, in a folder of the
// program's own that only the user can enter.
TEST(ShellCopies, TheRuntimeFolderOrElseTheCacheFolder) {
    const fs::path scratch = fs::temp_directory_path() / ("copies-" + std::to_string(getpid()));
    fs::create_directories(scratch / "runtime");
    const char* saved[] = {std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_CACHE_HOME"),
                           std::getenv("HOME")};
    const std::string kept[] = {saved[0] ? saved[0] : "", saved[1] ? saved[1] : "",
                                saved[2] ? saved[2] : ""};
    setenv("XDG_RUNTIME_DIR", (scratch / "runtime").c_str(), 1);
    EXPECT_EQ(XdgShell().copiesfolder(), (scratch / "runtime" / "vantrel").string());
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
    EXPECT_EQ(XdgShell().copiesfolder(), (scratch / "cache" / "vantrel").string());
    EXPECT_EQ(fs::status(scratch / "cache" / "vantrel").permissions(), fs::perms::owner_all);
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", scratch.c_str(), 1);
    EXPECT_EQ(XdgShell().copiesfolder(), (scratch / ".cache" / "vantrel").string());
    unsetenv("HOME");
    EXPECT_EQ(XdgShell().copiesfolder(), "");
    const char* names[] = {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"};
    for (int at = 0; at < 3; ++at) {
        if (saved[at]) {
            setenv(names[at], kept[at].c_str(), 1);
        }
    }
    fs::remove_all(scratch);
}

} // namespace
} // namespace vantrel
