#include "game/record.h"

#include "game/tally.h"
#include "text/datetime.h"

namespace vantrel {

namespace {

Text recordpath(const Program& program) {
    return program.programfile("猜词记录.txt"_t);
}

} // namespace

Text recordentry(const State& state, const DateTime& when) {
    return "\r\n" + datetimetext(when) + "\r\n" + state.gamelog + tallyline(state) + "\r\n";
}

void resetrecord(Program& program) {
    program.services().files.write(recordpath(program), {});
}

void appendrecord(Program& program) {
    Services& services = program.services();
    const Text path = recordpath(program);
    // Added at the end, never by rewriting what is there: earlier entries are not touched,
    // and a file in a folder that takes no new file is written all the same.
    services.files.append(path, recordentry(program.state(), services.clock.now()));
}

void openrecord(Program& program) {
    program.services().shell.openfile(recordpath(program));
}

} // namespace vantrel
