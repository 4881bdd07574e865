#!/usr/bin/env bash
# The verdicts of check-role-writes.sh on a made-up tree beside the real role header: every way of
# writing a field from outside player/ is caught (each line marked W must be named), and reads, const
# views and method calls pass.   test-check-role-writes.sh <source dir> <work dir>
set -uo pipefail
src=${1:?source dir}
work=${2:?work dir}
check="$src/scripts/check-role-writes.sh"
rm -rf "$work"
mkdir -p "$work/src/player" "$work/src/handlers" "$work/src/hud"
cp "$src/src/player/zor_role.h" "$work/src/player/"
# The player/ side may write its own fields freely.
cat >"$work/src/player/own.cpp" <<'EOF'
void Tzor_Role::Own() { id = 1; name = "x"; belt[0].state = 22; }
EOF
cat >"$work/src/handlers/writes.cpp" <<'EOF'
void A(Tzor_Role& role) { role.id = 5; }  // W
void B() { the<Tzor_Role>().name = "ann"; }  // W
void C() { if (auto* r = find<Tzor_Role>()) r->belt[2].state += 1; }  // W
void D(Tzor_Role* role) { ++role->points; }  // W
void E(Tzor_Role& role) { role.walkedDistance--; }  // W
void F(Tzor_Role& role) { role.labaReel.fill(0); }  // W
void G(Tzor_Role& role) { ShortcutSlot& s = role.shortcuts[1]; }  // W
void H(Tzor_Role& role) { for (SkillSlot& s : role.skills) s.level = 0; }  // W
void I(Tzor_Role& role) { std::tie(role.TripleA, role.TripleB, role.TripleC) = std::tuple(1, 2, 3); }  // W
void J(Tzor_Role& role, bool s) { (s ? role.spouseName : role.secondPartnerName) = "b"; }  // W
void K(Tzor_Role& role) { std::fill(role.headquartersMap.begin(), role.headquartersMap.end(), 0); }  // W
void L(Tzor_Role& role, std::string_view v) { std::copy(v.begin(), v.end(), role.stuntPoints.begin()); }  // W
uint8_t* M(Tzor_Role& role) { return &role.pendingTeleport; }  // W
void N() { NeedForMessage<Tzor_Role>().syncInfo.ReadExchangeList({}); }  // W
EOF
cat >"$work/src/hud/reads.cpp" <<'EOF'
int A(const Tzor_Role& role) { return role.id == 5 ? role.points : role.belt[1].state; }
void B(Tzor_Role& role) { role.SetWorkTool(1, 2, 3); role.ClearStatusesButSeventeen(); }
bool C() { const auto* role = find<Tzor_Role>(); return role && role->name.empty() && role->points >= 3; }
const ShortcutSlot* D() { const auto* role = find<Tzor_Role>(); return role ? &role->shortcuts[0] : nullptr; }
void E(Tzor_Role& role) { for (const SkillSlot& s : role.skills) Use(s.level != role.id); }
void F(Tzor_Role& role) { Other other; other.id = role.id; other.name = role.name; }
EOF
out=$(bash "$check" "$work" 2>&1)
got=$?
failures=0
[ "$got" -eq 1 ] || { echo "FAIL the writes passed (exit $got)"; failures=$((failures + 1)); }
n=0
while IFS= read -r line; do
  n=$((n + 1))
  named=$(grep -c "src/handlers/writes.cpp:$n " <<<"$out")
  case $line in
    *'// W') [ "$named" -eq 1 ] || { echo "FAIL writes.cpp:$n not caught: $line"; failures=$((failures + 1)); } ;;
  esac
done <"$work/src/handlers/writes.cpp"
if grep -q 'reads.cpp\|player/own.cpp' <<<"$out"; then
  echo "FAIL a read, a const view or player/'s own write was taken for a write:"; grep 'reads.cpp\|own.cpp' <<<"$out"
  failures=$((failures + 1))
fi
# Without the writes the same tree passes.
rm "$work/src/handlers/writes.cpp"
bash "$check" "$work" >/dev/null 2>&1 || { echo "FAIL the tree of reads alone fails"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "check-role-writes verdicts: all as expected"
exit $((failures > 0))
