#include "game/norepeat.h"

#include <algorithm>
#include <iterator>

namespace vantrel {

void dealdeck(WordDeck& deck, const std::vector<std::int32_t>& ids, bool keepdrawn) {
    if (deck.library == ids) {
        return;
    }
    std::vector<std::int32_t> drawn = keepdrawn ? drawnids(deck) : std::vector<std::int32_t>{};
    std::sort(drawn.begin(), drawn.end());
    deck.library = ids;
    deck.left.clear();
    std::set_difference(ids.begin(), ids.end(), drawn.begin(), drawn.end(),
                        std::back_inserter(deck.left));
}

std::vector<std::int32_t> drawnids(const WordDeck& deck) {
    std::vector<std::int32_t> left = deck.left;
    std::sort(left.begin(), left.end());
    std::vector<std::int32_t> library = deck.library;
    std::sort(library.begin(), library.end());
    std::vector<std::int32_t> drawn;
    std::set_difference(library.begin(), library.end(), left.begin(), left.end(),
                        std::back_inserter(drawn));
    return drawn;
}

std::int32_t drawfromdeck(Program& program, WordDeck& deck) {
    std::optional<std::int32_t> held;
    if (deck.left.empty()) {
        deck.left = deck.library;
        // The word on screen waits for the second draw of the round, so a round's end and the
        // next one's start never show the same word twice in a row.
        const auto shown = std::find(deck.left.begin(), deck.left.end(), deck.last);
        if (deck.left.size() > 1 && shown != deck.left.end()) {
            held = *shown;
            deck.left.erase(shown);
        }
    }
    const int count = static_cast<int>(deck.left.size());
    const auto at = static_cast<std::size_t>(program.services().random.between(1, count) - 1);
    const std::int32_t id = deck.left[at];
    // Order within the deck does not matter: the last one fills the drawn one's place.
    deck.left[at] = deck.left.back();
    deck.left.pop_back();
    if (held) {
        deck.left.push_back(*held);
    }
    deck.last = id;
    return id;
}

void putback(WordDeck& deck, std::int32_t judged) {
    if (deck.library.empty()) {
        return;
    }
    deck.left.push_back(deck.last);
    deck.last = judged;
}

} // namespace vantrel
