#!/bin/bash
# Builds the five release packages and tries each as a player would (tests/packages/): the
# .deb from a Linux release build, the zip and the installer from each Windows build. The
# Windows builds are the test builds' own folders (build-mingw-*), so only the packages and
# their helper are added; their starter library is made by the Linux build's maker.
# Needs root (the .deb is installed with dpkg and removed again).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
started=$SECONDS

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF \
    -DVANTREL_BENCH=OFF
cmake --build build-release -j "$jobs" --target packages
for target in x86_64 i686; do
    cmake -S . -B "build-mingw-$target" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$target.cmake" \
        -DVANTREL_HOST_MAKELIB="$PWD/build-release/tools/makelib/vantrel-makelib"
    cmake --build "build-mingw-$target" -j "$jobs" --target packages
done
# One helper drives both Windows programs: the 64-bit one runs natively here.
cmake --build build-mingw-x86_64 -j "$jobs" --target packageplayer
player=build-mingw-x86_64/tests/packages/packageplayer.exe
echo "Packages built: $((SECONDS - started)) s"
ls -l build-release/vantrel_*.deb build-mingw-*/vantrel-*.zip build-mingw-*/vantrel-*-setup.exe

# The three tries run side by side, each on an X display of its own: they mostly wait (a game
# lasts a minute, and the 32-bit Windows one runs emulated).
started=$SECONDS
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
bash tests/packages/deb.sh build-release/vantrel_*.deb build-release/screenshots \
    >"$logs/deb" 2>&1 &
deb=$!
bash tests/packages/windows.sh build-mingw-x86_64 build-mingw-x86_64/screenshots/packages \
    "$player" >"$logs/x86_64" 2>&1 &
win64=$!
bash tests/packages/windows.sh build-mingw-i686 build-mingw-i686/screenshots/packages \
    "$player" >"$logs/i686" 2>&1 &
win32=$!
status=0
for try in deb:$deb x86_64:$win64 i686:$win32; do
    code=0
    wait "${try#*:}" || code=$?
    echo "---- packages: ${try%%:*} (exit $code)"
    cat "$logs/${try%%:*}"
    ((code == 0)) || status=1
done
echo "Package tests: $((SECONDS - started)) s"
exit $status
