/*
 * Carries out the headless kit's side of the window protocol. It makes in-memory windows and
 * writes their openings, message boxes and fatal errors to the log stream. Message boxes and file
 * dialogs take their answers from queues the test fills, and the loop calls the driver until the
 * awaited window is gone.
 */
#include "kit/headless/headlesskit.h"

namespace vantrel {

namespace {

// Any value other than ok is logged as OKCancel.
const char* buttonsname(Buttons buttons) {
    return buttons == Buttons::ok ? "OK" : "OKCancel";
}

const char* iconname(Icon icon) {
    switch (icon) {
    case Icon::information:
        return "information";
    case Icon::stop:
        return "stop";
    case Icon::none:
        break;
    }
    // Icon::none leaves the switch and is logged as none.
    return "none";
}

} // namespace

HeadlessKit::HeadlessKit(std::ostream& log) : log_(log) {}

HeadlessKit::~HeadlessKit() {
    closeall();
}

std::unique_ptr<CoreWindow> HeadlessKit::make(const ui::Window& definition, Handlers handlers,
                                              CoreWindow*) {
    // The opener is ignored, and each window gets a reference back to this kit.
    return std::make_unique<HeadlessWindow>(*this, definition, std::move(handlers));
}

void HeadlessKit::present(CoreWindow& window) {
    log_ << "window " << window.definition().id << " opened\n";
}

void HeadlessKit::loop(const CoreWindow* until) {
    while (!ended(until)) {
        // With no driver set, or when it reports no action left, each pass destroys the window on
        // top, so windows close one by one as a person ending the program would close them.
        if (!driver_ || !driver_()) {
            if (CoreWindow* last = topmost()) {
                last->destroy();
            }
        }
    }
}

Answer HeadlessKit::message(const Text& text, const Text& caption, Buttons buttons, Icon icon,
                            Answer preferred) {
    // A box nobody answered is answered as Enter would.
    Answer answer = preferred;
    // Queued answers are used in order and override preferred: queue cancel, and the next OKCancel
    // box returns cancel.
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // A box with only OK answers OK, yet a queued answer is still used up.
    if (buttons == Buttons::ok) {
        answer = Answer::ok;
    }
    // The look runs before the log line is written, so anything it logs comes first.
    if (whilemessage_) {
        whilemessage_();
    }
    log_ << "messagebox " << quoted(text) << ' ' << quoted(caption) << ' ' << buttonsname(buttons)
         << ' ' << iconname(icon) << " -> " << (answer == Answer::ok ? "OK" : "Cancel") << '\n';
    return answer;
}

void HeadlessKit::fatal(const Text& text) {
    log_ << "fatal " << quoted(text) << '\n';
    // quit(1) is called before the throw, and the throw unwinds past every caller, so fatal never
    // returns.
    quit(1);
    throw ProgramEnded{1};
}

std::optional<Text> HeadlessKit::nextfile() {
    if (files_.empty()) {
        return std::nullopt;
    }
    // A queued empty optional is returned as it stands and means Cancel; an empty queue also reads
    // as Cancel.
    std::optional<Text> answer = std::move(files_.front());
    files_.pop_front();
    return answer;
}

} // namespace vantrel
