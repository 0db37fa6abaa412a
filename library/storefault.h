// What every window tells the host when caici.mdb is there but cannot be used.
#pragma once

#include "program/program.h"
#include "store/wordstore.h"

namespace vantrel {

// When the store's last operation failed because of the file (damaged, not a word library, or
// held by another program), tells the host so and gives true; the file has not been changed.
// The caller then stops, leaving what is on screen as it was.
bool tellstorefault(Program& program, const WordStore& store);

// A word that is not text means the library is not ours: the fatal data-type error, in the same
// words wherever a word is read.
const Text& wordnottext();

} // namespace vantrel
