#include "tools/script/runner.h"

#include "mainwindow/mainwindow.h"
#include "skin/skinformat.h"
#include "tests/support/exampleaddresses.h"
#include "text/numbers.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace vantrel::script {

namespace {

// A mistake in a script command. run catches it with every other exception and reports it with its
// line.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The engine file a scripted start writes: the scripted engine never reads it.
constexpr unsigned char standinengine[] = "stand-in skin engine for scripted runs";

// The whole word must be a number: "12" gives 12, while "12x" and "x" fail. Both invalid and
// out-of-range values make stoi throw types derived from logic_error, and these end as the same
// message.
int number(const Word& word) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(word.utf8, &used);
        if (used == word.utf8.size()) {
            return value;
        }
    } catch (const std::logic_error&) {
    }
    throw CommandError("not a number: " + word.utf8);
}

void arity(const std::vector<Word>& words, std::size_t least, std::size_t most) {
    // words[0] is the command name, so size()-1 counts the arguments. next passes only non-empty
    // word lists, so the subtraction cannot wrap.
    if (words.size() - 1 < least || words.size() - 1 > most) {
        throw CommandError(words[0].utf8 + " takes " + std::to_string(least) +
                           (least == most ? "" : " to " + std::to_string(most)) + " arguments");
    }
}

DateTime parseclock(const std::string& date, const std::string& time) {
    DateTime when;
    char tail = 0;
    // The trailing %c catches anything after the last number, and any such extra makes four
    // conversions instead of the three required.
    if (std::sscanf(date.c_str(), "%d-%d-%d%c", &when.year, &when.month, &when.day, &tail) != 3 ||
        std::sscanf(time.c_str(), "%d:%d:%d%c", &when.hour, &when.minute, &when.second, &tail) !=
            3) {
        throw CommandError("clock takes YYYY-MM-DD HH:MM:SS");
    }
    return when;
}

} // namespace

Runner::Runner(std::istream& script, std::ostream& out, std::filesystem::path dir)
    : script_(script), out_(out), dir_(std::filesystem::absolute(dir)),
      services_(out, [this](const void* block, int size) {
          // Each attach is printed with the skin number read from the block (0 for a null block)
          // and its size.
          const auto* bytes = static_cast<const unsigned char*>(block);
          const int skin = block ? skinnumber({bytes, static_cast<std::size_t>(size)}) : 0;
          out_ << "attach " << skin << ' ' << size << '\n';
      }) {
    fresh();
}

void Runner::fresh() {
    // The program before its kit: it holds the kit. A kit that ended the program at once is
    // done for; one whose windows all closed takes the next start, with the answers queued.
    program_.reset();
    if (!kit_ || kit_->quitting()) {
        // The kit writes to the same output. Each call of its driver runs one more script command
        // and returns false at the end of the script.
        kit_ = std::make_unique<HeadlessKit>(out_);
        kit_->setdriver([this] { return next(); });
    }
    program_ = std::make_unique<Program>(
        *kit_, services_.services(), programpath(dir_.lexically_normal()),
        std::span<const unsigned char>(standinengine, sizeof standinengine - 1));
    // The scenarios see the example addresses requested and opened.
    program_->addresses() = testing::exampleaddresses();
}

int Runner::run() {
    try {
        // Each call runs one command. Lines read by the kit's driver during start are used up
        // there, so this loop sees only what is left after the program returns.
        while (next()) {
        }
    } catch (const std::exception& error) {
        // line_ is the last line read, also when the failing line was pulled by the kit's driver
        // inside a running program.
        out_ << "error: line " << line_ << ": " << error.what() << '\n';
        return 2;
    }
    return 0;
}

bool Runner::next() {
    std::string line;
    // Lines with no words are skipped but still counted, so error line numbers match the script's
    // own.
    while (std::getline(script_, line)) {
        ++line_;
        const std::vector<Word> words = splitline(line);
        if (!words.empty()) {
            execute(words);
            return true;
        }
    }
    return false;
}

void Runner::start() {
    // start is refused while the program runs, so a start line that the driver reads during a run
    // fails.
    if (running_) {
        throw CommandError("the program is running");
    }
    // Started again after it ended: afresh, in the same folder, as a new process would be.
    if (started_) {
        fresh();
    }
    started_ = true;
    running_ = true;
    // Ended clears running_ on every way out, including any exception other than ProgramEnded that
    // passes through.
    struct Ended {
        bool& running;
        ~Ended() { running = false; }
    } ended{running_};
    int code = 0;
    try {
        code = program_->run(openmainwindow);
    } catch (const ProgramEnded& ended) {
        code = ended.code;
    }
    out_ << "exit " << code << '\n';
}

HeadlessWindow& Runner::window(const std::string& name) {
    // Only these seven names are accepted, so a misspelt name fails as unknown rather than as not
    // open.
    if (name != "main" && name != "library" && name != "game" && name != "results" &&
        name != "options" && name != "match" && name != "scoreboard") {
        throw CommandError("unknown window " + name);
    }
    HeadlessWindow* found = kit_->find(name);
    if (!found) {
        throw CommandError("window " + name + " is not open");
    }
    return *found;
}

