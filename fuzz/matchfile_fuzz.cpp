// vantrel-match.ini comes back from disk after any crash, edit or damage: whatever its bytes,
// reading gives a match the scoreboard can show and play on, or says the file is damaged; and a
// match it gives is written back to the same match.
#include "game/norepeat.h"
#include "match/matchfile.h"
#include "match/standings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantrel;
    const SavedMatch read = readmatch({reinterpret_cast<const char*>(data), size});
    if (read.saved != Saved::found) {
        return 0;
    }
    Match match = read.match;
    // Everything the scoreboard asks of a match reaches only its own teams.
    for (std::size_t team = 0; team < match.teams.size(); ++team) {
        total(match, team);
    }
    places(match);
    rankorder(match);
    cantiebreak(match);
    const SavedMatch again = readmatch(writematch(match));
    if (again.saved != Saved::found || again.match.setup != match.setup ||
        again.match.teams != match.teams || again.match.tiebreaks != match.tiebreaks ||
        drawnids(again.match.deck) != drawnids(match.deck)) {
        std::abort();
    }
    // Playing every turn left ends the match: nothing loops or runs past a team.
    for (int turn = 0; turn < 200; ++turn) {
        const std::optional<NextTurn> next = nextturn(match);
        if (!next) {
            return 0;
        }
        if (next->team >= match.teams.size()) {
            std::abort();
        }
        addscore(match, *next, 1);
    }
    std::abort();
}
