#include "game/record.h"

#include "game/tally.h"
#include "text/datetime.h"
#include "text/paths.h"

#include <optional>
#include <utility>

namespace vantrel {

namespace {

Text recordpath(const Program& program) {
    return program.programfile("猜词记录.txt"_t);
}

// Said once a run: the games would be lost unseen, and the link would open an earlier run's
// games as if they were this one's.
void tellunwritable(Program& program) {
    if (std::exchange(program.recordtold(), true)) {
        return;
    }
    program.kit().message("猜词记录文件无法写入，本次的猜词不会记录：\n"_t +
                              shownpath(recordpath(program)),
                          "警告"_t, Buttons::ok, Icon::stop);
}

} // namespace

Text recordentry(const State& state, const DateTime& when, const Text& matchline) {
    return "\r\n" + datetimetext(when) + "\r\n" +
           (matchline.empty() ? Text() : matchline + "\r\n") + state.gamelog + tallyline(state) +
           "\r\n";
}

void resetrecord(Program& program) {
    if (!program.services().files.write(recordpath(program), {})) {
        tellunwritable(program);
    }
}

namespace {

void append(Program& program, const Text& entry) {
    // Added at the end, never by rewriting what is there: earlier entries are not touched,
    // and a file in a folder that takes no new file is written all the same.
    if (!program.services().files.append(recordpath(program), entry)) {
        tellunwritable(program);
    }
}

} // namespace

void appendrecord(Program& program, const Text& matchline) {
    append(program, recordentry(program.state(), program.services().clock.now(), matchline));
}

void appendentry(Program& program, const Text& lines) {
    append(program, "\r\n" + datetimetext(program.services().clock.now()) + "\r\n" + lines);
}

Bytes utf8record(const Bytes& gbk) {
    return "\xEF\xBB\xBF" + toutf8(gbk);
}

void openrecord(Program& program) {
    Services& services = program.services();
    const Text path = recordpath(program);
    Text opened = path;
    // A desktop whose editors take the GBK file for another encoding gets a UTF-8 copy, made
    // afresh so that it shows the games so far; the record itself stays as it is.
    if (!services.shell.readsgbk()) {
        const Text folder = services.shell.copiesfolder();
        const std::optional<Bytes> record = services.files.read(path);
        const Text copy = folder + "\\" + "猜词记录.txt"_t;
        if (!folder.empty() && record && services.files.write(copy, utf8record(*record))) {
            opened = copy;
        }
    }
    if (!services.shell.openfile(opened)) {
        // Written as the system writes paths, for the host to find it by hand.
        program.kit().message("没有能打开猜词记录的程序，请用文本编辑器打开：\n"_t +
                                  shownpath(path),
                              "提示"_t, Buttons::ok, Icon::information);
    }
}

} // namespace vantrel
