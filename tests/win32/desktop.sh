#!/bin/bash
# Runs a Windows test program under Wine inside a Wine virtual desktop on an Xvfb display of
# its own: the windows get Wine's own frames and no window manager is waited for.
#
#   desktop.sh PREFIX DISPLAY PROGRAM.exe [ARG...]
set -euo pipefail
here=$(dirname "$0")
wineenv=$here/../../scripts/wine-env.sh
prefix=$(realpath -m "$1")
display=$2
shift 2

bash "$wineenv" prefix "$prefix"
if [[ ! -f $prefix/.vantrel-desktop ]]; then
    export WINEPREFIX=$prefix WINEDEBUG=-all
    wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
    "$wine64" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    "$wine64" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1200 /f \
        >/dev/null 2>&1
    "$(command -v wineserver || echo /usr/lib/wine/wineserver)" -w
    touch "$prefix/.vantrel-desktop"
fi
exec bash "$wineenv" display "$prefix" "$display" "$@"
