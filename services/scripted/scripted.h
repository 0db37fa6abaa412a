// Scripted platform services for tests and the scenario runner: what the program asks of the
// outside world is printed, and the answers are set by the driver.
#pragma once

#include "services/platform.h"
#include "services/random.h"
#include "services/services.h"

#include <functional>
#include <ostream>

namespace vantrel {

class ScriptedHttp : public Http {
  public:
    explicit ScriptedHttp(std::ostream& log) : log_(log) {}
    // Every read answers this body; nothing means every read fails.
    void setpage(std::optional<Bytes> body) { page_ = std::move(body); }
    Bytes get(const Text& address) override;

  private:
    std::ostream& log_;
    std::optional<Bytes> page_;
};

class ScriptedShell : public Shell {
  public:
    explicit ScriptedShell(std::ostream& log) : log_(log) {}
    // Whether a file opens, whether the desktop reads GBK, and where copies go (none: empty).
    void setopens(bool opens) { opens_ = opens; }
    void setreadsgbk(bool reads) { readsgbk_ = reads; }
    void setcopiesfolder(Text folder) { copies_ = std::move(folder); }
    void openaddress(const Text& address) override;
    bool openfile(const Text& path) override;
    bool readsgbk() override { return readsgbk_; }
    Text copiesfolder() override { return copies_; }

  private:
    std::ostream& log_;
    bool opens_ = true;
    bool readsgbk_ = true;
    Text copies_;
};

class ScriptedClock : public Clock {
  public:
    void settickcount(std::uint32_t ticks) { ticks_ = ticks; }
    void setnow(const DateTime& now) { now_ = now; }
    std::uint32_t tickcount() override { return ticks_; }
    DateTime now() override { return now_; }

  private:
    std::uint32_t ticks_ = 0;
    DateTime now_{2026, 12, 11, 20, 8, 45};
};

// Prints each sound the program starts instead of playing it.
class ScriptedSound : public Sound {
  public:
    explicit ScriptedSound(std::ostream& log) : log_(log) {}
    void play(std::string_view name, std::span<const unsigned char> wave) override;

  private:
    std::ostream& log_;
};

// Stands in for the skin engine: loading prints the library's name, and the entry point hands
// each call's block to a recorder.
class ScriptedModules : public Modules {
  public:
    using Recorder = std::function<void(const void* block, int size)>;

    ScriptedModules(std::ostream& log, Recorder recorder);
    ~ScriptedModules() override;
    // Whether the engine loads, and whether it has its entry point.
    void setloadable(bool loadable) { loadable_ = loadable; }
    void setentrypoint(bool present) { entrypoint_ = present; }
    void* load(const Text& fullpath, const Text& name) override;
    void* symbol(void* module, const char* name) override;
    void unload(void* module) override;

  private:
    std::ostream& log_;
    bool loadable_ = true;
    bool entrypoint_ = true;
};

// The services of a test or a scripted run, printing to one log: the web, the shell, the clock,
// the skin engine and the sounds scripted, the files the platform's own (in a folder of the
// caller's), the draws repeatable.
class ScriptedServices {
  public:
    explicit ScriptedServices(std::ostream& log, ScriptedModules::Recorder recorder = {})
        : http(log), shell(log), modules(log, std::move(recorder)), sound(log) {}

    Services services() { return {http, shell, files, clock, random, modules, sound}; }

    ScriptedHttp http;
    ScriptedShell shell;
    PlatformFiles files;
    ScriptedClock clock;
    PortableRandom random;
    ScriptedModules modules;
    ScriptedSound sound;
};

} // namespace vantrel
