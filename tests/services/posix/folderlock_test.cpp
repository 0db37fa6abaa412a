// One program per folder on Linux: the folder's lock holds against a second process and goes
// with the process that took it, however that process ends; the second start reaches the
// running copy of its own folder only.
#include "services/posix/folderlock.h"
#include "services/posix/frontrequest.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A process that takes the folder's lock and waits to be killed; its id once it holds it.
pid_t holder(const fs::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const char taken = lockfolder(folder.string()) ? 'y' : 'n';
        (void)::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char taken = 'n';
    const bool told = ::read(ready[0], &taken, 1) == 1;
    ::close(ready[0]);
    return told && taken == 'y' ? child : -1;
}

TEST(FolderLock, ASecondProcessIsRefusedUntilTheFirstDies) {
    const fs::path folder =
        fs::temp_directory_path() / ("vantrel-lock-" + std::to_string(::getpid()));
    fs::create_directories(folder / "other");
    const pid_t first = holder(folder);
    ASSERT_GT(first, 0);
    EXPECT_FALSE(lockfolder(folder.string()));
    // Another folder is another program.
    EXPECT_TRUE(lockfolder((folder / "other").string()));
    // Killed without a chance to tidy up: the lock goes with it, no stale file stays.
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_TRUE(lockfolder(folder.string()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

TEST(FolderLock, AFolderThatCannotBeLockedLetsTheProgramStart) {
    EXPECT_TRUE(lockfolder("/nonexistent/vantrel"));
    const fs::path folder =
        fs::temp_directory_path() / ("vantrel-ro-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(lockfolder(folder.string()));
    fs::permissions(folder, fs::perms::owner_all);
    fs::remove_all(folder);
}

TEST(FrontRequest, ReachesTheCopyOfItsOwnFolderOnly) {
    const std::string folder = "/tmp/vantrel-front-" + std::to_string(::getpid());
    EXPECT_FALSE(askforfront(folder));
    const int listening = listenforfront(folder);
    ASSERT_GE(listening, 0);
    // One copy listens per folder.
    EXPECT_EQ(listenforfront(folder), -1);
    EXPECT_FALSE(takefrontrequests(listening));
    EXPECT_TRUE(askforfront(folder));
    EXPECT_TRUE(askforfront(folder));
    EXPECT_FALSE(askforfront(folder + "/other"));
    EXPECT_TRUE(takefrontrequests(listening));
    EXPECT_FALSE(takefrontrequests(listening));
    // A folder too long for a socket's name still has one of its own.
    const std::string deep = folder + "/" + std::string(200, 'x');
    const int deeplistening = listenforfront(deep);
    ASSERT_GE(deeplistening, 0);
    EXPECT_TRUE(askforfront(deep));
    EXPECT_FALSE(askforfront(deep + "y"));
    ::close(deeplistening);
    ::close(listening);
    EXPECT_FALSE(askforfront(folder));
}

} // namespace
} // namespace vantrel
