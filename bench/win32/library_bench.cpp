// Opening the library window on 100,000 words through the Win32 kit, next to the same
// statement run on SQLite alone in the same run. The kit's figure should stay within twice
// SQLite's. Google Benchmark has no MinGW build here, so each figure is the median of a few
// timed rounds after one warm-up round.
#include "app/program.h"
#include "kit/headless/scripted.h"
#include "kit/platform.h"
#include "kit/random.h"
#include "kit/win32/win32kit.h"
#include "kit/win32/win32window.h"
#include "library/librarymaker.h"
#include "library/librarywindow.h"

#include <sqlite3.h>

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

// Distinct words of two to four characters, the n-th always the same.
std::string word(int n) {
    static const char* const characters[] = {
        "春", "夏", "秋", "冬", "山", "水", "风", "月", "花", "鸟", "天", "地", "人",
        "和", "红", "绿", "蓝", "白", "黑", "金", "木", "火", "土", "东", "西", "南",
        "北", "中", "大", "小", "多", "少", "上", "下", "左", "右", "前", "后", "日",
        "星", "云", "雨", "雪", "雷", "电", "光", "影", "声", "色", "香"};
    constexpr int base = 50;
    std::string text = characters[n % base];
    n /= base;
    text += characters[n % base];
    for (n /= base; n > 0; n /= base) {
        text += characters[(n - 1) % base];
    }
    return text;
}

fs::path library(int count) {
    const fs::path folder = fs::temp_directory_path() / ("vantrel-bench-" + std::to_string(count));
    const fs::path file = folder / "caici.mdb";
    if (!fs::exists(file)) {
        fs::create_directories(folder);
        std::vector<std::string> words;
        for (int n = 0; n < count; ++n) {
            words.push_back(word(n));
        }
        std::string error;
        if (!makelibrary(pathutf8(file), words, error)) {
            throw std::runtime_error(error);
        }
    }
    return file;
}

// The program on the Win32 kit in a folder holding caici.mdb, as far as the library window
// needs.
struct Win32Program {
    explicit Win32Program(const fs::path& folder)
        : http(log), shell(log), modules(log, [](const void*, int) {}),
          program(Services{.kit = kit,
                           .http = http,
                           .shell = shell,
                           .files = files,
                           .clock = clock,
                           .random = random,
                           .modules = modules,
                           .programdirectory = programpath(folder),
                           .enginebytes = {}}) {
        files.setcurrentdirectory(programpath(folder));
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
    ScriptedHttp http;
    ScriptedShell shell;
    PlatformFiles files;
    ScriptedClock clock;
    PortableRandom random;
    ScriptedModules modules;
    Program program;
};

std::size_t readwhole(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(pathutf8(file).c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "select * from ciyu order by ID desc", -1, &statement, nullptr);
    std::vector<std::string> cells;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = sqlite3_column_text(statement, column);
            cells.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return cells.size();
}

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
    const fs::path file = library(100000);
    Win32Program win32(file.parent_path());
    int rows = 0;
    const double kit = median(
        [&] {
            win32.withlibrary([&](win32::Win32Window& window) { rows = window.rowcount("xinxi"); });
        },
        5);
    std::size_t cells = 0;
    const double alone = median([&] { cells = readwhole(file); }, 5);
    std::printf("OpenLibraryWin32   %9.1f ms  (%d rows)\n", kit, rows);
    std::printf("OpenLibrarySqlite  %9.1f ms  (%zu cells)\n", alone, cells);
    std::printf("ratio              %9.2f\n", kit / alone);
    return rows == 100000 ? 0 : 1;
}
