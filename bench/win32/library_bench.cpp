// The library window on 100,000 words through the Win32 kit, skinned as the program shows it,
// next to the same list read by SQLite alone in the same run (the floor the other library
// benchmarks use); then what the host does in the open window (a narrowing search, an add, a
// delete, an import of ten words) next to a refill of the whole list, which each should stay
// within twice of. Google Benchmark has no MinGW build here, so each figure is
// the median of a few timed rounds after one warm-up round.
//
// win32library_bench [ROUNDS]: 5 rounds unless given.
#include "bench/common/libraries.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "library/librarywindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"
#include "services/windows/system.h"
#include "skin/skin.h"
#include "skinengine/enginebytes.h"
#include "text/paths.h"
#include "text/text.h"

#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// The program on the Win32 kit in a folder holding caici.mdb, as far as the library window
// needs, with the real skin engine attached as the program attaches it at start.
struct Win32Program {
    explicit Win32Program(const fs::path& folder)
        : services(log), program(kit,
                                 {services.http, services.shell, services.files, services.clock,
                                  services.random, modules, services.sound},
                                 programpath(folder), enginebytes()) {
        services.files.setcurrentdirectory(programpath(folder));
        extractengine(program);
        attachskin(program, 2);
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
    WindowsModules modules;
    Program program;
};

// Every message box the window shows is answered with OK as soon as it is up: "添加成功！" and
// "确认删除" are part of what the host waits through, his own reaction is not.
LRESULT CALLBACK answerboxes(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_ACTIVATE) {
        auto* window = reinterpret_cast<HWND>(wparam);
        wchar_t type[16] = {};
        GetClassNameW(window, type, 16);
        if (lstrcmpW(type, L"#32770") == 0) {
            PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Handles what is waiting, as the loop would between two inputs.
void settle() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void click(win32::Win32Window& window, std::string_view button) {
    SendMessageW(window.control(button), BM_CLICK, 0, 0);
    settle();
}

// The host makes the first row current, as a click on it would.
void selectfirst(win32::Win32Window& window) {
    HWND list = window.control("xinxi");
    ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    settle();
}

void searchfor(win32::Win32Window& window, const Text& word) {
    window.settext("ciyu", word);
    window.settext("zishu", "");
    click(window, "selectbtn");
}

// Ten words no library of the benchmarks holds, new for each call, one a line in GBK.
fs::path tennewwords(const fs::path& folder) {
    static std::size_t next = 500000;
    const fs::path file = folder / "ten.txt";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& word : bench::words(next, 10)) {
        out << fromutf8(word) << "\r\n";
    }
    next += 10;
    return file;
}

struct Figures {
    int rows = 0;
    double open = 0, refill = 0, search = 0, add = 0, remove = 0, import = 0;
};

// Times each round of act after its untimed set-up, the first round untimed as well.
double median(int rounds, const std::function<void()>& setup, const std::function<void()>& act) {
    std::vector<double> times;
    for (int n = 0; n <= rounds; ++n) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        act();
        const auto took = std::chrono::steady_clock::now() - start;
        if (n > 0) {
            times.push_back(std::chrono::duration<double, std::milli>(took).count());
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Figures measure(const fs::path& folder, int rounds) {
    Figures figures;
    Win32Program win32(folder);
    const auto nothing = [] {};
    figures.open = median(rounds, nothing, [&] {
        win32.withlibrary(
            [&](win32::Win32Window& window) { figures.rows = window.rowcount("xinxi"); });
    });
    HHOOK answering = SetWindowsHookExW(WH_CBT, answerboxes, nullptr, GetCurrentThreadId());
    win32.withlibrary([&](win32::Win32Window& window) {
        const auto everyword = [&] { searchfor(window, {}); };
        figures.refill = median(rounds, everyword, everyword);
        figures.search = median(rounds, everyword, [&] { searchfor(window, "春"_t); });
        std::size_t added = 600000;
        figures.add = median(
            rounds,
            [&] {
                everyword();
                window.settext("ciyu", fromutf8(bench::word(added++)));
            },
            [&] { click(window, "zengjiabtn"); });
        figures.remove = median(
            rounds, [&] { selectfirst(window); }, [&] { click(window, "shanchbtn"); });
        figures.import = median(
            rounds,
            [&] {
                everyword();
                win32.program.state().importpath = programpath(tennewwords(folder));
            },
            [&] { click(window, "daoru"); });
    });
    UnhookWindowsHookEx(answering);
    return figures;
}

} // namespace
} // namespace vantrel

int main(int argc, char** argv) {
    using namespace vantrel;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path folder = bench::freshcopy(100000, "win32");
    const Figures kit = measure(folder, rounds);
    std::size_t read = 0;
    const double alone = median(
        rounds, [] {}, [&] { read = bench::floorwindow(folder / "caici.mdb"); });
    std::printf("OpenLibraryWin32   %9.1f ms  (%d rows)\n", kit.open, kit.rows);
    std::printf("OpenLibrarySqlite  %9.1f ms  (%zu rows)\n", alone, read);
    std::printf("ratio              %9.2f\n\n", kit.open / alone);
    std::printf("RefillWin32        %9.1f ms  (every word listed again)\n", kit.refill);
    const std::pair<const char*, double> actions[] = {{"SearchNarrowing", kit.search},
                                                      {"AddWord", kit.add},
                                                      {"DeleteWord", kit.remove},
                                                      {"ImportTenWords", kit.import}};
    for (const auto& [name, took] : actions) {
        std::printf("%-18s %9.1f ms  ratio to refill %5.2f\n", name, took, took / kit.refill);
    }
    std::error_code ignored;
    fs::remove_all(bench::folder(), ignored);
    return kit.rows == 100000 ? 0 : 1;
}
