#include "main/qtprogram.h"

#include "app/program.h"
#include "kit/linux/files.h"
#include "kit/linux/system.h"
#include "kit/qt/qtkit.h"
#include "kit/random.h"
#include "skinengine/enginebytes.h"

namespace vantrel {

int runqtprogram(Http& http, const Text& programdirectory) {
    qt::QtKit kit;
    XdgShell shell;
    PosixFiles files;
    SystemClock clock;
    PortableRandom random;
    DlModules modules;
    Program program(Services{
        .kit = kit,
        .http = http,
        .shell = shell,
        .files = files,
        .clock = clock,
        .random = random,
        .modules = modules,
        .programdirectory = programdirectory,
        .enginebytes = enginebytes(),
    });
    return program.run();
}

} // namespace vantrel
