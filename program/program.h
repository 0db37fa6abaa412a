// The program object: owns the program state and reaches the kit and the platform services,
// which the entry point chooses and hands in. It opens no window: every window's handlers
// include this, so it includes none of them.
#pragma once

#include "kit/kit.h"
#include "program/match.h"
#include "program/options.h"
#include "program/state.h"
#include "program/webaddresses.h"
#include "services/services.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

namespace vantrel {

class Program {
  public:
    // programdirectory: the directory of the executable, GBK, without a trailing separator.
    // enginebytes: the skin engine's own bytes, written next to the program when missing.
    Program(Kit& kit, Services services, Text programdirectory,
            std::span<const unsigned char> enginebytes = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up, with openfirst opening the first window (the entry point's choice: the
    // program context opens none itself), the loop until no window is left, shut-down; the exit
    // code.
    int run(const std::function<void(Program&)>& openfirst);

    State& state() { return state_; }
    Kit& kit() { return kit_; }
    Services& services() { return services_; }
    const Text& programdirectory() const { return programdirectory_; }
    std::span<const unsigned char> enginebytes() const { return enginebytes_; }
    // The web addresses read and opened; the build's own unless a test sets others.
    Addresses& addresses() { return addresses_; }
    // How long a word store waits for a library file that another program holds.
    std::chrono::milliseconds& storewait() { return storewait_; }

    // The program directory followed by a backslash and the name.
    Text programfile(const Text& name) const;
    // The current directory followed by "\caici.mdb", computed afresh.
    Text storepath() const;
    // Accumulates into every reseed of the word draw, so two draws in one millisecond differ.
    std::uint32_t& seedaccumulator() { return seedaccumulator_; }
    // The skin engine's entry point once loaded; it stays loaded until the program ends.
    void*& skinentry() { return skinentry_; }
    // Whether the host has been told that the record file cannot be written (once a run).
    bool& recordtold() { return recordtold_; }
    // Whether the game on screen is paused by the host: word hidden, countdown stopped.
    bool& gamepaused() { return gamepaused_; }

    // The game options, read from vantrel.ini at start-up.
    const Options& options() const { return options_; }
    // Sets one option as the options window does and writes vantrel.ini whole, so a damaged
    // file is replaced by a good one. Turning no-repeat off forgets the deck: on again, it
    // starts afresh.
    void setoption(bool Options::*option, bool on);
    // Sets the themes a game draws from (none: the whole library) and writes vantrel.ini, as
    // setoption does.
    void setrange(std::vector<Text> themes);
    // Keeps the team match's setup as the last one, written to vantrel.ini as the options are.
    void setmatchsetup(const MatchSetup& setup);
    // The no-repeat option's deck, kept for the program's run.
    WordDeck& deck() { return deck_; }
    // The team match in play this run, if any; it is kept in vantrel-match.ini as well.
    std::optional<Match>& match() { return match_; }
    // Whether the host has been told that vantrel-match.ini cannot be written (once a run).
    bool& matchtold() { return matchtold_; }

  private:
    // A library missing beside the program becomes a copy of the starter shipped there; a
    // library present is never touched.
    void placestarter();
    void saveoptions();

    Kit& kit_;
    Services services_;
    Text programdirectory_;
    std::span<const unsigned char> enginebytes_;
    Addresses addresses_ = builtaddresses();
    std::chrono::milliseconds storewait_ = std::chrono::seconds(15);
    State state_;
    std::uint32_t seedaccumulator_ = 0;
    void* skinentry_ = nullptr;
    bool recordtold_ = false;
    bool optionstold_ = false;
    Options options_;
    WordDeck deck_;
    std::optional<Match> match_;
    bool matchtold_ = false;
    bool gamepaused_ = false;
};

} // namespace vantrel
