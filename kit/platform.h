// The real services of the platform this build is for, under one set of names, for the entry
// points, the tools and the tests that run on real files and a real network.
#pragma once

#ifdef _WIN32
#include "kit/windows/files.h"
#include "kit/windows/http.h"
#include "kit/windows/system.h"
#else
#include "kit/linux/files.h"
#include "kit/linux/http.h"
#include "kit/linux/system.h"
#endif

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
#else
using PlatformFiles = PosixFiles;
using PlatformHttp = CurlHttp;
using PlatformShell = XdgShell;
using PlatformClock = SystemClock;
using PlatformModules = DlModules;
#endif

// The program's arguments in UTF-8, whatever the system's code page.
std::vector<std::string> commandline(int argc, char** argv);

// Makes the standard output and error pass bytes as they are, so that a tool prints the same
// bytes on every platform (Windows would write each LF as CR LF).
void rawstandardoutput();

// A path named on the command line (UTF-8) as the system takes it. On Windows a Unix path
// (starting with '/') handed in from outside Wine names the same folder as seen from Wine.
std::filesystem::path hostpath(const std::string& utf8);

// A path for the program's texts: GBK, with the platform's own separators; empty when GBK
// cannot name it.
Text programpath(const std::filesystem::path& path);

// Paths to and from UTF-8 on every platform (a narrow path is in the system's code page on
// Windows).
inline std::filesystem::path utf8path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string pathutf8(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return {utf8.begin(), utf8.end()};
}

} // namespace vantrel
