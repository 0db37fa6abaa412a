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
    const auto drawable = [&deck](std::int32_t id) {
        return deck.within.empty() ||
               std::binary_search(deck.within.begin(), deck.within.end(), id);
    };
    auto count = std::count_if(deck.left.begin(), deck.left.end(), drawable);
    std::optional<std::int32_t> held;
    if (count == 0) {
        // None of them is left: all of them go back in (the theme's words, when the others of
        // the range are still to come).
        const std::vector<std::int32_t>& again = deck.within.empty() ? deck.library : deck.within;
        deck.left.insert(deck.left.end(), again.begin(), again.end());
        count = std::ssize(again);
        // The word on screen waits for the second draw of the round, so a round's end and the
        // next one's start never show the same word twice in a row.
        const auto shown = std::find(deck.left.end() - count, deck.left.end(), deck.last);
        if (count > 1 && shown != deck.left.end()) {
            held = *shown;
            deck.left.erase(shown);
            --count;
        }
    }
    // The chosen one among those that may be drawn, in the deck's order.
    auto chosen = program.services().random.between(1, static_cast<int>(count));
    auto at = deck.left.begin();
    while (!drawable(*at) || --chosen > 0) {
        ++at;
    }
    const std::int32_t id = *at;
    // Order within the deck does not matter: the last one fills the drawn one's place.
    *at = deck.left.back();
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