std::pair<HeadlessWindow*, std::string> Runner::control(const std::string& name) {
    // The first dot splits window from control: game.word.x gives the window game and the control
    // word.x.
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        throw CommandError("a control is named WINDOW.CONTROL: " + name);
    }
    HeadlessWindow& found = window(name.substr(0, dot));
    std::string control = name.substr(dot + 1);
    // The control must exist in the window's definition, whatever its current state.
    if (!ui::findcontrol(found.definition(), control)) {
        throw CommandError("unknown control " + name);
    }
    return {&found, control};
}

void Runner::key(const std::string& window, const std::string& name) {
    HeadlessWindow& target = this->window(window);
    // The paused flag is read before and after the key. A change is printed only while the game
    // window is still open.
    const bool paused = program_->gamepaused();
    target.key(name);
    // A pause shows as the game's own screen; a game closed while paused is simply closed.
    if (program_->gamepaused() != paused && kit_->find("game")) {
        out_ << "game " << (program_->gamepaused() ? "paused" : "resumed") << '\n';
    }
}

std::filesystem::path Runner::resolve(const std::string& path) const {
    // A relative path is taken from the run's absolute folder, not the process's current folder.
    const std::filesystem::path given = utf8topath(path);
    return given.is_absolute() ? given : dir_ / given;
}

// A command: its name, the least and the most arguments it takes, and what it does.
struct Runner::Command {
    std::string_view name;
    std::size_t least;
    std::size_t most;
    void (*action)(Runner& runner, const std::vector<Word>& words);
};

