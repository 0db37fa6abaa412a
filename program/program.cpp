#include "program/program.h"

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

int Program::run(const std::function<void(Program&)>& openfirst) {
    // The word store is looked for in the current directory, which is the program's own.
    services_.files.setcurrentdirectory(programdirectory_);
    state_ = State{};
    openfirst(*this);
    const int code = kit_.run();
    // Released at exit; nothing is written to disk.
    state_ = State{};
    return code;
}

} // namespace vantrel
