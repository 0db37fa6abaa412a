#include "game/norepeat.h"

#include <algorithm>

namespace vantrel {

void dealdeck(Program& program, const std::vector<std::int32_t>& ids) {
    WordDeck& deck = program.deck();
    if (deck.library != ids) {
        deck.library = ids;
        deck.left = ids;
    }
}

std::int32_t drawfromdeck(Program& program) {
    WordDeck& deck = program.deck();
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

void putback(Program& program, std::int32_t judged) {
    WordDeck& deck = program.deck();
    if (!program.options().norepeat || deck.library.empty()) {
        return;
    }
    deck.left.push_back(deck.last);
    deck.last = judged;
}

} // namespace vantrel
