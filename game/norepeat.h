// The no-repeat draws: every word of the library once, in random order, before any comes again.
// The no-repeat option carries its deck from one game to the next for the program's run; a team
// match carries its own over all its turns.
#pragma once

#include "program/program.h"

#include <cstdint>
#include <vector>

namespace vantrel {

// A game starts with the library's IDs, ascending. For a library that is not the one the deck
// was dealt from (words added, deleted or imported since): a fresh deck, or, with keepdrawn,
// the new library less the words already drawn in this round.
void dealdeck(WordDeck& deck, const std::vector<std::int32_t>& ids, bool keepdrawn = false);

// The IDs drawn in the deck's round so far.
std::vector<std::int32_t> drawnids(const WordDeck& deck);

// A match turn's drawn theme, its IDs ascending: the turn's draws take only those the deck
// still holds, a new round of the theme's alone when they are used up. None: the whole deck.
void narrowdeck(WordDeck& deck, std::vector<std::int32_t> within);

// The ID of the next word, taken out of the deck (of its part within the turn's theme, when
// one is set); when that is used up a new round of it is dealt, whose first word is not the one
// just shown (unless it holds only that one). The generator has been reseeded by the caller.
std::int32_t drawfromdeck(Program& program, WordDeck& deck);

// A verdict taken back: the word on display leaves it undrawn, back into the deck, and the
// judged word, of that ID, is on display again. Nothing while the deck is not dealt.
void putback(WordDeck& deck, std::int32_t judged);

} // namespace vantrel
