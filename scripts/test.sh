#!/bin/bash
# Builds every build and runs every test: the Linux build with its tests, the same again under
# the sanitizers, the fuzz targets over their seeds, the 64-bit Windows build with its tests
# under Wine, and the 32-bit Windows build, which compiles only (32-bit programs cannot run on
# these machines).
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

# The fuzz targets, built with clang over instrumented libraries, each run once over its seeds.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF \
    -DVANTREL_QT=OFF
cmake --build build-fuzz -j "$jobs" --target fuzzers
ctest --test-dir build-fuzz -L fuzz --output-on-failure --timeout 60 -j "$jobs"

for target in x86_64 i686; do
    cmake -S . -B "build-mingw-$target" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$target.cmake"
    cmake --build "build-mingw-$target" -j "$jobs"
done
# The tests run in the build's own Wine prefix (made on first use), which is ended afterwards.
status=0
ctest --test-dir build-mingw-x86_64 --output-on-failure --timeout 300 -j "$jobs" || status=$?
scripts/wine-env.sh stop build-mingw-x86_64/wineprefix

# The release packages, built and tried as a player would.
bash scripts/packages-test.sh || status=$?
exit $status
