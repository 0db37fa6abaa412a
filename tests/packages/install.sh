#!/bin/bash
# A distribution packager's steps on a configured Linux build, with nothing made before by
# the packages target: `cmake --build`, then `cmake --install --prefix /usr` into a staging
# folder, and `cpack`. The staged tree must be the .deb's, file for file.
#
#   install.sh BUILD
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d /tmp/vantrel-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/packages/checks.sh
source "$(dirname "$0")/checks.sh"

appid=$(sed -n 's/^VANTREL_APPID:[A-Z]*=//p' "$build/CMakeCache.txt")
appid=${appid:-com.example.vantrel}
# What only the packages target used to make: gone, so that the build alone must make them.
rm -f "$build"/packaging/{caici.mdb,changelog.gz,vantrel.6.gz}

echo "== cmake --build, cmake --install --prefix /usr, cpack"
check "cmake --build" cmake --build "$build"
check "cmake --install" env DESTDIR="$work/root" cmake --install "$build" --prefix /usr
wanted="usr/bin/vantrel -> ../games/vantrel
usr/games/vantrel
$(for size in 16 22 24 32 48 64 128 256; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/vantrel.png"
done)
usr/share/applications/$appid.desktop
usr/share/doc/vantrel/changelog.gz
usr/share/doc/vantrel/copyright
usr/share/lintian/overrides/vantrel
usr/share/man/man6/vantrel.6.gz
usr/share/metainfo/$appid.metainfo.xml
usr/share/vantrel/caici.mdb"
tree=$(cd "$work/root" && { find . -type f -printf '%P\n'; find . -type l -printf '%P -> %l\n'; } |
    sort)
check "the staged tree is the package's" test "$tree" = "$(sort <<<"$wanted")"
[[ $tree == "$(sort <<<"$wanted")" ]] || diff <(sort <<<"$wanted") <(echo "$tree") || true
check "the starter library has its words" \
    test "$(sqlite3 "$work/root/usr/share/vantrel/caici.mdb" 'SELECT count(*) FROM ciyu')" -gt 100
check "the manual page is compressed" gzip -t "$work/root/usr/share/man/man6/vantrel.6.gz"
check "cpack" cpack --config "$build/CPackConfig.cmake" -B "$work/cpack"
deb=$(echo "$work"/cpack/vantrel_*.deb)
check "cpack made the .deb" test -s "$deb"
check "the .deb holds the staged tree" test "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {
    sub(/^\.\//, "", $6); print $6 ($7 == "->" ? " -> " $8 : "") }' | sort)" = "$tree"
finish
