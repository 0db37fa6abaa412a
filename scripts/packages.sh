#!/bin/bash
# Installs the Debian packages that playing (scripts/packages.sh play) or building and testing
# every build (scripts/packages.sh, the default) need. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev unixodbc-dev libcurl4-openssl-dev ca-certificates
    qt6-base-dev libgl-dev qt6-translations-l10n
    fonts-noto-cjk fonts-wqy-zenhei fonts-wqy-microhei
    xdg-utils
)
if [[ ${1:-test} != play ]]; then
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev sqlite3 libsqliteodbc libssl-dev locales-all
        xvfb openbox xdotool
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
        clang libclang-rt-14-dev
        # The Windows builds: SQLite made from Debian's source package, the tests under Wine
        # with CJK fonts, and Xvfb for Windows programs that open windows.
        dpkg-dev tcl debian-archive-keyring wine64 fonts-wine fontconfig fonts-noto-cjk xvfb
        # The release packages: the installers, the checks on the .deb, and the tries of the
        # packages (unzip, screenshots).
        nsis lintian desktop-file-utils appstream unzip imagemagick
    )
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
