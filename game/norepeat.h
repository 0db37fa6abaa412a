// The no-repeat option's draw: every word of the library once, in random order, before any
// comes again, carried from one game to the next for the program's run.
#pragma once

#include "program/program.h"

#include <cstdint>
#include <vector>

namespace vantrel {

// A game starts with the library's IDs, ascending: a library that is not the one the deck was
// dealt from (words added, deleted or imported since) deals a fresh deck.
void dealdeck(Program& program, const std::vector<std::int32_t>& ids);

// The ID of the next word, taken out of the deck; when the deck is used up a new round is
// dealt, whose first word is not the one just shown (unless the library has only that one).
// The generator has been reseeded by the caller.
std::int32_t drawfromdeck(Program& program);

// A verdict taken back: the word on display leaves it undrawn, back into the deck, and the
// judged word, of that ID, is on display again. Nothing while no deck is in play.
void putback(Program& program, std::int32_t judged);

} // namespace vantrel
