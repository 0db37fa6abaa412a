#include "game/timecues.h"

#include "assets/assets.h"

namespace vantrel {

namespace {

// A number shows for the second before it would go down: "9" is on screen while the last ten
// seconds of the game run (the game ends one second after "0").
constexpr std::int64_t lastseconds = 9;

} // namespace

void countdowncue(Program& program, Window& game, std::int64_t seconds, bool ticked) {
    if (!program.options().cues || seconds > lastseconds) {
        return;
    }
    game.setcolour("daojishi", ui::red);
    if (ticked) {
        program.services().sound.play("tick", assets::ticksound());
    }
}

void endcue(Program& program) {
    if (program.options().cues) {
        program.services().sound.play("end", assets::endsound());
    }
}

} // namespace vantrel
