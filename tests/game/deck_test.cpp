#include "playing.h"

#include "game/norepeat.h"

#include <algorithm>

namespace vantrel::testing {
namespace {

std::vector<std::int32_t> draws(World& world, WordDeck& deck, int count) {
    std::vector<std::int32_t> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(drawfromdeck(world.program, deck));
    }
    return drawn;
}

std::vector<std::int32_t> sorted(std::vector<std::int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A match turn's theme draws its own words from the match's deck, each once before any again,
// and leaves the rest of the range in the deck for the turns after it.
TEST(Deck, ATurnsThemeDrawsWithinTheMatchsDeck) {
    World world;
    WordDeck deck;
    dealdeck(deck, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    narrowdeck(deck, {2, 4, 6});
    const std::vector<std::int32_t> first = draws(world, deck, 3);
    EXPECT_EQ(sorted(first), (std::vector<std::int32_t>{2, 4, 6}));
    EXPECT_EQ(sorted(drawnids(deck)), (std::vector<std::int32_t>{2, 4, 6}));
    // The theme used up: its words again, the one on screen not first.
    const std::vector<std::int32_t> again = draws(world, deck, 3);
    EXPECT_EQ(sorted(again), (std::vector<std::int32_t>{2, 4, 6}));
    EXPECT_NE(again.front(), first.back());
    // A verdict taken back: the word on screen is the theme's to draw again.
    const std::int32_t shown = drawfromdeck(world.program, deck);
    putback(deck, again.back());
    EXPECT_EQ(std::count(deck.pool.begin(), deck.pool.end(), shown), 1);
    EXPECT_EQ(sorted(draws(world, deck, 3)), (std::vector<std::int32_t>{2, 4, 6}));
    // Another turn, on the whole range: the words no theme has drawn yet.
    narrowdeck(deck, {});
    EXPECT_EQ(sorted(draws(world, deck, 7)), (std::vector<std::int32_t>{1, 3, 5, 7, 8, 9, 10}));
}

} // namespace
} // namespace vantrel::testing
