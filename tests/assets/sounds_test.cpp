// The embedded sounds are what the players take: 16-bit PCM WAV files that the reader finds
// whole; and the reader refuses what it cannot play instead of reading past the end.
#include "assets/assets.h"
#include "services/wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vantrel::readwave;

TEST(Sounds, AreSixteenBitMonoPcmWaves) {
    const auto tick = readwave(vantrel::assets::ticksound());
    const auto end = readwave(vantrel::assets::endsound());
    ASSERT_TRUE(tick);
    ASSERT_TRUE(end);
    for (const auto& wave : {*tick, *end}) {
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.rate, 22050u);
        EXPECT_EQ(wave.samples.size() % 2, 0u);
    }
    // A tick must be over long before the next second; the end is heard over a room.
    EXPECT_LT(tick->samples.size(), 22050u * 2 / 10);
    EXPECT_GT(end->samples.size(), 22050u * 2 / 2);
}

std::vector<unsigned char> wavefile(unsigned format, unsigned bits, std::uint32_t datasize,
                                    std::size_t datapresent) {
    std::vector<unsigned char> bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int byte = 0; byte < size; ++byte) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * byte)));
        }
    };
    const auto tag = [&](const char* name) { bytes.insert(bytes.end(), name, name + 4); };
    tag("RIFF");
    put(36 + datasize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(format, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(bits, 2);
    tag("data");
    put(datasize, 4);
    bytes.resize(bytes.size() + datapresent);
    return bytes;
}

TEST(Sounds, ReaderRefusesWhatItCannotPlay) {
    struct Case {
        std::string what;
        std::vector<unsigned char> bytes;
        bool playable;
    };
    std::vector<unsigned char> nodata = wavefile(1, 16, 8, 8);
    nodata.resize(36);
    const std::vector<Case> cases{
        {"whole", wavefile(1, 16, 8, 8), true},
        {"data cut short", wavefile(1, 16, 8, 4), false},
        {"8-bit samples", wavefile(1, 8, 8, 8), false},
        {"compressed", wavefile(2, 16, 8, 8), false},
        {"no data chunk", nodata, false},
        {"not RIFF", {'R', 'I', 'F'}, false},
        {"huge chunk size", wavefile(1, 16, 0xFFFFFFF0u, 8), false},
    };
    for (const Case& each : cases) {
        const auto wave = readwave(each.bytes);
        EXPECT_EQ(wave.has_value(), each.playable) << each.what;
        if (wave) {
            EXPECT_EQ(wave->samples.size(), 8u) << each.what;
        }
    }
}

} // namespace
