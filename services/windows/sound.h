// Sounds on Windows, through the system's own player.
#pragma once

#include "services/services.h"

namespace vantrel {

// PlaySound from memory, asynchronously: the system plays on its own thread, a newer sound
// stops the one playing, and without an audio device nothing happens.
class WindowsSound : public Sound {
  public:
    void play(std::string_view name, std::span<const unsigned char> wave) override;
};

} // namespace vantrel
