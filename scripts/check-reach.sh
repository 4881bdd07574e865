#!/usr/bin/env bash
# Functions the client reaches. cmake/reachability.cmake links the client from every object of src/ at -O0,
# one section per function, with the linker's garbage collection; this script keeps what the linker drops
# and holds it against src/app/unreached.txt.
#
#   check-reach.sh --capture <gc list> -- <link command...>   runs the link, keeps its dropped sections
#   check-reach.sh --check <gc list> <source dir>             the CTest check functions_reached
set -uo pipefail
fail() { echo "check-reach: $*" >&2; exit 1; }

case "${1:-}" in
  --capture)
    out=${2:?gc list}
    [ "${3:-}" = "--" ] || fail "--capture <gc list> -- <link command>"
    shift 3
    log=$(mktemp) || exit 1
    "$@" >"$log" 2>&1
    code=$?
    grep -E '^(ld(\.lld)?: )?removing unused section' "$log" >"$out.new"
    grep -vE '^(ld(\.lld)?: )?removing unused section' "$log" >&2
    rm -f "$log"
    [ "$code" -eq 0 ] && mv "$out.new" "$out" || rm -f "$out.new"
    exit "$code"
    ;;
esac
fail "unknown mode ${1:-}"
