// The real services of the platform this build is for, under one set of names, for the entry
// points, the tools and the tests that run on real files and a real network.
#pragma once

#ifdef _WIN32
#include "services/windows/files.h"
#include "services/windows/http.h"
#include "services/windows/sound.h"
#include "services/windows/system.h"
#else
#include "services/posix/files.h"
#include "services/posix/http.h"
#include "services/posix/sound.h"
#include "services/posix/system.h"
#endif
#include "services/random.h"
#include "text/paths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel {

#ifdef _WIN32
using PlatformFiles = WindowsFiles;
using PlatformHttp = WinHttp;
using PlatformShell = WindowsShell;
using PlatformClock = WindowsClock;
using PlatformModules = WindowsModules;
using PlatformSound = WindowsSound;
#else
using PlatformFiles = PosixFiles;
using PlatformHttp = CurlHttp;
using PlatformShell = XdgShell;
using PlatformClock = SystemClock;
using PlatformModules = DlModules;
using PlatformSound = AlsaSound;
#endif

// The real services of this platform, owned together. Made first thing in main, its HTTP client
// lets its reads run until the start-up budget after the program started.
class PlatformServices {
  public:
    Services services() { return {http, shell, files, clock, random, modules, sound}; }

    PlatformHttp http;
    PlatformShell shell;
    PlatformFiles files;
    PlatformClock clock;
    PortableRandom random;
    PlatformModules modules;
    PlatformSound sound;
};

// The program's arguments in UTF-8, whatever the system's code page.
std::vector<std::string> commandline(int argc, char** argv);

// Makes the standard output and error pass bytes as they are, so that a tool prints the same
// bytes on every platform (Windows would write each LF as CR LF).
void rawstandardoutput();

// A path named on the command line (UTF-8) as the system takes it. On Windows a Unix path
// (starting with '/') handed in from outside Wine names the same folder as seen from Wine.
std::filesystem::path hostpath(const std::string& utf8);

} // namespace vantrel
