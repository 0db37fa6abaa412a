#include "services/windows/system.h"

#include "text/paths.h"
#include "text/wide.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

namespace vantrel {

namespace {

bool shellopen(const Text& target) {
    // An address or a path alike, converted exactly or not opened.
    const auto wide = towide(target, Narrow::gbk, Unconvertible::fail);
    if (!wide || wide->empty()) {
        return false;
    }
    // ShellExecuteW may hand the work to COM; it wants COM set up on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide->c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    // Values up to 32 are its errors, "no program for this type" among them.
    return started > 32;
}

} // namespace

void WindowsShell::openaddress(const Text& address) {
    shellopen(address);
}

bool WindowsShell::openfile(const Text& path) {
    return shellopen(path);
}

bool WindowsShell::readsgbk() {
    return GetACP() == 936;
}

Text WindowsShell::copiesfolder() {
    wchar_t temporary[MAX_PATH + 1]{};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
    if (length == 0 || length > MAX_PATH) {
        return {};
    }
    std::wstring folder(temporary, length);
    while (!folder.empty() && folder.back() == L'\\') {
        folder.pop_back();
    }
    folder += L"\\Vantrel";
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return {};
    }
    // Empty when GBK cannot name it.
    return programpath(std::filesystem::path(folder));
}

std::uint32_t WindowsClock::tickcount() {
    return GetTickCount();
}

DateTime WindowsClock::now() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

void securedllsearch() {
    // The application's folder, System32 and added folders only. Looked up by name, since a
    // Windows 7 without its 2011 update lacks it; there, dropping the current directory from
    // the search is what is left.
    using SetDefault = BOOL(WINAPI*)(DWORD);
    const auto setdefault = reinterpret_cast<SetDefault>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (!setdefault || !setdefault(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {
        SetDllDirectoryW(L"");
    }
}

WindowsModules::WindowsModules() {
    securedllsearch();
}

void* WindowsModules::load(const Text& fullpath, const Text& name) {
    // By full path first, its own folder searched for what it needs in turn.
    if (const std::wstring wide = nativepath(fullpath).native(); !wide.empty()) {
        if (HMODULE module = LoadLibraryExW(wide.c_str(), nullptr,
                                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                                                LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {
            return module;
        }
    }
    const std::wstring wide = nativepath(name).native();
    if (wide.empty()) {
        return nullptr;
    }
    return LoadLibraryExW(wide.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

void* WindowsModules::symbol(void* module, const char* name) {
    return module ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name))
                  : nullptr;
}

void WindowsModules::unload(void* module) {
    if (module) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

} // namespace vantrel
