// A one-minute game of a running vantrel.exe, played through its windows from another
// program: "1" chosen, three verdicts, the results window at the countdown's end, and the
// game's entry in the record file beside the program. Screenshots of the game and the results
// go into the Unix folder shots.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace vantrel {

// Checks with GoogleTest's assertions; main is the program's main window, folder its own.
void playoneminute(DWORD process, HWND main, const std::filesystem::path& folder,
                   const std::string& shots);

} // namespace vantrel
