#!/bin/bash
# Runs a Windows test program under Wine inside a Wine virtual desktop of the given size, on an
# Xvfb display of its own (a free one, its screen the desktop's size): the windows get Wine's
# own frames and no window manager is waited for.
#
#   desktop.sh PREFIX WIDTHxHEIGHT PROGRAM.exe [ARG...]
set -euo pipefail
here=$(dirname "$0")
wineenv=$here/../../scripts/wine-env.sh
prefix=$(realpath -m "$1")
size=$2
shift 2

bash "$wineenv" prefix "$prefix"
if [[ $(cat "$prefix/.vantrel-desktop" 2>/dev/null) != "$size" ]]; then
    export WINEPREFIX=$prefix WINEDEBUG=-all
    wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
    "$wine64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$wine64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f \
        >/dev/null 2>&1
    "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
    echo "$size" >"$prefix/.vantrel-desktop"
fi
VANTREL_SCREEN=$size exec bash "$wineenv" display "$prefix" "$@"
