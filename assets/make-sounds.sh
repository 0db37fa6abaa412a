#!/bin/bash
# Makes the game's two sounds into this folder: a short tick for each of the countdown's last
# seconds and a distinct chime for the end of the game. The sounds are committed; run this
# again only to change them.
#
# Needs SoX (Debian: sox). Everything is synthesised, nothing random, so a re-run gives the
# same files: 16-bit mono PCM at 22,050 Hz, the plainest WAV every player takes.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if ! command -v sox >/dev/null; then
    echo "make-sounds.sh: sox not found (apt-get install sox)" >&2
    exit 1
fi
out=(-D -r 22050 -b 16 -c 1 -e signed-integer)

# The tick: 40 ms of a 1.2 kHz tone that dies away at once, like a clock's.
sox -n "${out[@]}" "$here/tick.wav" synth 0.04 sine 1200 fade q 0.002 0.04 0.035 vol 0.6

# The end: three falling tones, long enough to be heard over a room.
sox -n "${out[@]}" "$here/end.wav" synth 0.25 sine 880 : synth 0.25 sine 660 : \
    synth 0.6 sine 440 fade q 0.01 0.6 0.4 vol 0.7
