#!/usr/bin/env bash
# The verdicts of clang-check.py on a made-up build: units that declare one file-local name are not run
# together, units run together that clash on a name the name reader misses pass (the failed run is halved
# until the clashing units are apart), and a unit that clang rejects fails, named, whatever it runs with.   test-clang-check.sh <source dir> <work dir>
set -uo pipefail
script=$(cd "${1:?source dir}/scripts" && pwd)/clang-check.py
work=${2:?work dir}
rm -rf "$work" && mkdir -p "$work/Unity" || exit 1
unit() { printf '%s\n' "$2" >"$work/Unity/$1"; }
unit unity_0_cxx.cxx 'static int Local() { return 1; } int A() { return Local(); }'
unit unity_1_cxx.cxx 'static int Local() { return 2; } int B() { return Local(); }'
unit unity_2_cxx.cxx 'constexpr int C() { return 3; } static_assert(C() == 3);'
unit unity_3_cxx.cxx 'int D() { return undeclared_name; }'
# The reader goes by line patterns and takes an indented line for a body's: this clash is hidden from it.
unit unity_4_cxx.cxx '  static int Hidden() { return 4; } int G() { return Hidden(); }'
unit unity_5_cxx.cxx '  static int Hidden() { return 5; } int H() { return Hidden(); }'
unit unity_6_cxx.cxx 'int J() { return 6; }'
build() {
  python3 - "$work" "$@" <<'PY'
import json, sys
work, names = sys.argv[1], sys.argv[2:]
json.dump([{"directory": work, "file": f"Unity/{n}", "command": f"g++ -std=c++20 -o {n}.o -c Unity/{n}"}
           for n in names], open(f"{work}/compile_commands.json", "w"))
PY
}
failures=0
expect() {
  local name=$1 want=$2 text=$3
  out=$(python3 "$script" "$work" --jobs 2 2>&1); got=$?
  if [ "$got" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: exit $got (wanted $want):"; echo "$out"; failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
build unity_0_cxx.cxx unity_1_cxx.cxx unity_2_cxx.cxx
expect clash-kept-apart 0 "3 units in 2 runs (0 checked alone again), 0 failed"
build unity_4_cxx.cxx unity_5_cxx.cxx
expect hidden-clash-passes 0 "2 units in 1 runs (2 checked alone again), 0 failed"
# A failed run is halved, and the halves that part the clashing units pass without a run per unit.
build unity_2_cxx.cxx unity_4_cxx.cxx unity_5_cxx.cxx unity_6_cxx.cxx
expect hidden-clash-halves 0 "4 units in 1 runs (0 checked alone again), 0 failed"
if ! grep -qF "1 runs halved" <<<"$out"; then echo "FAIL the failed run is halved once:"; echo "$out"; failures=$((failures + 1)); fi
build unity_0_cxx.cxx unity_1_cxx.cxx unity_2_cxx.cxx unity_3_cxx.cxx
expect rejected-unit-fails 1 "failed: Unity/unity_3_cxx.cxx"
# `expect` leaves the run's output in $out: the same run's other verdicts are read from it.
if grep -qE 'failed: Unity/unity_[012]' <<<"$out"; then echo "FAIL only the rejected unit is named:"; echo "$out"; failures=$((failures + 1)); fi
# Batches that rename a file-local name around each file (#define registered registered_<file> ... #undef)
# share a run: the renamed names are each file's own. A batch that leaves a macro defined runs alone.
mkdir -p "$work/kit" "$work/kit_batches"
printf '%s\n' 'static bool registered = true;' 'int KitA() { return registered; }' >"$work/kit/a.cpp"
printf '%s\n' 'static bool registered = true;' 'int KitB() { return registered; }' >"$work/kit/b.cpp"
printf '%s\n' 'int KitC() { return LEFT; }' >"$work/kit/c.cpp"
kit_batch() { printf '%s\n' "#define registered registered_$2" "#include \"$work/kit/$2.cpp\"" '#undef registered' \
  >"$work/kit_batches/kit_batch_$1.cpp"; }
kit_batch 0 a
kit_batch 1 b
printf '%s\n' '#define LEFT 3' "#include \"$work/kit/c.cpp\"" >"$work/kit_batches/kit_batch_2.cpp"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
json.dump([{"directory": work, "file": f"kit_batches/kit_batch_{k}.cpp", "command": f"g++ -std=c++20 -o {k}.o -c kit_batches/kit_batch_{k}.cpp"}
           for k in range(3)], open(f"{work}/compile_commands.json", "w"))
PY
expect confined-macros-share-a-run 0 "3 units in 2 runs (0 checked alone again), 0 failed"
# Units outside batches with the same options start from the standard-header prefix; one that only the
# prefix breaks (a name that clashes with the library's) passes on its run without it. Its `using namespace`
# keeps it out of the other's run.
mkdir -p "$work/src"
printf '%s\n' 'namespace std {}' 'using namespace std;' 'int vector = 1;' 'int E() { return vector; }' >"$work/src/a.cpp"
printf '%s\n' 'int F() { return 6; }' >"$work/src/b.cpp"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
json.dump([{"directory": work, "file": f"src/{n}", "command": f"g++ -std=c++20 -o {n}.o -c src/{n}"}
           for n in ("a.cpp", "b.cpp")], open(f"{work}/compile_commands.json", "w"))
PY
expect prefix-clash-passes 0 "0 failed"
if ! grep -qF "1 prefixes (1 runs again without)" <<<"$out"; then echo "FAIL the prefix is used and retried:"; echo "$out"; failures=$((failures + 1)); fi
# A build that compiles the fuzz harnesses with clang itself (QL_TEST_CXX in its cache) leaves their units
# out; without that setting they are checked like the rest.
printf '%s\n' 'int K() { return undeclared_name; }' >"$work/src/fuzz_k.cpp"
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
json.dump([{"directory": work, "file": f"src/{n}", "command": f"g++ -std=c++20 -o CMakeFiles/{t}.dir/{n}.o -c src/{n}"}
           for n, t in (("b.cpp", "ql_base"), ("fuzz_k.cpp", "ql-fuzz"))], open(f"{work}/compile_commands.json", "w"))
PY
expect fuzz-harness-checked 1 "failed: src/fuzz_k.cpp"
echo "QL_TEST_CXX:STRING=/usr/bin/clang++-14" >"$work/CMakeCache.txt"
expect fuzz-harness-left-to-the-build 0 "1 units in 1 runs (0 checked alone again), 0 failed"
[ "$failures" -eq 0 ]
