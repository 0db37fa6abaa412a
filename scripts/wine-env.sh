#!/bin/bash
# Runs Windows programs under Wine in a Wine prefix of the caller's own, never the user's.
#
#   wine-env.sh prefix PREFIX                  make PREFIX (once; later calls return at once)
#   wine-env.sh run PREFIX COMMAND [ARG...]    run COMMAND in PREFIX: a .exe through wine64,
#                                              anything else (a test script) with the same
#                                              environment, so the .exe files it starts share it
#   wine-env.sh display PREFIX DISPLAY COMMAND [ARG...]
#                                              the same with its own Xvfb on DISPLAY (":11"),
#                                              ended with the command, for programs with windows
#   wine-env.sh stop PREFIX                    end the prefix's wineserver
#
# A new prefix maps the faces the program asks for ("黑体", SimSun, Tahoma, MS Shell Dlg) to
# the CJK fonts installed here, so Chinese does not show as boxes. Wine's messages are off
# (WINEDEBUG=-all) and it never offers to install Mono or Gecko.
set -euo pipefail

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

usage() {
    sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

environment() {
    export WINEPREFIX=$1
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;${WINEDLLOVERRIDES:-}"
    export WINEARCH=win64
}

# The first CJK family installed, for the faces Windows would have.
cjkfont() {
    local family
    for family in "Noto Sans CJK SC" "WenQuanYi Zen Hei" "WenQuanYi Micro Hei"; do
        if fc-list ":family=$family" family | grep -q .; then
            echo "$family"
            return
        fi
    done
    echo "Noto Sans CJK SC"
}

makeprefix() {
    local prefix=$1
    [[ -f $prefix/.vantrel-ready ]] && return
    mkdir -p "$(dirname "$prefix")"
    # Test programs start side by side: one makes the prefix, the others wait for it.
    exec 9>"$prefix.lock"
    flock 9
    if [[ ! -f $prefix/.vantrel-ready ]]; then
        rm -rf "$prefix"
        environment "$prefix"
        "$wine64" wineboot --init >/dev/null 2>&1
        local font registry
        font=$(cjkfont)
        registry=$(mktemp --suffix=.reg)
        {
            printf 'Windows Registry Editor Version 5.00\r\n\r\n'
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
            for face in "黑体" "SimSun" "宋体" "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
                printf '"%s"="%s"\r\n' "$face" "$font"
            done
        } | iconv -f UTF-8 -t UTF-16 >"$registry"
        "$wine64" regedit /S "$(winepath "$registry")" >/dev/null 2>&1
        rm -f "$registry"
        # Wine draws its title-bar buttons with Marlett, which it does not find in its own data
        # folder here: without this copy they show as "0 1 r".
        if [[ -f /usr/share/wine/fonts/marlett.ttf ]]; then
            cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
        fi
        "$wineserver" -w
        touch "$prefix/.vantrel-ready"
    fi
    flock -u 9
    exec 9>&-
}

# The Windows form of a Unix path, as Wine's own drive Z: shows it.
winepath() {
    echo "Z:${1//\//\\}"
}

run() {
    local prefix=$1
    shift
    makeprefix "$prefix"
    environment "$prefix"
    if [[ ${1,,} == *.exe ]]; then
        exec "$wine64" "$@"
    fi
    exec "$@"
}

command=${1:-}
[[ $# -ge 2 ]] || usage
prefix=$(realpath -m "$2")
case $command in
prefix)
    makeprefix "$prefix"
    ;;
run)
    [[ $# -ge 3 ]] || usage
    shift 2
    run "$prefix" "$@"
    ;;
display)
    [[ $# -ge 4 ]] || usage
    display=$3
    shift 3
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X${display#:} ]] && break
        sleep 0.1
    done
    status=0
    DISPLAY=$display bash "$0" run "$prefix" "$@" || status=$?
    environment "$prefix"
    "$wineserver" -k 2>/dev/null || true
    exit "$status"
    ;;
stop)
    environment "$prefix"
    "$wineserver" -k 2>/dev/null || true
    ;;
*)
    usage
    ;;
esac
