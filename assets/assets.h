#pragma once

#include <span>

// The pictures, the icon and the sounds, carried inside the program as the bytes of their files.
namespace vantrel::assets {

std::span<const unsigned char> banner();   // animated GIF, 468 x 60
std::span<const unsigned char> titleart(); // JPEG, 524 x 201
std::span<const unsigned char> house();    // JPEG, 118 x 124
std::span<const unsigned char> photo();    // JPEG, 812 x 434
std::span<const unsigned char> icon();     // .ico, one 128 x 128 image
// WAV, 16-bit mono PCM at 22,050 Hz: a 40 ms tick for each of the countdown's last seconds,
// and a 1.1 s chime of three falling tones for the end of the game.
std::span<const unsigned char> ticksound();
std::span<const unsigned char> endsound();

} // namespace vantrel::assets
