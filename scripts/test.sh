#!/bin/bash
# Builds every build and runs every test: the Linux build with its tests, the same under the
# sanitizers, then the toolkit-neutral libraries with the MinGW-w64 cross compilers.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/packages.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"

# The same build and every test again with AddressSanitizer and UndefinedBehaviorSanitizer, so
# that a memory fault or undefined behaviour anywhere fails the test that reaches it. Leaks in
# the system's own libraries are suppressed (each one explained in the file).
started=$SECONDS
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0 \
    QT_QPA_PLATFORM=offscreen ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$jobs"
echo "Sanitizer build and tests: $((SECONDS - started)) s"

# Both Windows targets compile; only the 64-bit one could ever run on these machines.
for target in x86_64 i686; do
    cmake -S . -B "build-mingw-$target" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$target.cmake"
    cmake --build "build-mingw-$target" -j "$jobs" --target text kit ui program
    echo "MinGW-w64 $target: the toolkit-neutral libraries compile"
done
