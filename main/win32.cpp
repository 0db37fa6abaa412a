// vantrel.exe: the program on the Win32 kit and the Windows services.
#include "kit/win32/win32kit.h"
#include "mainwindow/mainwindow.h"
#include "program/program.h"
#include "services/platform.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#ifdef VANTREL_ENGINE
#include "skinengine/enginebytes.h"
#endif

namespace {

std::span<const unsigned char> engine() {
#ifdef VANTREL_ENGINE
    return vantrel::enginebytes();
#else
    // Built without the engine: the start-up finds no engine to load and says so.
    return {};
#endif
}

std::filesystem::path programfolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(name.size() * 2);
    }
    return std::filesystem::path(name).parent_path();
}

// The folder of the program file a process runs, empty when it cannot be learnt.
std::filesystem::path folderof(DWORD process) {
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) {
        return {};
    }
    std::wstring name(32768, L'\0');
    DWORD length = static_cast<DWORD>(name.size());
    const bool named = QueryFullProcessImageNameW(handle, 0, name.data(), &length);
    CloseHandle(handle);
    return named ? std::filesystem::path(name.substr(0, length)).parent_path()
                 : std::filesystem::path();
}

// A window of this program started from that folder, found among the top-level windows.
struct Running {
    const std::filesystem::path& folder;
    HWND found = nullptr;
};

BOOL CALLBACK runninghere(HWND window, LPARAM data) {
    auto& running = *reinterpret_cast<Running*>(data);
    wchar_t type[32] = {};
    GetClassNameW(window, type, 32);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::error_code unknown;
    if (lstrcmpW(type, L"VantrelWindow") != 0 ||
        !std::filesystem::equivalent(folderof(process), running.folder, unknown)) {
        return TRUE;
    }
    running.found = window;
    return FALSE;
}

// One copy of the program per folder: a second start would empty the record file and share
// the word library while the first is still playing.
bool firstinstance(const std::filesystem::path& folder) {
    // An object's name holds no backslash after its namespace.
    std::wstring place = folder.wstring();
    std::replace(place.begin(), place.end(), L'\\', L'/');
    const std::wstring name = L"Local\\Vantrel:" + place;
    CreateMutexW(nullptr, FALSE, name.c_str());
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        return true;
    }
    // Only the copy in this folder comes forward: copies in other folders are other games.
    Running running{folder};
    EnumWindows(runninghere, reinterpret_cast<LPARAM>(&running));
    if (running.found) {
        // The window brought forward is the one taking input: a modal one, if open (the game,
        // full screen or not, or its results). It keeps the keyboard: this start shows nothing.
        HWND front = GetLastActivePopup(running.found);
        if (IsIconic(front)) {
            ShowWindow(front, SW_RESTORE);
        }
        SetForegroundWindow(front);
    }
    return false;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vantrel::securedllsearch();
    const std::filesystem::path folder = programfolder();
    const vantrel::Text directory = vantrel::programpath(folder);
    if (directory.empty()) {
        // Every path of the program is a GBK text: a folder GBK cannot name would send the
        // word library, the record and the engine to a place that does not exist.
        const std::wstring text = L"程序所在文件夹的路径中有无法用 GBK 表示的字符：\n" +
                                  folder.wstring() +
                                  L"\n请把程序放到路径只含中文、英文字母和数字的文件夹中再启动。";
        MessageBoxW(nullptr, text.c_str(), L"Vantrel", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
        return 1;
    }
    if (!firstinstance(folder)) {
        return 0;
    }

    vantrel::win32::Win32Kit kit;
    vantrel::PlatformServices platform;
    vantrel::Program program(kit, platform.services(), directory, engine());
    return program.run(vantrel::openmainwindow);
}
