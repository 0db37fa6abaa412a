// The shell, the clock and library loading on Linux.
#pragma once

#include "services/services.h"

namespace vantrel {

// Opens addresses and files with xdg-open, started directly with the address as its one
// argument: no command shell ever sees it. Linux editors take UTF-8; copies go into the
// runtime folder, or the cache folder where there is none.
class XdgShell : public Shell {
  public:
    void openaddress(const Text& address) override;
    bool openfile(const Text& path) override;
    bool readsgbk() override { return false; }
    Text copiesfolder() override;
};

class SystemClock : public Clock {
  public:
    std::uint32_t tickcount() override;
    DateTime now() override;
};

class DlModules : public Modules {
  public:
    void* load(const Text& fullpath, const Text& name) override;
    void* symbol(void* module, const char* name) override;
    void unload(void* module) override;
};

} // namespace vantrel
