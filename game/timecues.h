// The time cues option: the countdown's last ten seconds in red, a tick as each of them starts
// and a sound when the time is up. Nothing of it happens while the option is off.
#pragma once

#include "program/program.h"

namespace vantrel {

// The countdown has just been set to show that many seconds.
void countdowncue(Program& program, Window& game, std::int64_t seconds, bool ticked);

// The countdown has ended the game.
void endcue(Program& program);

} // namespace vantrel
