#!/bin/bash
# Runs one scenario in a fresh folder and compares what it printed with its transcript:
#   check.sh SCENARIO TRANSCRIPT RUNNER [ARG...]
# where RUNNER [ARG...] starts vantrel-script (a Windows one through Wine, say). The folder's
# path prints as $DIR. A Windows runner, given the folder as a Unix path, names it as Wine's
# drive Z: shows it, with backslashes; those print as $DIR and slashes too, so one transcript
# serves every platform. A line "# status: N" in the scenario sets the exit status it must
# end with (0 otherwise).
set -uo pipefail
scenario=$1 transcript=$2
shift 2
runner=("$@")
dir=$(mktemp -d)
trap 'rm -rf "$dir" "$dir.out" "$dir.seen"' EXIT
expected_status=$(sed -n 's/^# status: \([0-9]*\)$/\1/p' "$scenario")
"${runner[@]}" --dir "$dir" "$scenario" >"$dir.out" 2>&1
status=$?
# The folder as a Windows runner names it, and as a quoted text shows it (each \ doubled);
# as sed patterns.
windowsdir="Z:${dir//\//\\}"
pattern=${windowsdir//\\/\\\\}
quotedpattern=${windowsdir//\\/\\\\\\\\}
# Every separator in a path that starts at $DIR becomes a slash.
sed -e "s|$dir|\$DIR|g" -e "s|$quotedpattern|\$DIR|g" -e "s|$pattern|\$DIR|g" \
    -e ':quoted' -e 's|\(\$DIR[^"\\ ]*\)\\\\\([^"\\ ]\)|\1/\2|' -e 't quoted' \
    -e ':bare' -e 's|\(\$DIR[^"\\ ]*\)\\\([^"\\ ]\)|\1/\2|' -e 't bare' \
    "$dir.out" >"$dir.seen"
if ! diff -u "$transcript" "$dir.seen"; then
    echo "transcript differs"
    exit 1
fi
if [[ $status -ne ${expected_status:-0} ]]; then
    echo "exit status $status, expected ${expected_status:-0}"
    exit 1
fi
