// The whole program on the Qt kit, in a folder of its own, with the Linux files, modules and
// scripted web, shell and clock; tests drive it with steps.
#pragma once

#include "app/program.h"
#include "kit/headless/scripted.h"
#include "kit/linux/files.h"
#include "kit/linux/system.h"
#include "kit/random.h"
#include "library/librarymaker.h"
#include "skinengine/enginebytes.h"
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
        : http(log), shell(log),
          program(Services{.kit = kit,
                           .http = http,
                           .shell = shell,
                           .files = files,
                           .clock = clock,
                           .random = random,
                           .modules = modules,
                           .programdirectory = fromutf8(folder.path().toStdString()),
                           .enginebytes = enginebytes()}) {}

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
    ScriptedHttp http;
    ScriptedShell shell;
    PosixFiles files;
    ScriptedClock clock;
    PortableRandom random;
    DlModules modules;
    Program program;
    Steps steps;
};

} // namespace vantrel::qt::testing
