#!/usr/bin/env bash
# Times what CI pays: a cold `ci` configure, build and ctest in a fresh clone of HEAD, without ccache,
# on a fixed pair of cores, and prints seconds per 1,000 non-blank lines of src, tests and tools.
# usage: scripts/measure-ci.sh [revision]   (QL_MEASURE_CPUS=0,1 picks the cores, QL_MEASURE_KEEP=1 keeps the clone)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rev=${1:-HEAD}
cpus=${QL_MEASURE_CPUS:-0,1}
jobs=$(( $(tr ',' '\n' <<<"$cpus" | wc -l) ))
work=$(mktemp -d "${TMPDIR:-/tmp}/ql-measure.XXXXXX")
[ "${QL_MEASURE_KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks "$root" "$work/src"
git -C "$work/src" checkout -q "$rev"
cd "$work/src"
load=$(cut -d' ' -f1 /proc/loadavg)
lines=$(git ls-files src tests tools | xargs grep -cv '^\s*$' | awk -F: '{s += $2} END {print s}')
export CCACHE_DISABLE=1
# Wall and CPU seconds of one step; CPU seconds are the figure to trust on a machine shared with others.
# A failing test still gets its times reported (the run's status says it failed); a failing build does not.
failed=0
step() {
  local name=$1; shift
  /usr/bin/time -f "%e %U %S" -o "$work/$name.time" taskset -c "$cpus" "$@" >"$work/$name.log" 2>&1 && return
  tail -50 "$work/$name.log"
  [ "$name" = ctest ] && [ -s "$work/$name.time" ] || exit 1
  failed=1
}
step configure cmake --preset ci
step build cmake --build --preset ci -j "$jobs"
step ctest ctest --test-dir build/ci -j "$jobs" --timeout 900
grep -E "tests passed" "$work/ctest.log"
echo "revision $(git rev-parse --short HEAD), cores $cpus (-j $jobs), ccache off, load before start: $load"
total_wall=0 total_cpu=0
for name in configure build ctest; do
  read -r wall user sys < <(tail -1 "$work/$name.time")  # after "Command exited with ..." if it failed
  printf "%-9s %7.1f s wall %7.1f s CPU\n" "$name" "$wall" "$(echo "$user + $sys" | bc)"
  total_wall=$(echo "$total_wall + $wall" | bc); total_cpu=$(echo "$total_cpu + $user + $sys" | bc)
done
printf "%-9s %7.1f s wall %7.1f s CPU\n" total "$total_wall" "$total_cpu"
# The build's share: ninja's own log gives each step's wall seconds (at -j $jobs); compiles end in .o.
awk -F'\t' 'NR > 1 { s = ($2 - $1) / 1000; if ($4 ~ /\.o$/) { c += s; n++ } else if ($4 ~ /\.gch$/) { p += s } else { l += s; m++ } }
  END { printf "build steps: %d compiles %.0f s, %d links and archives %.0f s, precompiled headers %.0f s (wall, summed over jobs)\n", n, c, m, l, p }' \
  build/ci/.ninja_log
# Each CTest entry, slowest first.
grep -E 'Test +#[0-9]+: ' "$work/ctest.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn |
  awk '{ printf "  test %-40s %7.1f s\n", $2, $1 }'
echo "non-blank lines of src, tests, tools: $lines"
printf "seconds per 1,000 lines: %.1f wall, %.1f CPU / %d cores\n" "$(echo "$total_wall * 1000 / $lines" | bc -l)" \
  "$(echo "$total_cpu * 1000 / $lines / $jobs" | bc -l)" "$jobs"
[ "$failed" -eq 0 ]
