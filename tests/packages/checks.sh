# shellcheck shell=bash
# Checks that report themselves and go on, so one run shows every fault of a package:
#   check "WHAT" COMMAND [ARG...]    ok or FAIL, by the command's exit status
#   finish                           the tally; exit status 1 after any failure
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

finish() {
    if ((failures)); then
        echo "$failures checks failed"
        exit 1
    fi
    echo "all checks passed"
}
