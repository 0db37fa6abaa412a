#include "program/program.h"

#include "text/paths.h"

#include <utility>

namespace vantrel {

Program::Program(Kit& kit, Services services, Text programdirectory,
                 std::span<const unsigned char> enginebytes)
    : kit_(kit), services_(services), programdirectory_(std::move(programdirectory)),
      enginebytes_(enginebytes) {}

Text Program::programfile(const Text& name) const {
    return programdirectory_ + "\\" + name;
}

Text Program::storepath() const {
    return services_.files.currentdirectory() + "\\caici.mdb";
}

namespace {

Text optionsfile() {
    return "vantrel.ini";
}

// The starter words the zips carry under a name of their own, so that unpacking a newer zip
// over a folder never replaces the host's library.
const Text& starterfile() {
    return "初始词库.mdb"_t;
}

} // namespace

void Program::setoption(bool Options::*option, bool on) {
    options_.*option = on;
    if (!options_.norepeat) {
        deck_ = WordDeck{};
    }
    saveoptions();
}

void Program::setrange(std::vector<Text> themes) {
    options_.range = std::move(themes);
    saveoptions();
}

void Program::setmatchsetup(const MatchSetup& setup) {
    options_.match = setup;
    saveoptions();
}

void Program::saveoptions() {
    // A file that cannot be written leaves the option set for this run only; the host is told
    // once, or the next start would quietly forget what was set.
    if (!services_.files.write(programfile(optionsfile()), writeoptions(options_)) &&
        !std::exchange(optionstold_, true)) {
        kit_.message("游戏选项无法保存，只在本次运行中有效：\n"_t +
                         shownpath(programfile(optionsfile())),
                     "警告"_t, Buttons::ok, Icon::stop);
    }
}

void Program::placestarter() {
    Files& files = services_.files;
    const Text library = programfile("caici.mdb");
    if (files.exists(library) || !files.exists(programfile(starterfile()))) {
        return;
    }
    // Written whole or not at all; one that cannot be written leaves the library missing, as
    // the word store then says.
    if (const std::optional<Bytes> starter = files.read(programfile(starterfile()))) {
        files.write(library, *starter);
    }
}

int Program::run(const std::function<void(Program&)>& openfirst) {
    // The word store is looked for in the current directory, which is the program's own.
    services_.files.setcurrentdirectory(programdirectory_);
    placestarter();
    state_ = State{};
    options_ = loadoptions(services_.files, programfile(optionsfile()));
    openfirst(*this);
    const int code = kit_.run();
    // Released at exit; nothing is written to disk.
    state_ = State{};
    return code;
}

} // namespace vantrel
