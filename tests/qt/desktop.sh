#!/bin/bash
# Runs a test program on a real X desktop: an Xvfb server of its own with openbox as the window
# manager, both ended when the program ends. VANTREL_TEST_DISPLAY picks the display number;
# without it the first free one from 90 up is taken. Without Xvfb, openbox or xdotool the test
# is skipped (status 77).
set -uo pipefail

for tool in Xvfb openbox xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: the desktop test is skipped"
        exit 77
    fi
done

number=${VANTREL_TEST_DISPLAY:-}
if [[ -z $number ]]; then
    for candidate in $(seq 90 130); do
        if [[ ! -e /tmp/.X$candidate-lock && ! -e /tmp/.X11-unix/X$candidate ]]; then
            number=$candidate
            break
        fi
    done
fi
if [[ -z $number ]]; then
    echo "no free X display number" >&2
    exit 1
fi
export DISPLAY=:$number

scratch=$(mktemp -d)
server=""
manager=""
finish() {
    [[ -n $manager ]] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
    [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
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

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
server=$!
if ! waitfor xdotool getdisplaygeometry >/dev/null; then
    echo "Xvfb did not start on $DISPLAY:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
openbox --startup "touch $scratch/ready" >"$scratch/openbox.log" 2>&1 &
manager=$!
if ! waitfor test -e "$scratch/ready"; then
    echo "openbox did not start:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
