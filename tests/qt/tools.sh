# Sourced by the desktop tests' scripts: needtools WHAT TOOL... ends the script when a tool is
# missing, skipped (status 77), except in CI (CI=true), where the test fails, naming it.
needtools() {
    local what=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is not installed: $what cannot run" >&2
            [[ ${CI:-} == true ]] && exit 1
            exit 77
        fi
    done
}
