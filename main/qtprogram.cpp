/*
 * Builds the Qt kit and the Program on it with the embedded engine bytes, sets its web addresses,
 * and runs it from the main window.
 */
#include "main/qtprogram.h"

#include "kit/qt/qtkit.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "skinengine/enginebytes.h"

namespace vantrel {

int runqtprogram(Services services, const Text& programdirectory, const Addresses& addresses) {
    qt::QtKit kit;
    Program program(kit, services, programdirectory, enginebytes());
    program.addresses() = addresses;
    return program.run(openmainwindow);
}

} // namespace vantrel
