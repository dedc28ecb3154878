# shellcheck shell=bash
# Shared by the command-line comparison scripts of the benchmarks (sourced).
# medir LABEL COMMAND...: runs the command with its output discarded and
# prints the label with the wall time in seconds.
medir() {
    local rotulo="$1"; shift
    local inicio fim
    inicio=$EPOCHREALTIME
    "$@" > /dev/null
    fim=$EPOCHREALTIME
    awk -v r="$rotulo" -v a="$inicio" -v b="$fim" 'BEGIN { printf "%-40s %8.3f s\n", r, b - a }'
}
