// A verdict in the game window, from the input to the next word on the screen, by the mouse on
// "正确" and by the clicker's PageDown, through the Qt kit (offscreen unless QT_QPA_PLATFORM says
// otherwise; under X11 the paint is flushed to the X server). A frame is 16 ms: the slowest
// verdict of a run is given beside the mean.
#include "bench/common/libraries.h"
#include "game/gamewindow.h"
#include "kit/qt/qtkit.h"
#include "kit/qt/qtwindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace vantrel::bench {
namespace {

void Verdict(benchmark::State& state, bool bykey) {
    std::ostringstream log;
    qt::QtKit kit;
    ScriptedServices services(log);
    Program program(kit, services.services(),
                    fromutf8(freshcopy(1000, bykey ? "qtverdictkey" : "qtverdictmouse").string()));
    services.files.setcurrentdirectory(program.programdirectory());
    program.state().gameminutes = 10;
    double slowest = 0;
    QTimer::singleShot(0, [&] {
        qt::QtWindow* game = kit.find(ui::gamewindow());
        QWidget* frame = game->frame();
        auto* button = frame->findChild<QPushButton*>(QStringLiteral("zhengquebtn"));
        QWidget* word = frame->findChild<QWidget*>(QStringLiteral("xianshibiaoqian"));
        button->setFocus();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (bykey) {
                QTest::keyPress(button, Qt::Key_PageDown);
            } else {
                QTest::mousePress(button, Qt::LeftButton);
            }
            // The new word painted and handed to the screen at once.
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
        game->destroy();
    });
    opengame(program);
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["verdicts"] = program.state().totalcount;
}

BENCHMARK_CAPTURE(Verdict, mouse, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(Verdict, key, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace vantrel::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
