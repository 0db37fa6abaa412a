#include "services/platform.h"
#include "text/paths.h"
#include "text/wide.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace vantrel {

std::vector<std::string> commandline(int argc, char** argv) {
    // argv holds the arguments in the system's code page, which may lack their characters.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(*fromwide(wide[i], Narrow::utf8, Unconvertible::replace));
    }
    LocalFree(wide);
    return arguments;
}

void rawstandardoutput() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::filesystem::path hostpath(const std::string& utf8) {
    const std::wstring wide = *towide(utf8, Narrow::utf8, Unconvertible::replace);
    // Under Wine a caller from the Unix side names folders as Unix paths; Wine alone knows
    // which drive shows them. On Windows such a path is one from the current drive's root.
    using DosName = wchar_t*(CDECL*)(const char*);
    const auto dosname = reinterpret_cast<DosName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (utf8.starts_with("/") && !utf8.starts_with("//") && dosname) {
        if (wchar_t* dos = dosname(utf8.c_str())) {
            std::filesystem::path converted(dos);
            HeapFree(GetProcessHeap(), 0, dos);
            return converted;
        }
    }
    return std::filesystem::path(wide);
}

} // namespace vantrel
