// The program's sounds are WAV files of 16-bit PCM samples; what a player needs of one.
#pragma once

#include <optional>
#include <span>

namespace vantrel {

struct Wave {
    int channels = 0;
    unsigned rate = 0;                      // frames a second
    std::span<const unsigned char> samples; // little-endian 16-bit, channels interleaved
};

// The format and samples of a RIFF WAV file of 16-bit PCM; nothing for anything else.
std::optional<Wave> readwave(std::span<const unsigned char> bytes);

} // namespace vantrel
