// Sounds on Linux through ALSA, played on a thread of their own.
#pragma once

#include "services/services.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace vantrel {

// Plays each sound on its own thread, so that a slow or missing audio device never holds up
// the game; a newer sound cuts the one still playing short (a tick is over long before the
// next one anyway).
class AlsaSound : public Sound {
  public:
    AlsaSound() = default;
    AlsaSound(const AlsaSound&) = delete;
    AlsaSound& operator=(const AlsaSound&) = delete;
    ~AlsaSound() override;
    void play(std::string_view name, std::span<const unsigned char> wave) override;

  private:
    void serve();
    void playnow(std::span<const unsigned char> wave);
    // Whether the sound playing now is to stop: a newer one waits, or the program ends.
    bool interrupted();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::span<const unsigned char>> next_;
    bool ending_ = false;
    std::thread player_; // started with the first sound
};

} // namespace vantrel
