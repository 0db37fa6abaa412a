// Start-up with a silent version server: each run starts the program in a process of its own,
// as a person would, with every version read sent to a loopback server that takes the
// connection and never answers. Timed from just before the process starts to the moment its
// main window is on screen; the goal is under 6 s.
//
// Run it as "startup_bench" (the child processes are this same program, started as
// "startup_bench --program ADDRESS FOLDER").
#include "kit/qt/language.h"
#include "main/qtprogram.h"
#include "services/platform.h"
#include "tests/support/loopbackserver.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel {
namespace {

// Every read goes to the loopback server, through the program's own HTTP client.
class LoopbackHttp final : public Http {
  public:
    explicit LoopbackHttp(std::string address) : address_(std::move(address)) {}
    Bytes get(const Text& address) override {
        return address.empty() ? Bytes() : http_.get(address_);
    }

  private:
    CurlHttp http_;
    std::string address_;
};

// The child: the program as main/qt.cpp starts it; once the main window shows, it writes one
// byte to standard output and ends at once.
int program(const char* address, const char* folder, int argc, char** argv) {
    LoopbackHttp http(address);
    PlatformServices platform;
    QApplication application(argc, argv);
    qt::speakchinese();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                (void)!::write(STDOUT_FILENO, "!", 1);
                ::_exit(0);
            }
        }
    });
    watch.start(1);
    return runqtprogram(platform.services().with(http), fromutf8(folder),
                        {.version = fromutf8(address)});
}

// Starts the child and waits for its byte; the seconds it took, or a negative number when the
// child ended without showing a window.
double startonce(const std::string& address, const std::string& folder) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return -1;
    }
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::close(pipe[0]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl("/proc/self/exe", "startup_bench", "--program", address.c_str(), folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    char byte = 0;
    const bool shown = ::read(pipe[0], &byte, 1) == 1;
    const auto ended = std::chrono::steady_clock::now();
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return shown ? std::chrono::duration<double>(ended - began).count() : -1;
}

void SilentVersionServer(benchmark::State& state) {
    testing::LoopbackServer silent(
        [](testing::LoopbackServer::Connection& connection) { connection.holduntilstopped(); });
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantrel-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double slowest = 0;
    for (auto _ : state) {
        const double seconds = startonce(silent.address("/version"), folder.string());
        if (seconds < 0) {
            state.SkipWithError("the program ended without showing its main window");
            break;
        }
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_s"] = slowest;
    std::filesystem::remove_all(folder);
}
BENCHMARK(SilentVersionServer)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vantrel

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--program") == 0) {
        return vantrel::program(argv[2], argv[3], argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
