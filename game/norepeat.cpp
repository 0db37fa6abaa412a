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

void narrowdeck(WordDeck& deck, std::vector<std::int32_t> within) {
    deck.within = std::move(within);
    deck.pool.clear();
    if (deck.within.empty()) {
        return;
    }
    // Once a turn: each draw then takes from the pool alone, however large the deck.
    std::vector<std::int32_t> left = deck.left;
    std::sort(left.begin(), left.end());
    std::set_intersection(deck.within.begin(), deck.within.end(), left.begin(), left.end(),
                          std::back_inserter(deck.pool));
}

std::int32_t drawfromdeck(Program& program, WordDeck& deck) {
    const bool narrowed = !deck.within.empty();
    std::vector<std::int32_t>& from = narrowed ? deck.pool : deck.left;
    std::optional<std::int32_t> held;
    if (from.empty()) {
        // All of them drawn: they go back in (the theme's alone, while the rest of the range
        // waits for its turns).
        from = narrowed ? deck.within : deck.library;
        if (narrowed) {
            deck.left.insert(deck.left.end(), from.begin(), from.end());
        }
        // The word on screen waits for the second draw of the round, so a round's end and the
        // next one's start never show the same word twice in a row.
        const auto shown = std::find(from.begin(), from.end(), deck.last);
        if (from.size() > 1 && shown != from.end()) {
            held = *shown;
            from.erase(shown);
        }
    }
    const int count = static_cast<int>(from.size());
    const auto at = static_cast<std::size_t>(program.services().random.between(1, count) - 1);
    const std::int32_t id = from[at];
    // Order within the deck does not matter: the last one fills the drawn one's place.
    const auto takeout = [](std::vector<std::int32_t>& ids,
                            std::vector<std::int32_t>::iterator at) {
        *at = ids.back();
        ids.pop_back();
    };
    takeout(from, from.begin() + static_cast<std::ptrdiff_t>(at));
    if (narrowed) {
        // The pool's words are the deck's too.
        if (const auto found = std::find(deck.left.begin(), deck.left.end(), id);
            found != deck.left.end()) {
            takeout(deck.left, found);
        }
    }
    if (held) {
        from.push_back(*held);
    }
    deck.last = id;
    return id;
}

void putback(WordDeck& deck, std::int32_t judged) {
    if (deck.library.empty()) {
        return;
    }
    deck.left.push_back(deck.last);
    if (!deck.within.empty()) {
        deck.pool.push_back(deck.last);
    }
    deck.last = judged;
}

} // namespace vantrel
