#!/usr/bin/env bash
# The verdicts of check-hooks.sh on a made-up source tree and hook report: each fault it must catch, and a
# clean case that passes.   test-check-hooks.sh <source dir> <work dir>
set -uo pipefail
check="${1:?source dir}/scripts/check-hooks.sh"
work=${2:?work dir}
rm -rf "$work"
mkdir -p "$work/src/src/app" "$work/src/src/world"
cat >"$work/src/src/world/holder.h" <<'EOF'
struct LampHooks {
    Hook<void()> light{"LampHooks.light"}, dim{"LampHooks.dim"};
    Hook<int(int,
             int)> wick{"LampHooks.wick"};
};
static HostSlot<Lamp> host{"LampHost", none};
EOF
cat >"$work/src/src/app/lamp.cpp" <<'EOF'
void AppLamp::Glow() { Unwired("LampHost.glow"); }
EOF
cat >"$work/src/src/app/lamp.h" <<'EOF'
    bool Flickers() override { return LampUnwired("LampHost.flicker", false); }
EOF
failures=0
# case <name> <expected exit: 0 or 1> <text the output must hold> ; report on stdin, unwired.txt in $list
run() {
  local name=$1 want=$2 expect=$3
  cat >"$work/report"
  printf '%s\n' "$list" >"$work/src/src/app/unwired.txt"
  out=$(QL_HOOK_REPORT_IN="$work/report" bash "$check" "$work/src" "$work/bin" "$work/run" 2>&1)
  got=$?
  if [ "$got" -ne "$want" ] || ! grep -qF -- "$expect" <<<"$out"; then
    echo "FAIL $name: exit $got (wanted $want), output:"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
clean_list='# comment
LampHooks.dim | CM | dims the lamp
LampHooks.wick | BI | trims the wick
LampHost.glow | BI | glows
LampHost.flicker | BI | flickers
stub app/lamp.cpp "the lamp is not built" | BI | a stub line, which check-stubs.sh judges'
all_set='stage 3
set LampHooks.light
set LampHost
empty LampHooks.dim
called LampHooks.dim'

list=$clean_list run clean 0 "every hook is wired or listed" <<<"$all_set"
list=$(grep -v dim <<<"$clean_list") run empty-not-listed 1 "empty after the real wiring and not in unwired.txt: LampHooks.dim" <<<"$all_set"
list=$(grep -v wick <<<"$clean_list") run never-made 1 "never made or set in the real run, and not in unwired.txt: LampHooks.wick" <<<"$all_set"
list=$(grep -v glow <<<"$clean_list") run unwired-call 1 'Unwired("LampHost.glow") in src/app/ is not in unwired.txt' <<<"$all_set"
list=$(grep -v flicker <<<"$clean_list") run unwired-helper 1 'Unwired("LampHost.flicker") in src/app/ is not in unwired.txt' <<<"$all_set"
list="$clean_list
LampHooks.light | CM | lights" run stale 1 "LampHooks.light is set by the real wiring" <<<"$all_set"
list="$clean_list
LampHooks.smoke | CM | smokes" run unknown 1 "LampHooks.smoke names no slot in the sources" <<<"$all_set"
list="$clean_list
LampHooks.soot | lamp | soots" run malformed 1 "not \"Holder.slot | owner letters | what it would do\"" <<<"$all_set"
list=$clean_list run not-in-game 1 "not in the game (3)" <<<"${all_set/stage 3/stage 1}"
echo "$((9 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
