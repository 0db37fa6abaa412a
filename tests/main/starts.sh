#!/bin/bash
# starts.sh VANTREL: how the Linux program starts. Its options, without a display: the version,
# the help, and an unknown option refused with the help on standard error, exit 2. A second
# start in a folder where it already runs shows nothing and ends with 0, leaving the first one
# running; a start in another folder is a game of its own (each program a copy in a scratch
# folder, which it works beside).
set -u
program=${1:?usage: starts.sh VANTREL}
failed=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
scratch=$(mktemp -d)
first=
trap '[[ -n $first ]] && kill "$first" 2>/dev/null; rm -rf "$scratch"' EXIT
out=$scratch/out err=$scratch/err

(
    unset DISPLAY WAYLAND_DISPLAY
    "$program" --version >"$out" 2>"$err"
)
check "--version: exit 0" test $? = 0
check "--version: the version" grep -qx 'vantrel [0-9.]*' "$out"

(
    unset DISPLAY WAYLAND_DISPLAY
    "$program" --help >"$out" 2>"$err"
)
check "--help: exit 0, usage on standard output" test $? = 0 -a -s "$out" -a ! -s "$err"

for option in --bogus -x play --version=3; do
    (
        unset DISPLAY WAYLAND_DISPLAY
        "$program" "$option" >"$out" 2>"$err"
    )
    check "$option: exit 2" test $? = 2
    check "$option: named on standard error" grep -qxF "未知的选项：$option" "$err"
    check "$option: with the usage" grep -q '^用法：vantrel' "$err"
    check "$option: nothing on standard output" test ! -s "$out"
done

# Qt's own options pass, with their values: -platform's value is not taken for an option.
"$program" -platform offscreen --version >"$out" 2>"$err"
check "Qt's option and its value pass" test $? = 0

export QT_QPA_PLATFORM=offscreen
mkdir "$scratch/one" "$scratch/two"
cp "$program" "$scratch/one/vantrel"
cp "$program" "$scratch/two/vantrel"
"$scratch/one/vantrel" >"$scratch/first.out" 2>&1 &
first=$!
# Running once it has written its engine beside itself.
for _ in $(seq 100); do
    [[ -e $scratch/one/SkinH_EL.dll ]] && break
    sleep 0.1
done
check "the first start runs" test -e "$scratch/one/SkinH_EL.dll"

timeout 20 "$scratch/one/vantrel" >"$out" 2>&1
check "a second start in its folder ends at once with 0" test $? = 0
check "and says nothing" test ! -s "$out"
check "the first still runs" kill -0 "$first"

timeout 5 "$scratch/two/vantrel" >/dev/null 2>&1
check "a start in another folder runs on its own" test $? = 124
exit $failed
