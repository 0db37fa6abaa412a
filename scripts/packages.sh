#!/bin/bash
# Installs the Debian packages that playing (scripts/packages.sh play) or building and testing
# every build (scripts/packages.sh, the default) need. Safe to run again: it asks apt only for
# what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev unixodbc-dev libcurl4-openssl-dev ca-certificates
    qt6-base-dev qt6-wayland libgl-dev qt6-translations-l10n libasound2-dev
    fonts-noto-cjk fonts-wqy-zenhei fonts-wqy-microhei
    xdg-utils
)
if [[ ${1:-test} != play ]]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev sqlite3 libsqliteodbc libssl-dev locales-all
        ccache
        # The assets script makes the game's sounds.
        sox
        # Real desktops for the tests: Xvfb, a window manager, input, screenshots, a session bus.
        xvfb openbox xdotool imagemagick dbus dbus-x11
        # A Wayland desktop without a screen for the tests, and its screenshots.
        sway grim
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
        clang libclang-rt-14-dev
        # The Windows builds: SQLite made from Debian's source package, the tests under Wine
        # (64-bit Wine and the 32-bit one of the i386 architecture) with CJK fonts.
        dpkg-dev tcl debian-archive-keyring wine wine64 wine32:i386 fonts-wine fontconfig
        # For kernels that run no 32-bit program (no IA-32 emulation): the 32-bit Wine under
        # QEMU's user-mode emulator.
        qemu-user
        # The ODBC engine's tests in the 32-bit build reach the host's i386 SQLite ODBC driver.
        libsqliteodbc:i386 libodbc2:i386
        # The release packages: the installers, the checks on the .deb, and the tries of the
        # packages.
        nsis lintian desktop-file-utils appstream unzip zip
    )
fi

sudo=""
[[ $(id -u) -eq 0 ]] || sudo=sudo

# The 32-bit Wine comes from Debian's i386 architecture.
update=false
if [[ " ${packages[*]} " == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    update=true
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
elif $update; then
    $sudo apt-get update
fi

# A kernel without IA-32 emulation cannot start the 32-bit Wine: the kernel is told to start
# 32-bit x86 programs through qemu-i386 instead ("F": the emulator is opened now, so it serves
# every later process). Slow, but the same Wine and the same programs.
if [[ ${1:-test} != play && -x /usr/lib/wine/wine ]] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
    binfmt=/proc/sys/fs/binfmt_misc
    [[ -e $binfmt/register ]] || $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
    if [[ ! -e $binfmt/qemu-i386 ]]; then
        magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
        mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
        echo ":qemu-i386:M::$magic:$mask:/usr/bin/qemu-i386:F" | $sudo tee $binfmt/register >/dev/null
    fi
    /usr/lib/wine/wine --version >/dev/null
fi
