// fatalprobe DIR: starts the program with DIR as its folder on the Qt kit, prints each message
// box it shows (and whether the main window was on screen then) and answers it; a main window
// that comes on screen is said and closed, so the program ends as it will.
#include "kit/qt/qtkit.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"
#include "skinengine/enginebytes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fatalprobe DIR\n");
        return 2;
    }
    QApplication application(argc, argv);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == "main" && window->isVisible()) {
                    std::printf("main window shown: yes\n");
                    std::fflush(stdout);
                    window->close();
                }
            }
            return;
        }
        bool mainshown = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            mainshown = mainshown || (window->objectName() == "main" && window->isVisible());
        }
        std::printf("message: %s\nmain window shown: %s\n", box->text().toUtf8().constData(),
                    mainshown ? "yes" : "no");
        std::fflush(stdout);
        box->accept();
    });
    watch.start(5);

    vantrel::qt::QtKit kit;
    std::ostringstream log;
    vantrel::ScriptedServices services(log);
    vantrel::PlatformModules modules;
    vantrel::Program program(kit, services.services().with(modules), vantrel::fromutf8(argv[1]),
                             vantrel::enginebytes());
    const int code = program.run(vantrel::openmainwindow);
    std::printf("run returned %d\n", code);
    return code;
}
