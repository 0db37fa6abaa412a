#!/bin/bash
# Builds every build and runs every test. Stages, all of them by default, or only those named:
#
#   linux            the Linux build (Qt, headless, tools, benchmarks) and its tests
#   sanitize         the same build and tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz             the fuzz targets (clang), each run once over its seeds
#   windows-x86_64   the 64-bit Windows build and its tests under the 64-bit Wine
#   windows-i686     the 32-bit Windows build and its tests under the 32-bit Wine
#   packages         the release packages, built and tried as a player would (packages-test.sh)
#
#   bash scripts/test.sh [STAGE...]
#
# Each stage's time is printed, and a table of them at the end. What the tests need from outside
# is checked first: a missing command stops the run at once, naming it.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=(linux sanitize fuzz windows-x86_64 windows-i686 packages)
chosen=("$@")
((${#chosen[@]})) || chosen=("${stages[@]}")
for stage in "${chosen[@]}"; do
    if [[ " ${stages[*]} " != *" $stage "* ]]; then
        echo "unknown stage \"$stage\"; the stages are: ${stages[*]}" >&2
        exit 2
    fi
done

# .ci/run installs the packages first; by hand, install whatever is missing.
[[ ${VANTREL_PACKAGES_DONE:-} == 1 ]] || bash scripts/packages.sh

# Every outside command a stage's build, tests or scripts run, and the package that brings it.
declare -A needs=(
    [cmake]=cmake [ninja]=ninja-build [g++]=g++ [pkg-config]=pkg-config [sqlite3]=sqlite3
    [iconv]=libc-bin [flock]=util-linux [Xvfb]=xvfb [openbox]=openbox [xdotool]=xdotool
    [dbus-run-session]=dbus [sway]=sway [swaymsg]=sway [grim]=grim [clang++]=clang
    [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
    [i686-w64-mingw32-g++-posix]=g++-mingw-w64-i686-posix
    [x86_64-w64-mingw32-objdump]=binutils-mingw-w64-x86-64
    [i686-w64-mingw32-objdump]=binutils-mingw-w64-i686
    [makensis]=nsis [dpkg-shlibdeps]=dpkg-dev [lintian]=lintian
    [desktop-file-validate]=desktop-file-utils [appstreamcli]=appstream [unzip]=unzip
    [identify]=imagemagick [setpriv]=util-linux
    [dpkg-source]=dpkg-dev [tclsh]=tcl [/usr/lib/wine/wine64]=wine64 [/usr/lib/wine/wine]=wine32:i386
    [wineserver]=wine [fc-list]=fontconfig [chattr]=e2fsprogs [import]=imagemagick [od]=coreutils
)
declare -A stagetools=(
    [linux]="cmake ninja g++ pkg-config sqlite3 iconv Xvfb openbox xdotool dbus-run-session sway
        swaymsg grim setpriv"
    [sanitize]="cmake ninja g++ pkg-config sqlite3 iconv Xvfb openbox xdotool dbus-run-session"
    [fuzz]="cmake ninja clang++"
    [windows-x86_64]="cmake ninja x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump
        dpkg-source tclsh /usr/lib/wine/wine64 wineserver fc-list flock import od Xvfb iconv chattr"
    [windows-i686]="cmake ninja i686-w64-mingw32-g++-posix i686-w64-mingw32-objdump
        dpkg-source tclsh /usr/lib/wine/wine64 /usr/lib/wine/wine wineserver fc-list flock import od Xvfb iconv chattr"
    [packages]="cmake ninja g++ x86_64-w64-mingw32-g++-posix i686-w64-mingw32-g++-posix
        makensis dpkg-shlibdeps lintian desktop-file-validate appstreamcli unzip sqlite3
        /usr/lib/wine/wine64 /usr/lib/wine/wine wineserver Xvfb openbox xdotool import identify setpriv"
)
missing=()
for stage in "${chosen[@]}"; do
    for tool in ${stagetools[$stage]}; do
        command -v "$tool" >/dev/null || missing+=("$tool (${needs[$tool]})")
    done
done
if ((${#missing[@]})); then
    printf 'missing commands (package in brackets):\n' >&2
    printf '  %s\n' "${missing[@]}" | sort -u >&2
    exit 1
fi

jobs=$(nproc)
# ccache, where installed, serves a later run (another clone included: paths are taken relative
# to this folder, and the build folder's own path is left out of what is compared) from what an
# earlier one compiled.
if command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$PWD \
        CCACHE_NOHASHDIR=1
fi
sanitizers=(ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0)

# The stages chain their steps with &&: a function called as "stage || failed" runs without
# errexit.
linux() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug &&
        cmake --build build -j "$jobs" &&
        QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
}

# Every target again with the sanitizers, so that a memory fault or undefined behaviour anywhere
# fails the test that reaches it. Leaks in the system's own libraries are suppressed (each one
# explained in the file).
sanitize() {
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
        -DVANTREL_BENCH=OFF &&
        cmake --build build-asan -j "$jobs" &&
        env "${sanitizers[@]}" QT_QPA_PLATFORM=offscreen \
        ctest --test-dir build-asan --output-on-failure --timeout 600 -j "$jobs"
}

fuzz() {
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DVANTREL_FUZZ=ON \
        -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DVANTREL_QT=OFF &&
        cmake --build build-fuzz -j "$jobs" --target fuzzers &&
        ctest --test-dir build-fuzz -L fuzz --output-on-failure --timeout 60 -j "$jobs"
}

# Where the kernel runs no 32-bit program, the 32-bit Wine runs under QEMU (scripts/packages.sh),
# where each start of a 32-bit program costs the best part of a minute: there the 32-bit stage
# runs the tests that reach the most of the 32-bit build in the fewest starts (the text and
# Windows services, the ODBC engine through the host's i386 SQLite driver, a whole session, a
# whole game, an import, an Access file without its driver), unless VANTREL_I686_ALL=1 asks for
# all of them.
emulated32=(text_test windows_test storetests.odbc scenario.main-session scenario.game-whole
    scenario.library-import scenario.library-access-nodriver)
i686emulated() {
    [[ ${VANTREL_I686_ALL:-} != 1 ]] && grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null
}

# A Windows build and its tests under Wine, in the build's own prefixes, ended afterwards.
windows() {
    local build=build-mingw-$1 status=0 only=()
    if [[ $1 == i686 ]] && i686emulated; then
        echo "32-bit programs run under QEMU here: the 32-bit stage runs ${emulated32[*]}"
        only=(-R "^($(IFS='|'; echo "${emulated32[*]}"))\$")
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="cmake/mingw-$1.cmake" &&
        cmake --build "$build" -j "$jobs" &&
        ctest --test-dir "$build" --output-on-failure --timeout 900 -j "$jobs" "${only[@]}" ||
        status=$?
    for prefix in "$build"/wineprefix*/; do
        scripts/wine-env.sh stop "$prefix"
    done
    return $status
}

declare -A took=()
status=0
for stage in "${chosen[@]}"; do
    echo "=== $stage (at $SECONDS s)"
    started=$SECONDS
    result=passed
    case $stage in
    linux) linux || result=failed ;;
    sanitize) sanitize || result=failed ;;
    fuzz) fuzz || result=failed ;;
    windows-*) windows "${stage#windows-}" || result=failed ;;
    packages) bash scripts/packages-test.sh || result=failed ;;
    esac
    took[$stage]="$((SECONDS - started)) s, $result"
    echo "=== $stage: ${took[$stage]}"
    [[ $result == passed ]] || status=1
done

echo "=== stage times"
for stage in "${chosen[@]}"; do
    printf '  %-16s %s\n' "$stage" "${took[$stage]}"
done
exit $status
