#!/bin/bash
# imports.sh OBJDUMP FILE...: fails when a Windows program or library imports a DLL that does
# not ship with Windows (a MinGW runtime left unlinked, say), naming each such DLL.
set -euo pipefail
objdump=$1
shift
# Windows' own DLLs that the build may use; anything else would have to be shipped beside it.
windows=" advapi32.dll bcrypt.dll comctl32.dll comdlg32.dll crypt32.dll gdi32.dll gdiplus.dll
    imm32.dll kernel32.dll msimg32.dll msvcrt.dll odbc32.dll ole32.dll oleaut32.dll
    secur32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll winhttp.dll
    wininet.dll winmm.dll ws2_32.dll "
# One space between names, line ends included, so every name matches as " name ".
windows=" $(echo $windows) "
status=0
for file in "$@"; do
    dlls=$("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
    if [[ -z $dlls ]]; then
        echo "$file: no import table found"
        status=1
    fi
    for dll in $dlls; do
        if [[ $windows != *" $dll "* ]]; then
            echo "$file imports $dll, which Windows does not have"
            status=1
        fi
    done
    echo "$(basename "$file"): $(echo $dlls)"
done
exit $status
