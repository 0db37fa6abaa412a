/*
 * readwave checks the RIFF WAVE header and walks the chunks. It takes channels and rate from a
 * 16-bit PCM fmt chunk of one or two channels, and returns the samples as a view into the caller's
 * bytes.
 */
#include "services/wave.h"

#include <cstdint>
#include <cstring>

namespace vantrel {

namespace {

// Little-endian: the bytes 44 AC 00 00 read as 0xAC44, which is 44100.
std::uint32_t little(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int byte = size - 1; byte >= 0; --byte) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(byte)];
    }
    return value;
}

} // namespace

std::optional<Wave> readwave(std::span<const unsigned char> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    Wave wave;
    bool format = false;
    // Chunks follow one another, each padded to an even size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The size is compared against what remains, so a huge size cannot overflow the sum.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            const bool pcm = little(bytes, body, 2) == 1 && little(bytes, body + 14, 2) == 16;
            wave.channels = static_cast<int>(little(bytes, body + 2, 2));
            wave.rate = little(bytes, body + 4, 4);
            if (!pcm || wave.channels < 1 || wave.channels > 2 || wave.rate == 0) {
                return std::nullopt;
            }
            format = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (!format) {
                return std::nullopt;
            }
            wave.samples = bytes.subspan(body, size);
            return wave;
        }
        // A 5-byte chunk at 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    // Reached when no data chunk follows a valid format.
    return std::nullopt;
}

} // namespace vantrel
