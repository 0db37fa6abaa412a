// The whole program on the Qt kit, in a folder of its own, with the Linux files, modules and
// scripted web, shell and clock; tests drive it with steps.
#pragma once

#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "services/scripted/scripted.h"
#include "skinengine/enginebytes.h"
#include "store/librarymaker.h"
#include "tests/qt/driver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vantrel::qt::testing {

class QtProgram : public ::testing::Test {
  protected:
    QtProgram()
        : services(log), program(kit, services.services().with(modules),
                                 fromutf8(folder.path().toStdString()), enginebytes()) {}

    void makelibrary(std::vector<std::string> words) {
        std::string error;
        ASSERT_TRUE(vantrel::makelibrary(folder.filePath("caici.mdb").toStdString(), words, error))
            << error;
    }
    bool shown(const ui::Window& definition) {
        QWidget* frame = frameof(kit, definition);
        return frame && frame->isVisible() && frame->isEnabled();
    }
    Window& window(const ui::Window& definition) { return *kit.find(definition); }

    QTemporaryDir folder;
    std::ostringstream log;
    QtKit kit;
    ScriptedServices services;
    PlatformModules modules;
    Program program;
    Steps steps;
};

} // namespace vantrel::qt::testing
