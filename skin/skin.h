// The skin engine SkinH_EL.dll: written next to the program when missing (on Linux also when it
// is not the program's own), then handed one of the program's skins to draw every window in.
#pragma once

#include "program/program.h"

namespace vantrel {

void extractengine(Program& program);

// Hands skin n (1 to 33) to the engine, loading it on first use; any other n passes no block.
// An engine that cannot be loaded, or lacks its entry point, is written again from the
// program's own bytes and tried once more; if it still fails, or cannot be written, the
// program ends with a message that names the file or the folder.
void attachskin(Program& program, int n);

} // namespace vantrel
