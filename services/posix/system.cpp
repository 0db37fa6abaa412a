#include "services/posix/system.h"

#include "text/paths.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {

namespace {

// How long the program waits to hear whether a file opened. xdg-open ends as soon as a
// desktop's launcher took the file, and at once when nothing can open it; on a desktop without
// a launcher it runs the editor itself and ends only with it: still running then means opened.
constexpr int patiencesteps = 40;
constexpr long patiencestep = 50'000'000; // ns: two seconds in all

// Whether the opener, the child of the calling process, ended well or runs on past the wait.
// Only calls safe after fork.
bool openerwell(pid_t opener) {
    for (int step = 0; step < patiencesteps; ++step) {
        int status = 0;
        const pid_t ended = waitpid(opener, &status, WNOHANG);
        if (ended == opener) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (ended < 0 && errno != EINTR) {
            return false;
        }
        const timespec pause{0, patiencestep};
        nanosleep(&pause, nullptr);
    }
    return true;
}

// Starts xdg-open on the argument; with wait, whether it opened it (see openerwell).
bool spawn(const std::string& argument, bool wait) {
    // Twice forked, the first child ending at once or after the wait: the opener runs on by
    // itself in a session of its own and leaves no zombie behind. It shares none of the
    // program's files and reads nothing from its terminal. Only calls safe after fork happen
    // between fork and exec.
    const char* arguments[] = {"xdg-open", argument.c_str(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const pid_t opener = fork();
        if (opener == 0) {
            const int nothing = open("/dev/null", O_RDWR);
            if (nothing >= 0) {
                dup2(nothing, STDIN_FILENO);
                dup2(nothing, STDOUT_FILENO);
            }
            close_range(STDERR_FILENO + 1, ~0U, 0);
            execvp("xdg-open", const_cast<char* const*>(arguments));
            _exit(127);
        }
        _exit(opener > 0 && (!wait || openerwell(opener)) ? 0 : 1);
    }
    if (child < 0) {
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

void XdgShell::openaddress(const Text& address) {
    spawn(toutf8(address), false);
}

bool XdgShell::openfile(const Text& path) {
    const std::string native = nativepath(path);
    return !native.empty() && spawn(native, true);
}

Text XdgShell::copiesfolder() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        base = runtime;
    } else if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = fs::path(home) / ".cache";
    } else {
        return {};
    }
    const fs::path folder = base / "vantrel";
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (!fs::is_directory(folder, failed)) {
        return {};
    }
    // The user's own: a shared cache folder must not let others read the games.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, failed);
    return programpath(folder);
}

std::uint32_t SystemClock::tickcount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
}

DateTime SystemClock::now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

void* DlModules::load(const Text& fullpath, const Text& name) {
    if (void* module = dlopen(nativepath(fullpath).c_str(), RTLD_NOW | RTLD_LOCAL)) {
        return module;
    }
    return dlopen(nativepath(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* DlModules::symbol(void* module, const char* name) {
    return module ? dlsym(module, name) : nullptr;
}

void DlModules::unload(void* module) {
    if (module) {
        dlclose(module);
    }
}

} // namespace vantrel
