# Sourced by the scripts that give a program an X display of its own.
#
#   startxvfb WIDTHxHEIGHT    starts Xvfb on a free display, sets DISPLAY and xvfb (its process)
#   stopxvfb                  ends it
#
# Xvfb picks the display number itself (-displayfd), so tests started side by side never meet on
# one display, and no number is fixed anywhere.

startxvfb() {
    local size=$1 numberfile
    numberfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
    xvfb=$!
    local number=""
    for _ in $(seq 100); do
        number=$(tr -d '\n' <"$numberfile")
        [[ -n $number ]] && break
        if ! kill -0 "$xvfb" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    rm -f "$numberfile"
    if [[ -z $number ]]; then
        echo "Xvfb did not start (screen $size)" >&2
        stopxvfb
        return 1
    fi
    export DISPLAY=:$number
}

stopxvfb() {
    if [[ -n ${xvfb:-} ]]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
        xvfb=""
    fi
    return 0
}
