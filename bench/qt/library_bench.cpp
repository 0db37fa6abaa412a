// Word library benchmarks through the Qt kit (offscreen unless QT_QPA_PLATFORM says otherwise),
// each beside its floor in the same run: the import with its repaints on the real clock (1,000
// to 100,000 new words into an empty and into a 100,000-word library, and 1,000 into 10,000),
// the library window on 1,000 to 1,000,000 words, the game's opening, and a verdict by the
// mouse and by the clicker's PageDown from the input to the next word on the screen (within a
// frame, 16 ms: the slowest of the run is given beside the mean).
#include "bench/common/floor.h"
#include "game/gamewindow.h"
#include "kit/qt/qtkit.h"
#include "kit/qt/qtwindow.h"
#include "library/librarywindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace vantrel::bench {
namespace {

// The program on the Qt kit in a folder holding caici.mdb, as far as these windows need.
struct QtProgram {
    explicit QtProgram(const fs::path& dir)
        : services(log), program(kit, services.services().with(clock), fromutf8(dir.string())) {
        services.files.setcurrentdirectory(program.programdirectory());
    }

    // Opens the window with `open`, runs `then` inside it once it is up, and closes it.
    void with(const ui::Window& definition, const std::function<void()>& open,
              const std::function<void(qt::QtWindow&)>& then) {
        QTimer::singleShot(0, [this, &definition, then] {
            if (qt::QtWindow* window = kit.find(definition)) {
                then(*window);
                window->destroy();
            }
        });
        open();
    }

    std::ostringstream log;
    qt::QtKit kit;
    ScriptedServices services;
    // The repaints of an import follow the real clock.
    PlatformClock clock;
    Program program;
};

// The 导入 click alone is timed, the window open and the file chosen.
void Import_Program(benchmark::State& state) {
    const std::size_t added = count(state, 0);
    const std::size_t base = count(state, 1);
    const Text file = fromutf8(importfile(added, base).string());
    for (auto _ : state) {
        state.PauseTiming();
        auto qt = std::make_unique<QtProgram>(freshcopy(base, "qtimport"));
        int listed = 0;
        qt->with(
            ui::librarywindow(), [&] { openlibrary(qt->program); },
            [&](qt::QtWindow& window) {
                qt->program.state().importpath = file;
                auto* button = window.frame()->findChild<QPushButton*>(QStringLiteral("daoru"));
                state.ResumeTiming();
                button->click();
                state.PauseTiming();
                listed = window.rowcount("xinxi");
            });
        qt.reset();
        state.ResumeTiming();
        if (static_cast<std::size_t>(listed) != base + added) {
            state.SkipWithError("the import did not list every word");
            break;
        }
    }
}

// The library window opened on n words and shown, then closed.
// The window and game benchmarks run once untimed first, on both sides: the first run pays for
// the heap's first touches, which the side that runs second would otherwise be spared.
void Window_Program(benchmark::State& state) {
    QtProgram qt(freshcopy(count(state, 0), "qtwindow"));
    int listed = 0;
    const auto open = [&] {
        qt.with(
            ui::librarywindow(), [&] { openlibrary(qt.program); },
            [&](qt::QtWindow& window) { listed = window.rowcount("xinxi"); });
    };
    open();
    for (auto _ : state) {
        open();
        if (static_cast<std::size_t>(listed) != count(state, 0)) {
            state.SkipWithError("the list did not hold every word");
            break;
        }
    }
}

// The game window opened on n words (IDs loaded, first word drawn and shown), then closed.
void Game_Program(benchmark::State& state) {
    QtProgram qt(freshcopy(count(state, 0), "qtgame"));
    const auto open = [&] {
        qt.with(
            ui::gamewindow(), [&] { opengame(qt.program); }, [](qt::QtWindow&) {});
    };
    open();
    for (auto _ : state) {
        open();
    }
}

// A verdict in a game on 1,000 words: the mouse going down on "正确" or PageDown going down
// with the focus on it, the next word drawn and painted, and under X11 handed to the server.
void Verdict(benchmark::State& state, bool bykey) {
    QtProgram qt(freshcopy(1000, bykey ? "qtverdictkey" : "qtverdictmouse"));
    qt.program.state().gameminutes = 10;
    double slowest = 0;
    qt.with(
        ui::gamewindow(), [&] { opengame(qt.program); },
        [&](qt::QtWindow& game) {
            auto* button = game.frame()->findChild<QPushButton*>(QStringLiteral("zhengquebtn"));
            auto* word = game.frame()->findChild<QWidget*>(QStringLiteral("xianshibiaoqian"));
            button->setFocus();
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                if (bykey) {
                    QTest::keyPress(button, Qt::Key_PageDown);
                } else {
                    QTest::mousePress(button, Qt::LeftButton);
                }
                word->repaint();
                const double took =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                state.SetIterationTime(took);
                slowest = std::max(slowest, took);
                if (bykey) {
                    QTest::keyRelease(button, Qt::Key_PageDown);
                } else {
                    QTest::mouseRelease(button, Qt::LeftButton);
                }
            }
        });
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["verdicts"] = qt.program.state().totalcount;
}

BENCHMARK(Import_Program)->Apply(imports)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Import_Floor)->Apply(imports)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Window_Program)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Window_Floor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Game_Program)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Game_Floor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Verdict, mouse, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(Verdict, key, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    return vantrel::bench::runall(
        argc, argv,
        {{"Import/1000/10000", 5.0}, {"Import/100000/100000", 5.0}, {"Window/100000", 1.5}});
}
