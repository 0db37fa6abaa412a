// The word draw of the game window and what it rests on: the word IDs of the game, the check
// for the library file and the reseeding of the generator.
#pragma once

#include "program/program.h"
#include "store/wordstore.h"

#include <optional>

namespace vantrel {

// Whether caici.mdb exists in the current directory. When it does not, stops the game's
// timer, tells the host and ends the program; the caller must then stop.
bool storepresent(Program& program, Window& game);

// Reseeds the generator from the tick count plus the accumulator, which then grows, so that
// two reseeds within one millisecond still differ.
void reseed(Program& program);

// Opens the store and loads the IDs of the game into wordids, ascending: every ID of the
// chosen range (the whole library, or the chosen themes' words), or of a match turn's drawn
// theme within it, or 1000 drawn uniformly from them when there are more. Sets wordcount. The
// deck, when given, is dealt over the whole range and draws within the theme. False, with
// nothing loaded, when the file cannot be used (the store's fault says why).
bool loadwordids(Program& program, WordStore& store, WordDeck* deck, const std::vector<Text>& range,
                 const Text& theme);

// Draws a word at random from wordids (with replacement), or from the deck when one is
// given; shows it in xianshibiaoqian and
// gives it. Nothing when the program is ending because the library file has gone, or when the
// file cannot be used now (the host has been told; the word on display stays).
std::optional<Text> drawword(Program& program, WordStore& store, Window& game, WordDeck* deck);

// The range as the game window shows it: empty for the whole library, else "出题范围：" and
// the themes; a match turn's drawn theme as "本轮主题：" and the theme.
Text rangecaption(const std::vector<Text>& range, const Text& theme);

} // namespace vantrel
