// Driving a real vantrel.exe from another program through its windows as the system shows
// them: starting it, finding its windows and controls, pressing, answering its boxes, and
// screenshots of the X display Wine draws on.
#pragma once

#include "ui/definition.h"

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vantrel::otherprogram {

std::wstring wide(std::string_view utf8);
std::wstring textof(HWND window);

// Waits up to the time given for found() to give a window, or for holds() to hold.
HWND waitfor(const std::function<HWND()>& found, int seconds = 20);
bool waituntil(const std::function<bool()>& holds, int seconds = 20);

// The visible top-level window of the process with that class (and title, when given).
HWND windowof(DWORD process, const wchar_t* type, const std::wstring& title = {});
// A control of a window by its definition name.
HWND control(HWND window, const ui::Window& definition, std::string_view name);
// The left button goes down and up on the control.
void press(HWND control);

// The next message box of the process: its text, answered as given.
std::wstring answerbox(DWORD process, int answer = IDOK);

// The whole X display as a PNG: NAME in the Unix folder given; the file as Windows names it.
std::filesystem::path screenshot(const std::string& unixfolder, std::string_view name);

// A started program, ended when its test is over.
struct Started {
    PROCESS_INFORMATION process{};
    Started() = default;
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;
    ~Started();
    DWORD exitcode(int seconds = 20) const;
};

// Starts the program file from another folder, as a shortcut or a double-click elsewhere may.
bool start(Started& started, const std::filesystem::path& program);

} // namespace vantrel::otherprogram
