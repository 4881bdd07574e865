#!/usr/bin/env bash
# The verdicts of check-layers.sh on folders that include each other both ways, of check-stubs.sh on
# log-only stubs and of check-reach.sh on a small linked program: each fault they must catch, and a clean
# case that passes.   test-dead-end-checks.sh <source dir> <work dir>
set -uo pipefail
scripts=$(cd "${1:?source dir}/scripts" && pwd) || exit 1
work=${2:?work dir}
rm -rf "$work"
mkdir -p "$work/tree/src/low" "$work/tree/src/high" "$work/tree/src/app" "$work/tree/scripts" "$work/tree/tools" "$work/tree/tests/support"
echo "# no folders outside src" >"$work/tree/scripts/layers-outside.txt"
failures=0 count=0
# check <name> <expected exit: 0 or 1> <text the output must hold> <command...>
check() {
  local name=$1 want=$2 expect=$3; shift 3
  out=$("$@" 2>&1); got=$?; count=$((count + 1))
  if [ "$got" -ne "$want" ] || ! grep -qF -- "$expect" <<<"$out"; then
    echo "FAIL $name: exit $got (wanted $want), output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
layers() { printf 'low high\n%s\n' "$1" >"$work/tree/scripts/layers.txt"; bash "$scripts/check-layers.sh" "$work/tree"; }

# ---- two folders of one layer ----
printf '#include "high/h.h"\n' >"$work/tree/src/low/l.cpp"
printf '#include "low/l.h"\n#include "low/m.h"\n' >"$work/tree/src/high/h.cpp"
touch "$work/tree/src/low/l.h" "$work/tree/src/low/m.h" "$work/tree/src/high/h.h"
check both-ways-unlisted 1 "src/high and src/low include each other: 2 includes one way (first src/high/h.cpp:1), 1 the other (first src/low/l.cpp:1)" layers ""
check both-ways-listed 0 "includes run downward" layers "both-ways: high low | CY | split later"
check both-ways-malformed 1 "scripts/layers.txt:2: write both-ways:" layers "both-ways: high low | later"
: >"$work/tree/src/low/l.cpp"
check both-ways-stale 1 "src/high and src/low no longer include each other both ways" layers "both-ways: low high | CY | split later"
slices() { printf '%s\n' "$@" >"$work/tree/scripts/layers.txt"; bash "$scripts/check-layers.sh" "$work/tree"; }
check slice-includes-slice 1 "src/high/h.cpp:1: slice high includes low/l.h of another slice" slices "slices: low high"
check slice-pair-listed 0 "includes run downward" slices "slices: low high" "slice-pair: high low | the high feature shows the low one's list"
check slice-pair-malformed 1 "scripts/layers.txt:2: write slice-pair:" slices "slices: low high" "slice-pair: high low"

# ---- log-only stubs ----
cat >"$work/tree/src/low/s.cpp" <<'X'
void A() { if (h) h(); else LogInfo("the lamp window is not built yet"); }
// LogInfo("a comment is not built either");
void B() { LogError("item " + std::to_string(n) +
                    ": request 9 is not wired"); }
auto c = [](int) { LogInfo("the wick"); };
auto d = [](const std::string& line) { LogInfo(line); };
void E() { LogInfo("lamp lit"); }
X
stubs() { printf '# comment\n%s\n' "$1" >"$work/tree/src/app/unwired.txt"; bash "$scripts/check-stubs.sh" "$work/tree"; }
all='stub low/s.cpp "the lamp window is not built yet" | CY | opens the lamp window
stub low/s.cpp ": request 9 is not wired" | CY | sends request 9
stub low/s.cpp "the wick" | CY | trims the wick'
check stubs-listed 0 "3 log-only stub calls" stubs "$all"
check stub-unlisted 1 'src/low/s.cpp:3: a log-only stub (": request 9 is not wired")' stubs "$(grep -v 'request 9' <<<"$all")"
check lambda-unlisted 1 'src/low/s.cpp:5: a log-only stub ("the wick")' stubs "$(grep -v wick <<<"$all")"
check stub-stale 1 'no log-only stub "the lamp is out" in src/low/s.cpp' stubs "$all
stub low/s.cpp \"the lamp is out\" | CY | x"
check stub-malformed 1 'unwired.txt:5: not "stub' stubs "$all
stub low/s.cpp \"x\" | lamp | x"

# ---- functions the linked program does not reach ----
if command -v g++ >/dev/null && command -v c++filt >/dev/null; then
  mkdir -p "$work/reach/CMakeFiles/ql_reach_low.dir/src/low"
  obj="CMakeFiles/ql_reach_low.dir/src/low/a.cpp.o"
  printf 'namespace lamp { int Lit() { return 1; } int Spare() { return 2; } int Spare(int) { return 3; } }\ninline int Inl() { return 4; }\nint Weak() { return Inl(); }\nstatic int Local() { return 5; }\nint Owed() { return Local(); }\nint main() { return lamp::Lit(); }\n' >"$work/reach/a.cpp"
  if (cd "$work/reach" && g++ -O0 -ffunction-sections -c a.cpp -o "$obj" &&
      bash "$scripts/check-reach.sh" --capture gc.txt -- g++ -Wl,--gc-sections -Wl,--print-gc-sections "$obj" -o a.out); then
    reach() { printf '# comment\n%s\n' "$1" >"$work/tree/src/app/unreached.txt"; (cd "$work/reach" && bash "$scripts/check-reach.sh" --check gc.txt "$work/tree"); }
    listed='lamp::Spare | test seam
Weak | debug aid
Owed | CY'
    check reach-listed 0 "3 functions of src/ that the client does not reach" reach "$listed"
    check reach-unlisted 1 "src/low/a.cpp: Owed is reached from nowhere" reach "$(grep -v Owed <<<"$listed")"
    check reach-stale 1 "lamp::Lit is reached now" reach "$listed
lamp::Lit | CY"
    check reach-malformed 1 'unreached.txt:5: not "<qualified name>' reach "$listed
Extra | soon"
  else
    echo "FAIL reach: the sample program did not build"; failures=$((failures + 1))
  fi
  # Objects as the ci preset compiles them (optimised, sanitized, with the options CMakeLists.txt adds for
  # the check): a global function whose calls the optimiser could inline is still reached, and one that
  # only an unread table points at is still unreached though the sanitizer registers the table.
  mkdir -p "$work/reach-ci/CMakeFiles/ql_lamp.dir/Unity"
  obj="CMakeFiles/ql_lamp.dir/Unity/unity_0_cxx.cxx.o"
  printf 'namespace lamp { int Helper(int x) { return x * 3 + 1; } int Lit(int y) { return Helper(y) + Helper(y + 1); } }\nint Unused(int) { return 0; }\nstruct Tab { int (*f)(int); };\nTab g_tab[] = { { Unused } };\nint main(int c, char**) { return lamp::Lit(c); }\n' >"$work/reach-ci/a.cpp"
  if (cd "$work/reach-ci" && g++ -O1 -fsanitize=address,undefined -ffunction-sections -fPIC -fsemantic-interposition -c a.cpp -o "$obj" &&
      bash "$scripts/check-reach.sh" --capture gc.txt -- g++ -fsanitize=address,undefined -Wl,--gc-sections -Wl,--print-gc-sections "$obj" -o a.out); then
    reach_ci() { printf '%s\n' "$1" >"$work/tree/src/app/unreached.txt"; (cd "$work/reach-ci" && bash "$scripts/check-reach.sh" --check gc.txt "$work/tree"); }
    check reach-optimised-sanitized 0 "1 functions of src/ that the client does not reach" reach_ci "Unused | CY"
  else
    echo "FAIL reach: the sanitized sample program did not build"; failures=$((failures + 1))
  fi
fi
echo "$((count - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
