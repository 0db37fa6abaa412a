// The shell, the clock and library loading on Windows.
#pragma once

#include "services/services.h"

namespace vantrel {

// Opens addresses and files with ShellExecuteW "open": the system's own handler for each, and
// no command shell ever sees the text.
class WindowsShell : public Shell {
  public:
    void openaddress(const Text& address) override;
    bool openfile(const Text& path) override;
    bool readsgbk() override;
    // A folder of the program's own in the user's temporary folder.
    Text copiesfolder() override;
};

class WindowsClock : public Clock {
  public:
    std::uint32_t tickcount() override;
    DateTime now() override;
};

// Takes the current directory out of the process's DLL search when made, so that a library
// planted there is never loaded in place of the program's own.
class WindowsModules : public Modules {
  public:
    WindowsModules();
    void* load(const Text& fullpath, const Text& name) override;
    void* symbol(void* module, const char* name) override;
    void unload(void* module) override;
};

// What WindowsModules does when made; the entry point calls it first of all.
void securedllsearch();

} // namespace vantrel
