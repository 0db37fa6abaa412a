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

TEST(ShellMissing, NoOpenerIsSilentAndLeavesNoZombie) {
    const std::string path = std::getenv("PATH");
    setenv("PATH", "/nonexistent", 1);
    XdgShell().openfile(Text("/tmp/猜词记录.txt"));
    setenv("PATH", path.c_str(), 1);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace vantrel
