#!/bin/bash
# Runs a test program on a real X desktop: an Xvfb server of its own on a free display, openbox
# as the window manager, a runtime folder and a session bus of its own, all ended when the
# program ends. The private bus makes Qt's start the same on every machine: with none, Qt's
# accessibility and theme look-ups fail or autolaunch a bus at their own pace, and what they
# hold at exit varies from run to run. Without Xvfb, openbox, xdotool or dbus-run-session the
# test is skipped (status 77), except in CI (CI=true), where it fails, naming what is missing.
set -uo pipefail
here=$(dirname "$0")

source "$here/tools.sh"
needtools "the desktop test" Xvfb openbox xdotool dbus-run-session

scratch=$(mktemp -d)
chmod 700 "$scratch"
manager=""
source "$here/../../scripts/xvfb.sh"
finish() {
    [[ -n $manager ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    stopxvfb
    rm -rf "$scratch"
}
trap finish EXIT

# Waits up to ten seconds for a condition.
waitfor() {
    for _ in $(seq 100); do
        if "$@" 2>/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

startxvfb 1280x1024 || exit 1
openbox --startup "touch $scratch/ready" >"$scratch/openbox.log" 2>&1 &
manager=$!
if ! waitfor test -e "$scratch/ready"; then
    echo "openbox did not start:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
fi

XDG_RUNTIME_DIR=$scratch QT_QPA_PLATFORM=xcb dbus-run-session -- "$@"
