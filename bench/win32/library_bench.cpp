// Opening the library window on 100,000 words through the Win32 kit, next to the same list
// read by SQLite alone in the same run (the floor the other library benchmarks use). The kit's
// figure should stay within twice SQLite's. Google Benchmark has no MinGW build here, so each
// figure is the median of a few timed rounds after one warm-up round.
#include "bench/common/libraries.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "library/librarywindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The program on the Win32 kit in a folder holding caici.mdb, as far as the library window
// needs.
struct Win32Program {
    explicit Win32Program(const fs::path& folder)
        : services(log), program(kit, services.services(), programpath(folder)) {
        services.files.setcurrentdirectory(programpath(folder));
    }

    // Opens the library window, runs then inside it once it is up, and closes it.
    void withlibrary(std::function<void(win32::Win32Window&)> then) {
        pending = std::move(then);
        running = this;
        SetTimer(nullptr, 0, 0, ontimer);
        openlibrary(program);
    }

    static void CALLBACK ontimer(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        win32::Win32Window* window = running->kit.find(ui::librarywindow());
        running->pending(*window);
        window->destroy();
    }

    static inline Win32Program* running = nullptr;
    std::function<void(win32::Win32Window&)> pending;
    std::ostringstream log;
    win32::Win32Kit kit;
    ScriptedServices services;
    Program program;
};

double median(const std::function<void()>& round, int rounds) {
    round();
    std::vector<double> times;
    for (int n = 0; n < rounds; ++n) {
        const auto start = std::chrono::steady_clock::now();
        round();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace
} // namespace vantrel

int main() {
    using namespace vantrel;
    const fs::path folder = bench::freshcopy(100000, "win32");
    int rows = 0;
    double kit = 0;
    {
        Win32Program win32(folder);
        kit = median(
            [&] {
                win32.withlibrary(
                    [&](win32::Win32Window& window) { rows = window.rowcount("xinxi"); });
            },
            5);
    }
    std::size_t read = 0;
    const double alone = median([&] { read = bench::floorwindow(folder / "caici.mdb"); }, 5);
    std::printf("OpenLibraryWin32   %9.1f ms  (%d rows)\n", kit, rows);
    std::printf("OpenLibrarySqlite  %9.1f ms  (%zu rows)\n", alone, read);
    std::printf("ratio              %9.2f\n", kit / alone);
    std::error_code ignored;
    fs::remove_all(bench::folder(), ignored);
    return rows == 100000 ? 0 : 1;
}
