// The platform services the program reaches through its program object: each has a real
// implementation per platform and a scripted one for tests.
#pragma once

#include "text/datetime.h"
#include "text/text.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vantrel {

// Raw bytes: file contents and HTTP bodies are never converted.
using Bytes = std::string;

class Http {
  public:
    virtual ~Http() = default;
    // One GET of the address. The body whatever the status; no bytes for a failure before the
    // body, the bytes so far for a failure during it.
    virtual Bytes get(const Text& address) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    // Shows a web address in the default browser. Never through a command shell.
    virtual void openaddress(const Text& address) = 0;
    // Opens a file with the program associated with its type; false when nothing could.
    virtual bool openfile(const Text& path) = 0;
    // Whether that program reads GBK text as it is: a Windows whose ANSI code page is 936.
    virtual bool readsgbk() = 0;
    // A folder of the user's own, made when missing, for copies of the program's files made
    // only to be opened; empty when there is none.
    virtual Text copiesfolder() = 0;
};

// Paths are GBK texts built as a directory, a backslash and a name; each implementation turns
// them into the platform's own form.
class Files {
  public:
    virtual ~Files() = default;
    virtual bool exists(const Text& path) = 0;
    // The whole file, or nothing when it is missing or cannot be read.
    virtual std::optional<Bytes> read(const Text& path) = 0;
    // Replaces the file's content whole. Where the folder takes a new file, a failed write
    // leaves the old file as it was; where it takes none, a writable file is written in place.
    virtual bool write(const Text& path, const Bytes& content) = 0;
    // Adds bytes at the end of the file, creating it when missing; what it held stays as it
    // was, also when the append fails.
    virtual bool append(const Text& path, const Bytes& content) = 0;
    // Sets the attributes to hidden alone (where the platform has such an attribute).
    virtual bool sethidden(const Text& path) = 0;
    // Opens an existing file for reading only; null when it cannot be opened.
    virtual std::unique_ptr<std::istream> openinput(const Text& path) = 0;
    virtual Text currentdirectory() = 0;
    virtual bool setcurrentdirectory(const Text& path) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the system started; wraps like a 32-bit counter.
    virtual std::uint32_t tickcount() = 0;
    virtual DateTime now() = 0;
};

class Random {
  public:
    virtual ~Random() = default;
    virtual void reseed(std::uint32_t seed) = 0;
    // An integer from low to high, both included.
    virtual int between(int low, int high) = 0;
};

class Modules {
  public:
    virtual ~Modules() = default;
    // A loaded library by its full path or, failing that, by its bare name through the
    // system's search; null when neither loads. Libraries stay loaded until the program ends.
    virtual void* load(const Text& fullpath, const Text& name) = 0;
    virtual void* symbol(void* module, const char* name) = 0;
    // Lets a library go again, so that its file can be replaced.
    virtual void unload(void* module) = 0;
};

class Sound {
  public:
    virtual ~Sound() = default;
    // Starts one of the program's sounds, a WAV file's bytes that live as long as the program,
    // and returns at once: the game never waits for a sound, and one that cannot play (no audio
    // device) is dropped without a word. The name says which sound it is.
    virtual void play(std::string_view name, std::span<const unsigned char> wave) = 0;
};

// The services one run of the program uses, owned by whoever made the bundle: the platform's
// (platform.h) or a test's (scripted/scripted.h).
struct Services {
    Http& http;
    Shell& shell;
    Files& files;
    Clock& clock;
    Random& random;
    Modules& modules;
    Sound& sound;

    // The same bundle with one service in place of its own.
    Services with(Http& other) const {
        return {other, shell, files, clock, random, modules, sound};
    }
    Services with(Clock& other) const {
        return {http, shell, files, other, random, modules, sound};
    }
    Services with(Modules& other) const {
        return {http, shell, files, clock, random, other, sound};
    }
};

} // namespace vantrel
