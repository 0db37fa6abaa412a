/*
 * Helpers that drive another process's windows from this test process. waitfor polls a lookup
 * until it yields a window or the time runs out, and waituntil reuses it for conditions. windowof
 * enumerates top-level windows and hands a Search record to the callback, control maps a
 * definition name to a dialog item id, and press and answerbox post input rather than send it.
 * Started owns the handles that start fills in and ends the process if the test leaves it running.
 */
#include "tests/win32/otherprogram.h"

#include "services/platform.h"

#include <chrono>
#include <thread>

namespace vantrel::otherprogram {

namespace fs = std::filesystem;

std::wstring wide(std::string_view utf8) {
    // One UTF-8 byte yields at most one UTF-16 unit, so the byte count is always room enough; a
    // failed conversion returns 0 and leaves an empty string.
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                            static_cast<int>(text.size()))));
    return text;
}

std::wstring textof(HWND window) {
    wchar_t text[512] = {};
    // Through the system, so a window of another program that is busy does not hang the test.
    DWORD_PTR length = 0;
    // Text beyond 511 characters is cut off; on a timeout or failure the zeroed buffer yields an
    // empty string.
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                        &length);
    return text;
}

HWND waitfor(const std::function<HWND()>& found, int seconds) {
    // With zero or fewer seconds, found is never called and the result is nullptr.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (HWND window = found()) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return nullptr;
}

bool waituntil(const std::function<bool()>& holds, int seconds) {
    // The desktop window is only a non-null token for "the condition held"; the bool is true only
    // if holds() returned true before the deadline.
    return waitfor([&]() -> HWND { return holds() ? GetDesktopWindow() : nullptr; }, seconds);
}

namespace {

// What windowof looks for among the top-level windows, and what it found.
struct Search {
    DWORD process;
    const wchar_t* type;
    // A reference: the title must outlive the search, which it does within windowof.
    const std::wstring& title;
    HWND found = nullptr;
};

BOOL CALLBACK matchingwindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t type[64] = {};
    // Class names longer than 63 characters are cut off and then never equal the wanted one.
    GetClassNameW(window, type, 64);
    if (owner == search.process && IsWindowVisible(window) && lstrcmpW(type, search.type) == 0 &&
        (search.title.empty() || textof(window) == search.title)) {
        search.found = window;
        // FALSE stops EnumWindows at the first match, so the first visible matching window in
        // enumeration order wins.
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND windowof(DWORD process, const wchar_t* type, const std::wstring& title) {
    Search search{process, type, title};
    EnumWindows(matchingwindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND control(HWND window, const ui::Window& definition, std::string_view name) {
    // The kit numbers the controls from 100 in listed order.
    for (std::size_t index = 0; index < definition.controls.size(); ++index) {
        if (definition.controls[index].name == name) {
            // For example, the third listed control, at index 2, has id 102. GetDlgItem looks only
            // at direct children of window.
            return GetDlgItem(window, static_cast<int>(100 + index));
        }
    }
    return nullptr;
}

void press(HWND control) {
    // Both messages are posted, so press returns before the control handles the click; (5, 5) is
    // in client coordinates.
    PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

std::wstring answerbox(DWORD process, int answer) {
    // Any dialog-class window of the process counts, and the wait lasts up to waitfor's default 20
    // seconds.
    HWND box = waitfor([&] { return windowof(process, L"#32770"); });
    if (!box) {
        return L"(no message box)";
    }
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t type[16] = {};
        GetClassNameW(child, type, 16);
        // The text of every Static child is joined in window order, without separators.
        if (lstrcmpiW(type, L"Static") == 0) {
            text += textof(child);
        }
    }
    // The answer goes in as the command id, as if that button had been chosen.
    PostMessageW(box, WM_COMMAND, answer, 0);
    waituntil([&] { return !IsWindow(box); });
    return text;
}

fs::path screenshot(const std::string& unixfolder, std::string_view name) {
    // ImageMagick's import on the X display Wine draws on (Wine starts Unix programs too):
    // Windows' own screen copy would see only this program's windows.
    const std::string unix = unixfolder + "/" + std::string(name);
    const fs::path file = hostpath(unix);
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // Removing the old file first keeps a picture from an earlier run from passing the size check
    // below.
    fs::remove(file, ignored);
    std::wstring line = L"import -window root " + wide(unix);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION process{};
    // Z: is Wine's drive for the Unix root. The handles are closed at once because the end of the
    // Unix process cannot be waited for from here.
    if (CreateProcessW(L"Z:\\usr\\bin\\import", line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    // A Unix program's end cannot be waited for from here: its picture is done once the file
    // has stopped growing.
    std::uintmax_t size = 0;
    waituntil([&] {
        const std::uintmax_t now = fs::exists(file) ? fs::file_size(file, ignored) : 0;
        // Each check sleeps 300 ms, so a picture counts as done once two checks about 350 ms apart
        // see the same nonzero size; without one, the path is still returned after 20 seconds.
        const bool done = now > 0 && now == size;
        size = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return done;
    });
    return file;
}

Started::~Started() {
    if (process.hProcess) {
        // A zero timeout only tests whether the process is still running; if it is, it is ended
        // with exit code 99.
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 99);
        }
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
}

DWORD Started::exitcode(int seconds) const {
    WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds * 1000));
    DWORD code = STILL_ACTIVE;
    // If the process is still running after the wait, the code stays STILL_ACTIVE.
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

bool start(Started& started, const fs::path& program) {
    STARTUPINFOW startup{sizeof startup};
    // The quotes keep a path with spaces as a single argument.
    std::wstring line = L"\"" + program.wstring() + L"\"";
    // The temp folder as the working directory means the program must find its own folder without
    // relying on the current one.
    const std::wstring elsewhere = fs::temp_directory_path().wstring();
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          elsewhere.c_str(), &startup, &started.process) != FALSE;
}

} // namespace vantrel::otherprogram
