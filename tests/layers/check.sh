#!/bin/bash
# check.sh SOURCE_DIR: the include rules of the design's layers, over every source file of the
# program's folders (tests, benchmarks and fuzz targets may reach into any layer):
# - dependencies point down: a folder includes from its own layer or below, and from its own
#   layer only among the program's folders;
# - nothing above the kits (nor the kit core, nor the window definitions) includes a Qt or
#   Windows header;
# - no include circle between the program's folders.
# Prints each broken rule; exits 1 when there is one.
set -u
cd "${1:?usage: check.sh SOURCE_DIR}" || exit 2

# The folder of a path (its first part, and for a kit also the kit's own folder) into folder,
# and that folder's layer into level, lowest first; 0 for folders outside the layers.
place() {
    folder=${1%%/*}
    if [[ $1 == kit/*/* ]]; then
        folder=${1#kit/}
        folder=kit/${folder%%/*}
    fi
    case $folder in
    text | assets) level=1 ;;
    services) level=2 ;;
    ui) level=3 ;;
    kit) level=4 ;;
    kit/headless | kit/qt | kit/win32) level=5 ;; # a kit's own folder is above the kit core
    store) level=6 ;;
    program) level=7 ;;
    mainwindow | library | game | match | update | skin) level=8 ;; # the program's folders
    skinengine) level=9 ;;
    main | tools) level=10 ;;
    *) level=0 ;;
    esac
}
programlayer=8

# Where a toolkit header is needed all the same, and why.
allowed() {
    case "$1 $2" in
    # ODBC's own headers take the Windows types as given.
    "store/odbcparts.h windows.h") return 0 ;;
    esac
    return 1
}

toolkit='^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|windows\.h|win[a-z]*\.h|commctrl\.h|commdlg\.h|shellapi\.h|shlwapi\.h|shlobj\.h|objbase\.h|ole2\.h|gdiplus\.h|mmsystem\.h)$'
neutral=' ui kit store program mainwindow library game match update skin '

failed=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

# Every include line of every source file, as FILE:LINE.
while IFS= read -r found; do
    file=${found%%:*}
    line=${found#*:}
    place "$file"
    from=$folder fromlayer=$level
    [ "$fromlayer" = 0 ] && continue
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+/[^\"]+)\" ]]; then
        included=${BASH_REMATCH[1]}
        place "$included"
        to=$folder tolayer=$level
        if [ "$tolayer" = 0 ] || [ "$to" = "$from" ]; then
            continue
        elif [ "$tolayer" -gt "$fromlayer" ]; then
            echo "$file includes $included: $to is a layer above $from"
            failed=1
        elif [ "$tolayer" = "$fromlayer" ] && [ "$fromlayer" != "$programlayer" ]; then
            echo "$file includes $included: $to and $from are side by side"
            failed=1
        elif [ "$tolayer" = "$programlayer" ] && [ "$fromlayer" = "$programlayer" ]; then
            echo "$from $to" >>"$edges"
        fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        header=${BASH_REMATCH[1]}
        if [[ $neutral == *" $from "* ]] && [[ $header =~ $toolkit ]] &&
            ! allowed "$file" "$header"; then
            echo "$file includes <$header>: $from is toolkit-neutral"
            failed=1
        fi
    fi
done < <(grep -r --include='*.cpp' --include='*.h' -e '^[[:space:]]*#[[:space:]]*include' \
    text assets services ui kit store program mainwindow library game match update skin skinengine main \
    tools)

# A circle between the program's folders: tsort names the folders on it.
if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
    echo "an include circle between the program's folders:" $(grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: //')
    failed=1
fi
rm -f "$edges.loop"

exit $failed
