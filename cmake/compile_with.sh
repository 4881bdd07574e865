#!/usr/bin/env bash
# A compiler launcher that compiles a unit with another compiler than the build's: the test programs',
# benchmarks' and fuzz harnesses' bodies (QL_TEST_CXX, CMakeLists.txt).
#   compile_with.sh <compiler to use> <the build's compiler> <command...>
# The command is what CMake would run (ccache and its environment in front, when it is in use); the
# build's compiler in it becomes the other one, and the options of GCC's own that clang does not take
# are dropped or written clang's way.
set -euo pipefail
use=$1 build=$2
shift 2
# Building a precompiled header: the driver would take last build's header (beside the one it includes)
# for the header to start from, so the include goes to the compiler proper.
header=0
[[ " $* " == *" -x c++-header "* ]] && header=1
args=() swapped=0 include=0
for a in "$@"; do
  if [ "$include" = 1 ]; then
    args+=(-Xclang "$a") include=0
    continue
  fi
  if [ "$swapped" = 0 ]; then
    if [ "$a" = "$build" ]; then
      a=$use swapped=1
    fi
    args+=("$a")
    continue
  fi
  case $a in
    # GCC's memory tuning, its preprocessed precompiled headers under ccache, its unity-build warning.
    --param=ggc-*|-fpch-preprocess|-Wno-subobject-linkage) ;;
    --param=asan-instrumentation-with-call-threshold=*) args+=(-mllvm "-asan-instrumentation-with-call-threshold=${a##*=}") ;;
    # Line tables in DWARF 4: the sanitizer runtime the build's compiler links reads clang's line-only
    # DWARF 5 tables as none, and a report in a test body would lose its file and line.
    -g1) args+=(-g1 -gdwarf-4) ;;
    -include) if [ "$header" = 1 ]; then args+=(-Xclang -include) include=1; else args+=("$a"); fi ;;
    *) args+=("$a") ;;
  esac
done
[ "$swapped" = 1 ] || { echo "compile_with.sh: $build is not in the command" >&2; exit 2; }
exec "${args[@]}"
