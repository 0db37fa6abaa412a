#!/bin/bash
# Runs Windows programs under Wine in a Wine prefix of the caller's own, never the user's.
#
#   wine-env.sh prefix PREFIX                  make PREFIX (once; later calls return at once)
#   wine-env.sh run PREFIX COMMAND [ARG...]    run COMMAND in PREFIX: a .exe through the Wine
#                                              of its architecture (64-bit or 32-bit), anything
#                                              else (a test script) with the same environment,
#                                              so the .exe files it starts share it
#   wine-env.sh display PREFIX COMMAND [ARG...]
#                                              the same with an Xvfb of its own on a free
#                                              display, ended with the command, for programs
#                                              with windows (screen VANTREL_SCREEN, 1280x1024)
#   wine-env.sh stop PREFIX                    end the prefix's wineserver
#
# Prefixes are 64-bit with the 32-bit half, as 64-bit Windows is, so they run both builds.
# A new prefix maps the faces the program asks for ("黑体", SimSun, Tahoma, MS Shell Dlg) to
# the CJK fonts installed here, so Chinese does not show as boxes. Wine's messages are off
# (WINEDEBUG=-all) and it never offers to install Mono or Gecko.
set -euo pipefail

here=$(dirname "$0")
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wine32=/usr/lib/wine/wine
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

usage() {
    sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# The Wine that runs a program: the 32-bit one for a program whose PE header names the i386
# machine (0x14c), the 64-bit one for any other.
wineof() {
    local offset machine
    offset=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ')
    machine=$(od -An -t x2 -j $((${offset:-0} + 4)) -N 2 "$1" 2>/dev/null | tr -d ' ')
    if [[ $machine == 014c ]]; then
        if [[ ! -x $wine32 ]]; then
            echo "$1 is a 32-bit program and the 32-bit Wine ($wine32, wine32:i386) is missing" >&2
            exit 1
        fi
        echo "$wine32"
    else
        echo "$wine64"
    fi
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

# Makes a prefix from nothing: Wine's own start-up, then the fonts.
buildprefix() {
    local prefix=$1
    (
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
    )
}

# Does once what a locked file guards: test programs start side by side, one does it and the
# others wait for it.
once() {
    local done=$1 lock=$2
    shift 2
    [[ -f $done ]] && return
    mkdir -p "$(dirname "$lock")"
    (
        flock 9
        [[ -f $done ]] || "$@"
    ) 9>"$lock"
}

# A new prefix is a copy of one made once per machine and Wine version: Wine's start-up takes
# minutes (far more for its 32-bit half under an emulator), a copy a second.
maketemplate() {
    local template=$1
    rm -rf "$template"
    buildprefix "$template"
    touch "$template/.vantrel-ready"
}
# Wine's system folders (over a gigabyte of programs and libraries, only ever read) are shared
# with the template by hard links where both lie on one file system, so that a build's several
# prefixes do not fill a small disk; every other file (the registry, win.ini, which Wine rewrites
# in place) is a copy of its own.
systemfolders=(-path '*/drive_c/windows/system32/*' -o -path '*/drive_c/windows/syswow64/*'
    -o -path '*/drive_c/windows/winsxs/*')
copytemplate() {
    local prefix=$1 template=$2
    rm -rf "$prefix" "$prefix.new"
    if cp -al "$template" "$prefix.new" 2>/dev/null; then
        find "$prefix.new" -type f ! \( "${systemfolders[@]}" \) -exec sh -c \
            'for file; do cp -p "$file" "$file.copy" && mv "$file.copy" "$file"; done' sh {} +
    else
        rm -rf "$prefix.new"
        cp -a "$template" "$prefix.new"
    fi
    mv "$prefix.new" "$prefix"
}
makeprefix() {
    local prefix=$1 template
    template=${XDG_CACHE_HOME:-$HOME/.cache}/vantrel/wineprefix-$("$wine64" --version | tr -c 'A-Za-z0-9.\n-' _)
    once "$template/.vantrel-ready" "$template.lock" maketemplate "$template"
    once "$prefix/.vantrel-ready" "$prefix.lock" copytemplate "$prefix" "$template"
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
        exec "$(wineof "$1")" "$@"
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
    [[ $# -ge 3 ]] || usage
    shift 2
    source "$here/xvfb.sh"
    trap stopxvfb EXIT
    startxvfb "${VANTREL_SCREEN:-1280x1024}"
    status=0
    bash "$0" run "$prefix" "$@" || status=$?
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
