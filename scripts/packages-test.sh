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
# First as a distribution packager builds and installs, before the packages target makes
# anything.
installed=0
CMAKE_BUILD_PARALLEL_LEVEL=$jobs bash tests/packages/install.sh build-release || installed=1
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
# lasts a minute, and the 32-bit Windows one runs emulated). Each is bounded, its whole process
# group ended when it overruns, so a program that hangs fails the stage instead of the run; while
# they run, each one's last line is shown every minute, so a slow one can be told from a stuck one.
started=$SECONDS
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
limit=1500
tries=(deb x86_64 i686)
declare -A pids=()
timeout -k 30 $limit bash tests/packages/deb.sh build-release/vantrel_*.deb \
    build-release/screenshots >"$logs/deb" 2>&1 &
pids[deb]=$!
# The 64-bit try also installs the 32-bit package over its own and back again.
declare -A other=([x86_64]=i686 [i686]="")
for target in x86_64 i686; do
    timeout -k 30 $limit bash tests/packages/windows.sh "build-mingw-$target" \
        "build-mingw-$target/screenshots/packages" "$player" \
        ${other[$target]:+"$(echo build-mingw-"${other[$target]}"/vantrel-*-setup.exe)"} \
        >"$logs/$target" 2>&1 &
    pids[$target]=$!
done
while jobs -r | grep -q .; do
    for _ in $(seq 60); do
        jobs -r | grep -q . || break
        sleep 1
    done
    for try in "${tries[@]}"; do
        kill -0 "${pids[$try]}" 2>/dev/null &&
            echo "[$((SECONDS - started)) s] $try: $(grep -a . "$logs/$try" | tail -1 | cut -c1-100)"
    done
done
status=0
for try in "${tries[@]}"; do
    code=0
    wait "${pids[$try]}" || code=$?
    echo "---- packages: $try (exit $code$( ((code == 124 || code == 137)) && echo ", stopped after $limit s"))"
    cat "$logs/$try"
    ((code == 0)) || status=1
done
((installed == 0)) || { echo "FAILED: the packager's install (above)"; status=1; }
echo "Package tests: $((SECONDS - started)) s"
exit $status
