# shellcheck shell=bash
# Checks that report themselves and go on, so one run shows every fault of a package:
#   check "WHAT" COMMAND [ARG...]    ok or FAIL, by the command's exit status
#   not COMMAND [ARG...]             the command's failure as success, for check
#   finish                           the tally; exit status 1 after any failure
#   reap PID SECONDS                 waits for a started program to end, killing it when it has
#                                    not ended in time (status 124); its exit status otherwise
#   findwindow PATTERN SECONDS       the first visible window whose name matches, as soon as
#                                    there is one; nothing when there is none in time
failures=0

# A command's failure as success: `check "WHAT" not grep ...`.
not() {
    ! "$@"
}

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

# A program that does not end when told must fail its check, never hang the run.
reap() {
    local pid=$1 seconds=$2 status=0
    if ! timeout "$seconds" tail --pid="$pid" -f /dev/null; then
        echo "process $pid did not end within $seconds s: killed"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid" 2>/dev/null || status=$?
    return $status
}

# xdotool ends with an X error when a window goes away while it looks at it (a closing window,
# a message box's own parts), so its own waiting is not trusted: the search is asked again.
findwindow() {
    local pattern=$1 until=$((SECONDS + $2)) found
    while ((SECONDS < until)); do
        found=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1) || true
        if [[ -n $found ]]; then
            echo "$found"
            return
        fi
        sleep 0.2
    done
}