// The table is built once, on first use. execute scans it in order, and the first entry with a
// matching name wins.
const std::vector<Runner::Command>& Runner::commands() {
    // The control that the first argument names, as W.C.
    using Words = const std::vector<Word>&;
    // Splits words[1] as WINDOW.CONTROL and throws when either part is unknown.
    static const auto target = [](Runner& r, Words words) { return r.control(words[1].utf8); };
    static const std::vector<Command> table{
        {"start", 0, 0, [](Runner& r, Words) { r.start(); }},
        {"makelib", 0, 0, [](Runner& r, Words) { r.makelib(); }},
        {"addword", 2, 2, [](Runner& r, Words words) { r.addword(words[1].text, words[2].text); }},
        {"sql", 1, 1, [](Runner& r, Words words) { r.sql(words[1].utf8); }},
        {"page", 1, 1,
         [](Runner& r, Words words) {
             // A bare none clears the page, while a quoted "none" serves those four letters as the
             // page.
             r.services_.http.setpage(!words[1].quoted && words[1].utf8 == "none"
                                          ? std::nullopt
                                          : std::optional<Bytes>(words[1].text));
         }},
        {"clock", 2, 2,
         [](Runner& r, Words words) {
             r.services_.clock.setnow(parseclock(words[1].utf8, words[2].utf8));
         }},
        {"ticks", 1, 1,
         [](Runner& r, Words words) {
             // Unlike number, stoul stops at the first non-digit, and the value is cut to 32 bits.
             r.services_.clock.settickcount(static_cast<std::uint32_t>(std::stoul(words[1].utf8)));
         }},
        {"answer", 1, 1,
         [](Runner& r, Words words) {
             if (words[1].utf8 != "OK" && words[1].utf8 != "Cancel") {
                 throw CommandError("answer takes OK or Cancel");
             }
             // Answers are queued on the kit in the order given, for the dialogs the program opens
             // later.
             r.kit_->queueanswer(words[1].utf8 == "OK" ? Answer::ok : Answer::cancel);
         }},
        {"file", 1, 1,
         [](Runner& r, Words words) {
             // A bare cancel queues a cancelled dialog, while a quoted "cancel" names a file
             // called cancel.
             if (!words[1].quoted && words[1].utf8 == "cancel") {
                 r.kit_->queuefile(std::nullopt);
                 return;
             }
             // The dialog only lets an existing file be chosen.
             const std::filesystem::path chosen = r.resolve(words[1].utf8);
             // The file's existence is checked when the answer is queued, not when the dialog
             // later takes it.
             if (!std::filesystem::is_regular_file(chosen)) {
                 throw CommandError("no file " + words[1].utf8 + " to choose");
             }
             r.kit_->queuefile(programpath(chosen));
         }},
        // A save dialog's answer: the file need not exist.
        {"savefile", 1, 1,
         [](Runner& r, Words words) {
             if (!words[1].quoted && words[1].utf8 == "cancel") {
                 r.kit_->queuefile(std::nullopt);
                 return;
             }
             // A save answer is queued with no check on the path.
             r.kit_->queuefile(programpath(r.resolve(words[1].utf8)));
         }},
        {"press", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             found->press(name);
         }},
        {"click", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             found->click(name);
         }},
        {"choose", 2, 2,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             found->choose(name, words[2].text);
         }},
        {"type", 2, 2,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             found->type(name, words[2].text);
         }},
        {"select", 2, 2,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             found->select(name, number(words[2]));
         }},
        {"check", 3, 3,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             if (words[3].utf8 != "on" && words[3].utf8 != "off") {
                 throw CommandError("check takes a row, then on or off");
             }
             found->tickrow(name, number(words[2]), words[3].utf8 == "on");
         }},
        {"tick", 1, 2,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             // Without a count, tick ticks once.
             found->tick(name, words.size() > 2 ? number(words[2]) : 1);
         }},
        {"close", 1, 1, [](Runner& r, Words words) { r.window(words[1].utf8).close(); }},
        {"menu", 2, 2,
         [](Runner& r, Words words) { r.window(words[1].utf8).choosemenu(words[2].text); }},
        {"option", 2, 64,
         [](Runner& r, Words words) {
             // range takes 1 to 63 texts. A bare all on its own clears the range, while a quoted
             // "all" is a range of that one text.
             if (words[1].utf8 == "range") {
                 std::vector<Text> range;
                 for (std::size_t at = 2; at < words.size(); ++at) {
                     range.push_back(words[at].text);
                 }
                 if (range.size() == 1 && !words[2].quoted && words[2].utf8 == "all") {
                     range.clear();
                 }
                 r.program_->setrange(std::move(range));
                 return;
             }
             if (words.size() != 3) {
                 throw CommandError("option takes norepeat or cues, then on or off");
             }
             // Member pointers let one setoption call set either flag.
             static const std::pair<std::string_view, bool Options::*> options[] = {
                 {"cues", &Options::cues}, {"norepeat", &Options::norepeat}};
             const auto found =
                 std::find_if(std::begin(options), std::end(options),
                              [&](const auto& option) { return option.first == words[1].utf8; });
             // The same message covers an unknown option name and a value other than on or off.
             if (found == std::end(options) || (words[2].utf8 != "on" && words[2].utf8 != "off")) {
                 throw CommandError("option takes norepeat or cues, then on or off");
             }
             r.program_->setoption(found->second, words[2].utf8 == "on");
         }},
        {"key", 2, 2, [](Runner& r, Words words) { r.key(words[1].utf8, words[2].utf8); }},
        {"show", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             // Prints the control's name as given, then its current text quoted.
             r.out_ << words[1].utf8 << ' ' << quoted(found->text(name)) << '\n';
         }},
        {"style", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             const ui::Rgb colour = found->colour(name);
             // Prints the colour as red,green,blue and the pointer as hand or default, and adds
             // disabled only for a disabled control.
             r.out_ << words[1].utf8 << " color=" << colour.red << ',' << colour.green << ','
                    << colour.blue << " pointer="
                    << (found->pointer(name) == ui::Pointer::hand ? "hand" : "default")
                    << (found->enabled(name) ? "" : " disabled") << '\n';
         }},
        {"title", 1, 1,
         [](Runner& r, Words words) {
             const Text title = r.window(words[1].utf8).title();
             r.out_ << words[1].utf8 << ' ' << quoted(title) << '\n';
         }},
        {"rows", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             const Rows& rows = found->rows(name);
             r.out_ << words[1].utf8 << ' ' << rows.size() << " rows\n";
             // Tick boxes are printed only for controls whose definition has ticks. Rows are
             // numbered from 0.
             const bool ticks = found->definition().controls[found->index(name)].ticks;
             for (std::size_t row = 0; row < rows.size(); ++row) {
                 r.out_ << row << ':';
                 if (ticks) {
                     r.out_ << (found->ticked(name, static_cast<int>(row)) ? " [x]" : " [ ]");
                 }
                 for (std::size_t column = 0; column < rows.columns(); ++column) {
                     // Each cell view is copied into a Text so that quoted can take it.
                     r.out_ << ' ' << quoted(Text(rows.cell(row, column)));
                 }
                 r.out_ << '\n';
             }
         }},
        {"items", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             const std::vector<Text>& items = found->items(name);
             r.out_ << words[1].utf8 << ' ' << items.size() << " items:";
             for (const Text& item : items) {
                 r.out_ << ' ' << quoted(item);
             }
             r.out_ << '\n';
         }},
        {"columns", 1, 1,
         [](Runner& r, Words words) {
             const auto [found, name] = target(r, words);
             r.out_ << words[1].utf8;
             for (const Heading& heading : found->headings(name)) {
                 r.out_ << ' ' << quoted(heading.title);
             }
             r.out_ << '\n';
         }},
        {"state", 1, 1, [](Runner& r, Words words) { r.state(words[1].utf8); }},
        {"write", 2, 2, [](Runner& r, Words words) { r.write(words[1].utf8, words[2].text); }},
        {"dump", 1, 1, [](Runner& r, Words words) { r.dump(words[1].utf8); }},
        {"text", 1, 1, [](Runner& r, Words words) { r.text(words[1].utf8); }},
    };
    return table;
}

void Runner::execute(const std::vector<Word>& words) {
    // A known name has its argument count checked before its action runs. An unknown name fails
    // only after the whole table has been scanned.
    const std::string& name = words[0].utf8;
    for (const Command& command : commands()) {
        if (command.name == name) {
            arity(words, command.least, command.most);
            command.action(*this, words);
            return;
        }
    }
    throw CommandError("unknown command " + name);
}

} // namespace vantrel::script
