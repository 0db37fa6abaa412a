#!/bin/bash
# The Debian package, checked and tried as a player would: lintian, desktop-file-validate and
# appstreamcli on what it holds; installed with dpkg; vantrel started under Xvfb and openbox by
# a user with an empty home, who gets a data folder with the starter library and the main
# window; a data folder that cannot be made, which stops the start with a message and exit
# code 1; then the package removed. Screenshots go into SHOTS. Needs root (dpkg).
#
#   deb.sh PACKAGE.deb SHOTS
set -euo pipefail
package=$(realpath "$1")
shots=$(realpath -m "$2")
# shellcheck source=scripts/xvfb.sh
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d /tmp/vantrel-deb.XXXXXX)
# The player, another user, reaches the homes inside.
chmod 755 "$work"
cleanup() {
    [[ -n ${openbox:-} ]] && kill "$openbox" 2>/dev/null
    stopxvfb
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$shots"
# shellcheck source=tests/packages/checks.sh
source "$(dirname "$0")/checks.sh"

echo "== $(basename "$package"): $(stat -c %s "$package") bytes"
# Warnings are reported, errors fail (lintian's own exit code).
status=0
lint=$(lintian --fail-on error "$package" 2>&1) || status=$?
[[ -n $lint ]] && echo "$lint"
check "lintian finds no error" test $status -eq 0
check "the /usr/bin link is explained to lintian" \
    not grep -qE 'package-section-games-but-has-usr-bin|(unused|mismatched)-override' <<<"$lint"
dpkg-deb -x "$package" "$work/contents"
# Both desktops' platform plugins: on Wayland without XWayland the program finds no other.
check "depends on qt6-wayland" grep -qw qt6-wayland <<<"$(dpkg-deb -f "$package" Depends)"
# Built with Debian's hardening flags.
program=$work/contents/usr/games/vantrel
check "hardened: relocations bound at start" grep -qE 'BIND_NOW|FLAGS_1.* NOW' <(readelf -dW "$program")
check "hardened: read-only relocations" grep -q GNU_RELRO <(readelf -lW "$program")
check "hardened: stack protector" grep -q __stack_chk_fail <(readelf --dyn-syms -W "$program")
check "hardened: fortified library calls" grep -qE ' __[a-z0-9_]+_chk(@|$)' \
    <(readelf --dyn-syms -W "$program")
check "desktop-file-validate" desktop-file-validate "$work"/contents/usr/share/applications/*.desktop
check "appstreamcli validate" appstreamcli validate --no-net --pedantic \
    "$work"/contents/usr/share/metainfo/*.metainfo.xml
for size in 16 22 24 32 48 64 128 256; do
    check "icon ${size}x$size" test "$(identify -format %wx%h \
        "$work/contents/usr/share/icons/hicolor/${size}x$size/apps/vantrel.png")" = "${size}x$size"
done

echo "== installed"
check "dpkg -i" dpkg -i "$package"
check "vantrel --version" test "$(vantrel --version)" = "vantrel $(dpkg-deb -f "$package" Version)"

# A player: nobody, whose home is a fresh empty folder.
home=$work/home
mkdir -p "$home"
chown nobody:nogroup "$home"
player() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i HOME="$1" DISPLAY="$display" PATH=/usr/bin:/bin LANG=C.UTF-8 vantrel
}
check "--help names the data folder" grep -qF "$home/.local/share/vantrel" \
    <(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home" vantrel --help)

startxvfb 1280x1024
display=$DISPLAY
openbox --startup "touch $work/openbox-ready" >/dev/null 2>&1 &
openbox=$!
# The window manager first: a window mapped before it runs is never activated, and its keys go
# nowhere.
for _ in $(seq 100); do
    [[ -e $work/openbox-ready ]] && break
    sleep 0.1
done
check "openbox runs" test -e "$work/openbox-ready"

player "$home" >"$work/vantrel.log" 2>&1 &
vantrel=$!
title="Vantrel V3.0 —— Vantrel 工作室出品"
window=$(findwindow "^$title\$" 60)
check "the main window shows" test -n "$window"
sleep 1.5
import -window root "$shots/deb-main.png"
data=$home/.local/share/vantrel
check "the data folder is made" test -d "$data"
check "with the starter library" cmp -s "$data/caici.mdb" /usr/share/vantrel/caici.mdb
check "and the record" test -e "$data/猜词记录.txt"
check "nothing beside the program" test ! -e /usr/games/caici.mdb -a ! -e /usr/games/猜词记录.txt
if [[ -n $window ]]; then
    timeout 20 xdotool windowactivate --sync "$window" key Escape || true
fi
status=0
reap "$vantrel" 30 || status=$?
check "closing the main window ends it with 0" test $status -eq 0

# A file where the data folder would be: a message naming the folder, exit code 1.
blocked=$work/blocked
mkdir -p "$blocked/.local/share"
touch "$blocked/.local/share/vantrel"
chown -R nobody:nogroup "$blocked"
player "$blocked" >"$work/blocked.log" 2>&1 &
vantrel=$!
box=$(findwindow '^Vantrel$' 30)
check "a message box" test -n "$box"
import -window root "$shots/deb-blocked.png"
if [[ -n $box ]]; then
    timeout 20 xdotool windowactivate --sync "$box" key Return || true
fi
status=0
reap "$vantrel" 30 || status=$?
check "exit code 1" test $status -eq 1
check "the message names the folder" grep -qF "$blocked/.local/share/vantrel" "$work/blocked.log"
check "the file in its place is untouched" test -f "$blocked/.local/share/vantrel"

check "dpkg -r" dpkg -r vantrel
check "the program is gone" test ! -e /usr/bin/vantrel -a ! -e /usr/games/vantrel
check "the player's data stays" test -s "$data/caici.mdb"

finish
