// A verdict in the game window through the Win32 kit, from the input to the next word on the
// screen, by the mouse on "正确" and by the clicker's PageDown: the input goes into the queue as
// the system puts it there, the kit's own loop takes it, and the word is painted at once. A
// frame is 16 ms: the median and the slowest of a few hundred verdicts are given.
#include "bench/common/libraries.h"
#include "game/gamewindow.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "program/program.h"
#include "services/scripted/scripted.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

namespace vantrel {
namespace {

constexpr int verdictrounds = 300;

struct Timings {
    std::vector<double> times;
    std::int32_t verdicts = 0;
};

// What the timer that runs the rounds inside the game's loop works on.
struct Run {
    win32::Win32Kit& kit;
    Program& program;
    bool bykey;
    Timings timings;
};
Run* running = nullptr;

void CALLBACK rounds(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    Run& run = *running;
    win32::Win32Window* game = run.kit.find(ui::gamewindow());
    HWND button = game->control("zhengquebtn");
    SetFocus(button);
    const State& state = run.program.state();
    // The first round pays for the first touches; it is not counted.
    for (int round = 0; round <= verdictrounds; ++round) {
        const std::int32_t before = state.totalcount;
        const auto start = std::chrono::steady_clock::now();
        if (run.bykey) {
            PostMessageW(button, WM_KEYDOWN, VK_NEXT, 0x00510001);
        } else {
            PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        }
        run.kit.pump([&] { return state.totalcount != before; });
        UpdateWindow(game->handle());
        GdiFlush();
        const double took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (round > 0) {
            run.timings.times.push_back(took);
        }
        if (run.bykey) {
            PostMessageW(button, WM_KEYUP, VK_NEXT, 0xC0510001);
        } else {
            PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        }
        run.kit.pump([] {
            MSG waiting;
            return !PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE);
        });
    }
    run.timings.verdicts = state.totalcount;
    game->destroy();
}

// The game opened on 1,000 words; each round one verdict, timed.
Timings verdicts(bool bykey) {
    std::ostringstream log;
    win32::Win32Kit kit;
    ScriptedServices services(log);
    Program program(kit, services.services(),
                    programpath(bench::freshcopy(1000, bykey ? "verdictkey" : "verdictmouse")));
    services.files.setcurrentdirectory(program.programdirectory());
    program.state().gameminutes = 10;
    Run run{kit, program, bykey, {}};
    running = &run;
    SetTimer(nullptr, 0, 0, rounds);
    opengame(program);
    return run.timings;
}

void report(const char* name, Timings timings) {
    std::sort(timings.times.begin(), timings.times.end());
    const auto& t = timings.times;
    std::printf("%-14s median %6.2f ms  p99 %6.2f ms  slowest %6.2f ms  (%d verdicts)\n", name,
                t[t.size() / 2], t[t.size() * 99 / 100], t.back(), timings.verdicts);
}

} // namespace
} // namespace vantrel

int main() {
    using namespace vantrel;
    // A run that was stopped leaves its libraries behind.
    std::error_code ignored;
    std::filesystem::remove_all(bench::folder(), ignored);
    report("VerdictMouse", verdicts(false));
    report("VerdictKey", verdicts(true));
    std::filesystem::remove_all(bench::folder(), ignored);
    return 0;
}
