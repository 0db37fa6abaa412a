#!/bin/bash
# The Windows packages of one build, tried as a player would under Wine, in a fresh Wine prefix
# and a Wine virtual desktop on an X display of its own:
# - the installer, silent (/S): the program, the guide, the starter library, the shortcuts and
#   the uninstall entry; the program started from its Start-menu shortcut's target; an upgrade
#   over an older program that keeps a word the player added; an install and an uninstall while
#   the program runs, which stop and change nothing; the uninstall, which keeps the player's
#   library and record when nobody says to remove them. The 32-bit installer is the same script
#   and runs emulated here (qemu), many times slower, so it is only installed and uninstalled:
#   its program is the zip's, played below;
# - the zip, unpacked into a folder with a Chinese name, its program started to the main
#   window and a whole one-minute game.
# Given OTHER, the other build's installer, the 64-bit try installs it over its own and its
# own back over it, each program started after.
# Screenshots go into SHOTS. The program is driven by PLAYER (tests/packages/packageplayer.exe),
# by default the build's own; a 64-bit one drives a 32-bit program as well, and faster here.
#
#   windows.sh BUILD SHOTS [PLAYER [OTHER]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..

if [[ ${1:-} != inside ]]; then
    build=$(realpath "$1")
    shots=$(realpath -m "$2")
    work=$(mktemp -d /tmp/vantrel-packages.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    trap 'exit 143' TERM
    mkdir -p "$shots"
    player=$(realpath "${3:-$build/tests/packages/packageplayer.exe}")
    other=${4:+$(realpath "$4")}
    # Not exec: the prefix (over a gigabyte) goes with the work folder when the try ends.
    bash "$root/tests/win32/desktop.sh" "$work/prefix" 1024x768 \
        bash "$0" inside "$build" "$shots" "$work" "$player" "$other"
    exit
fi

build=$2
shots=$3
work=$4
player=$5
other=$6
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
zip=$(echo "$build"/vantrel-*-win??.zip)
setup=${zip%.zip}-setup.exe
version=$(basename "$zip" | sed -E 's/vantrel-(.*)-win..\.zip/\1/')
user=$(id -un)
programs=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Vantrel
startmenu=$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs
desktop=$WINEPREFIX/drive_c/users/$user/Desktop
shortcut="Vantrel 猜词游戏.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel'
# shellcheck source=tests/packages/checks.sh
source "$here/checks.sh"
wine() {
    timeout 600 "$wine" "$@"
}
# The uninstall entry as the registry holds it, in UTF-8.
entry() {
    rm -f "$work/entry.reg"
    wine reg export "$key" "$(winepath "$work/entry.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r'
}
winepath() {
    echo "Z:${1//\//\\}"
}
words() {
    sqlite3 "$programs/caici.mdb" "SELECT count(*) FROM ciyu WHERE 词语 = '$1'"
}
# The uninstall entry's silent command, run as a host or a tool runs it.
quietuninstall() {
    local command exe args
    command=$(entry | sed -n 's/^"QuietUninstallString"="\(.*\)"$/\1/p' |
        sed 's/\\"/"/g; s/\\\\/\\/g')
    exe=${command#\"}
    exe=${exe%%\"*}
    read -ra args <<<"${command#\"*\" }"
    wine "$exe" "${args[@]}"
}

echo "== installer $(basename "$setup")"
status=0
wine "$setup" /S || status=$?
check "the installer ends with 0" test $status -eq 0
for file in vantrel.exe caici.mdb 使用说明.txt uninstall.exe; do
    check "installed $file" test -s "$programs/$file"
done
check "the installed program is the packaged one" \
    cmp -s "$programs/vantrel.exe" <(unzip -p "$zip" Vantrel/vantrel.exe)
check "a Start-menu shortcut" test -s "$startmenu/$shortcut"
check "a desktop shortcut" test -s "$desktop/$shortcut"
registry=$(entry)
for value in '"DisplayName"="Vantrel 猜词游戏"' "\"DisplayVersion\"=\"$version\"" \
    '"Publisher"="Vantrel 工作室"' '"QuietUninstallString"=' '"DisplayIcon"='; do
    check "uninstall entry $value" grep -qF "$value" <<<"$registry"
done

if [[ $zip == *-win64.zip ]]; then
echo "== the program from its Start-menu shortcut"
check "it starts to its main window and ends well" \
    wine "$player" "$startmenu/$shortcut" "$shots/installed"
check "it works beside itself" test -e "$programs/猜词记录.txt"

if [[ -n $other ]]; then
    echo "== $(basename "$other") over this one, and this one back"
    check "the program wrote its skin engine" test -s "$programs/SkinH_EL.dll"
    for each in "$other" "$setup"; do
        name=$(basename "$each" .exe)
        status=0
        wine "$each" /S || status=$?
        check "$name over the other ends with 0" test $status -eq 0
        check "the other build's skin engine is gone" test ! -e "$programs/SkinH_EL.dll"
        check "$name's program starts to its main window" \
            wine "$player" "$startmenu/$shortcut" "$shots/over-$name"
        check "and writes its own skin engine" test -s "$programs/SkinH_EL.dll"
    done
fi

echo "== an upgrade over an older program, with a word the player added"
sqlite3 "$programs/caici.mdb" "INSERT INTO ciyu (词语, 字数) VALUES ('升级', '2')"
# The player deleted the desktop shortcut: an upgrade does not bring it back.
rm -f "$desktop/$shortcut"
printf 'an older program' >"$programs/vantrel.exe"
wine reg add "$key" /v DisplayVersion /d 2.9.0 /f >/dev/null 2>&1
status=0
wine "$setup" /S || status=$?
check "the upgrade ends with 0" test $status -eq 0
check "the program is the new one" \
    cmp -s "$programs/vantrel.exe" <(unzip -p "$zip" Vantrel/vantrel.exe)
check "the player's word stays" test "$(words 升级)" = 1
check "the entry says $version" grep -qF "\"DisplayVersion\"=\"$version\"" <<<"$(entry)"
check "the deleted desktop shortcut stays away" test ! -e "$desktop/$shortcut"
check "the Start-menu shortcut is there" test -s "$startmenu/$shortcut"

echo "== installing and uninstalling while the program runs"
rm -f "$programs/猜词记录.txt"
"$wine" "$programs/vantrel.exe" &
running=$!
for _ in $(seq 300); do
    [[ -e $programs/猜词记录.txt ]] && break
    sleep 0.2
done
sleep 2
before=$(md5sum <"$programs/vantrel.exe")
status=0
wine "$setup" /S || status=$?
check "the installer stops with 2 while it runs" test $status -eq 2
status=0
quietuninstall || status=$?
check "the silent uninstall stops with 2 while it runs" test $status -eq 2
check "the program is untouched" test "$(md5sum <"$programs/vantrel.exe")" = "$before"
check "the uninstall entry stays" grep -qF DisplayVersion <<<"$(entry)"
kill "$running" 2>/dev/null || true
reap "$running" 20 || true
fi

echo "== uninstalling"
status=0
quietuninstall || status=$?
check "the silent uninstall ends with 0" test $status -eq 0
check "it has removed the program when it ends" test ! -e "$programs/vantrel.exe"
# The uninstaller's own file goes a moment after it ends.
for _ in $(seq 150); do
    [[ -e $programs/uninstall.exe ]] || break
    sleep 0.2
done
for file in vantrel.exe 使用说明.txt uninstall.exe SkinH_EL.dll; do
    check "$file removed" test ! -e "$programs/$file"
done
check "the Start-menu shortcut removed" test ! -e "$startmenu/$shortcut"
check "the desktop shortcut removed" test ! -e "$desktop/$shortcut"
check "the uninstall entry removed" test -z "$(entry)"
check "the player's library kept, unasked" test -s "$programs/caici.mdb"
if [[ $zip == *-win64.zip ]]; then
    check "the record kept, unasked" test -e "$programs/猜词记录.txt"
fi

echo "== $(basename "$zip") unpacked into a folder with a Chinese name"
folder=$WINEPREFIX/drive_c/users/$user/聚会游戏
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
check "one folder Vantrel/ with the program, the starter library and the guide" \
    test "$(cd "$folder" && find . -type f | LC_ALL=C sort | tr '\n' ' ')" = \
    "./Vantrel/vantrel.exe ./Vantrel/使用说明.txt ./Vantrel/初始词库.mdb "
guide=$folder/Vantrel/使用说明.txt
check "the guide is UTF-8 with its byte-order mark" \
    test "$(head -c 3 "$guide" | od -An -tx1 | tr -d ' ')" = efbbbf
check "the guide's lines end in CR LF" test "$(grep -c $'\r$' "$guide")" = "$(wc -l <"$guide")"
check "the starter has the starter words" \
    test "$(sqlite3 "$folder/Vantrel/初始词库.mdb" 'SELECT count(*) FROM ciyu')" -gt 100
for told in 游戏选项 时间提示 不重复词语 vantrel.ini; do
    check "the guide tells of $told" grep -qF "$told" "$guide"
done
check "it starts to its main window and plays a whole game" \
    wine "$player" "$folder/Vantrel/vantrel.exe" "$shots/zip" game
check "the starter became the library" cmp -s "$folder/Vantrel/初始词库.mdb" "$folder/Vantrel/caici.mdb"
sqlite3 "$folder/Vantrel/caici.mdb" "INSERT INTO ciyu (词语, 字数) VALUES ('我的词', '3')"
unzip -q -o "$zip" -d "$folder"
check "unzipped again over the folder, the host's library is kept" \
    test "$(sqlite3 "$folder/Vantrel/caici.mdb" "SELECT count(*) FROM ciyu WHERE 词语 = '我的词'")" = 1

finish
