// vantrel.exe started as a player starts it from a package: a program file in an unpacked
// folder, or a shortcut the installer made (then the shortcut's own target). It must reach its
// main window; with "game", a one-minute game follows; then the main window is closed and the
// program must end well. Screenshots go into the Unix folder given.
//
//   packageplayer.exe PROGRAM.exe|SHORTCUT.lnk SHOTS [game]
#include "services/platform.h"
#include "tests/win32/oneminutegame.h"
#include "tests/win32/otherprogram.h"
#include "ui/definition.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using namespace otherprogram;

std::string started;
std::string shots;
bool game = false;

// The program a shortcut starts, as the shell reads it.
fs::path shortcuttarget(const fs::path& shortcut) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = {};
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(shortcut.wstring().c_str(), STGM_READ))) {
        link->GetPath(target, MAX_PATH, nullptr, 0);
    }
    if (file) {
        file->Release();
    }
    if (link) {
        link->Release();
    }
    CoUninitialize();
    return target;
}

TEST(Package, StartsAsAPlayerStartsIt) {
    fs::path program = hostpath(started);
    if (program.extension() == ".lnk") {
        program = shortcuttarget(program);
        ASSERT_EQ(program.filename(), "vantrel.exe") << pathtoutf8(program);
    }
    Started vantrel;
    ASSERT_TRUE(start(vantrel, program)) << pathtoutf8(program);
    const DWORD process = vantrel.process.dwProcessId;
    HWND main = waitfor(
        [&] { return windowof(process, L"VantrelWindow", wide(ui::mainwindow().title)); }, 240);
    ASSERT_NE(main, nullptr) << "no main window";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    screenshot(shots, "main.png");
    if (game) {
        playoneminute(process, main, program.parent_path(), shots);
        if (HasFatalFailure()) {
            return;
        }
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(vantrel.exitcode(), 0u);
}

} // namespace
} // namespace vantrel

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const std::vector<std::string> arguments = vantrel::commandline(argc, argv);
    if (arguments.size() < 3) {
        fputs("usage: packageplayer PROGRAM.exe|SHORTCUT.lnk SHOTS [game]\n", stderr);
        return 2;
    }
    vantrel::started = arguments[1];
    vantrel::shots = arguments[2];
    vantrel::game = arguments.size() > 3 && arguments[3] == "game";
    return RUN_ALL_TESTS();
}
