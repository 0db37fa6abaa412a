#!/bin/bash
# Runs a test program on a Wayland desktop: sway on its headless backend (no screen, no input
# devices; the test clicks through sway's own pointer), with a runtime folder and a session bus
# of their own, all ended when the program ends. Every wait is bounded. Without sway, swaymsg,
# grim or dbus-run-session the test is skipped (status 77), except in CI (CI=true), where it
# fails, naming what is missing.
set -uo pipefail

source "$(dirname "$0")/tools.sh"
needtools "the Wayland test" sway swaymsg grim dbus-run-session setpriv

base=$(mktemp -d)
chmod 755 "$base"
mkdir -m 700 "$base/sway" "$base/client"
compositor=""
finish() {
    if [[ -n $compositor ]]; then
        kill "$compositor" 2>/dev/null
        wait "$compositor" 2>/dev/null
    fi
    rm -rf "$base"
}
trap finish EXIT

# sway refuses to start as root: there it runs as nobody, in a folder of nobody's, which root's
# programs reach all the same.
runas=()
if [[ $(id -u) == 0 ]]; then
    chown 65534:65534 "$base/sway"
    runas=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cat >"$base/config" <<CONFIG
xwayland disable
output HEADLESS-1 mode 1280x1024 position 0 0
seat seat0 hide_cursor 0
exec touch $base/sway/ready
CONFIG

"${runas[@]}" env -i PATH="$PATH" HOME="$base/sway" XDG_RUNTIME_DIR="$base/sway" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway --config "$base/config" >"$base/sway.log" 2>&1 &
compositor=$!

socket=""
for _ in $(seq 100); do
    if [[ -e $base/sway/ready ]]; then
        socket=$(find "$base/sway" -maxdepth 1 -type s -name 'wayland-*' | head -1)
        [[ -n $socket ]] && break
    fi
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
done
if [[ -z $socket ]]; then
    echo "sway did not start:" >&2
    cat "$base/sway.log" >&2
    exit 1
fi
export SWAYSOCK
SWAYSOCK=$(find "$base/sway" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)

# At most four minutes, whatever the compositor does.
XDG_RUNTIME_DIR=$base/client WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
    timeout --kill-after=10 240 dbus-run-session -- "$@"
