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
    # The address sanitizer's constructors (GCC gives them priority 99) register every global variable of
    # their object, which keeps alive whatever those point at: a table of function pointers that nothing
    # reads would keep its functions. The link takes copies of the objects without them; it is never run.
    objs=$(mktemp -d "$out.objects.XXXXXX") || exit 1
    args=()
    for a in "$@"; do
      if [[ $a == *.o && -f $a ]]; then
        mkdir -p "$objs/${a%/*}" &&
          objcopy -R .init_array.00099 -R .fini_array.00099 "$a" "$objs/$a" || { rm -rf "$objs" "$log"; exit 1; }
        a="$objs/$a"
      fi
      args+=("$a")
    done
    "${args[@]}" >"$log" 2>&1
    code=$?
    # Named as the build names them.
    sed -i "s#$objs/##g" "$log"
    grep -F 'removing unused section' "$log" >"$out.new"
    grep -vF 'removing unused section' "$log" >&2
    rm -rf "$log" "$objs"
    [ "$code" -eq 0 ] && mv "$out.new" "$out" || rm -f "$out.new"
    exit "$code"
    ;;
  --check)
    gc=${2:?gc list}
    src=${3:?source dir}
    ;;
  *) fail "unknown mode ${1:-}" ;;
esac

list="$src/src/app/unreached.txt"
[ -f "$list" ] || fail "$list is missing"
[ -f "$gc" ] || fail "$gc is missing: build the target ql-reach first"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# The dropped function sections of objects compiled from src/: <object> TAB <symbol>. The linker prints
# paths as it was given them (relative to the build folder, where CTest runs this).
# lld writes "removing unused section <object>:(<section>)", GNU ld "... section '<section>' in file '<object>'".
sed -nE -e 's#^.*removing unused section ([^ ]*/(ql_[a-z_]+|qinglan-client)\.dir/(src|Unity)/[^:]*\.o):\(\.text\.([^)[]*)(\[.*\])?\)$#\1\t\4#p' \
  -e "s#^.*removing unused section '\\.text\\.([^'[]*)(\\[.*\\])?' in file '([^']*/(ql_[a-z_]+|qinglan-client)\\.dir/(src|Unity)/[^']*\\.o)'\$#\\3\\t\\1#p" \
  "$gc" | sort -u >"$work/dropped"
# Only strong global functions are out-of-line definitions that a caller in src/ is owed: inline functions
# of headers and template instantiations are weak (one copy per object, dropped wherever unused), and
# functions local to a file are their file's business (their callers are judged instead).
cut -f1 "$work/dropped" | sort -u | xargs -r nm -A --defined-only 2>/dev/null |
  awk '$(NF-1) == "T" { obj = $1; sub(/:[^:]*$/, "", obj); print obj "\t" $NF }' | sort -u >"$work/strong"
awk -F'\t' 'NR == FNR { strong[$1 "\t" $2] = 1; next } ($1 "\t" $2) in strong { print $2 "\t" $1 }' \
  "$work/strong" "$work/dropped" >"$work/unreached.mangled"
# Demangled without parameters: one line names every overload of a function.
cut -f1 "$work/unreached.mangled" | c++filt -p >"$work/names"
cut -f2 "$work/unreached.mangled" | sed -E 's#^.*/ql_(reach_)?([a-z]+)\.dir/Unity/#\2: batch #; s#^.*/(ql_[a-z_]+|qinglan-client)\.dir/##; s#\.o$##' >"$work/files"
paste "$work/names" "$work/files" | grep -vE '^(non-)?virtual thunk to ' | sort -u >"$work/unreached"

awk -F'\t' -v listfile="$list" '
  function trim(s) { gsub(/^[[:space:]]+|[[:space:]]+$/, "", s); return s }
  BEGIN {
    while ((getline line < listfile) > 0) {
      ++n
      if (line ~ /^[[:space:]]*(#|$)/) continue
      k = split(line, f, "|")
      name = trim(f[1]); why = trim(f[2])
      if (k < 2 || k > 3 || name == "" || why !~ /^([A-Z][A-Z]|test seam|debug aid)$/) {
        printf "unreached.txt:%d: not \"<qualified name> | <owner letters, test seam or debug aid> [| note]\": %s\n", n, line
        bad = 1; continue
      }
      if (name in listed) { printf "unreached.txt:%d: %s is listed twice\n", n, name; bad = 1 }
      listed[name] = n; kind[why]++
    }
  }
  {
    if (!($1 in seen)) { seen[$1] = 1; total++ }
    if ($1 in listed) next
    printf "%s: %s is reached from nowhere in the client and not in src/app/unreached.txt\n", $2, $1
    bad = 1
  }
  END {
    for (s in listed) if (!(s in seen)) {
      printf "unreached.txt:%d: %s is reached now, or defined nowhere: drop the line\n", listed[s], s; bad = 1 }
    if (bad) exit 1
    printf "check-reach: %d functions of src/ that the client does not reach, each listed:", total
    for (w in kind) printf " %s %d;", w, kind[w]
    printf "\n"
  }
' "$work/unreached"
