#!/usr/bin/env bash
# Runs every bench_* program of two release builds alternately on one core and prints the table of pairs:
# each case's "ours" variant against each reference beside it (sdl, memcpy, a hash map, ...), the ratio
# ours/reference before and after, and how both grow where the case takes a size; then the resident
# memory points of bench_memory (headless, and in a real X window under Xvfb) and the game stage's peak of
# bench_startup beside the 64 MB budget.
#
# usage: scripts/measure-bench.sh BEFORE_DIR AFTER_DIR [core]
#   BEFORE_DIR, AFTER_DIR  folders holding the bench_* programs (build/release with -DQL_BENCH=ON);
#                          the same folder twice shows the run's own noise.
#   core                   the one core every program runs on (default 7).
# Knobs (environment):
#   QL_MEASURE_ROUNDS=3      rounds; each round runs every program once per build, the order of the two
#                            builds swapped from round to round so drift of the machine falls on both.
#   QL_MEASURE_MIN_TIME=0.1  google-benchmark's minimum seconds per case and round.
#   QL_MEASURE_ONLY=regex    only the programs whose name matches (e.g. 'sprite|frame').
#   QL_MEASURE_MEMORY=1      0 skips the memory points (they take some four minutes a build).
#   QL_MEASURE_OUT=dir       keeps the raw JSON there (default: a temporary folder, removed at the end).
#   QL_BENCH_GAME_SECONDS    passed through: shortens bench_memory's minute in the game stage.
# Figures are medians over the rounds of google-benchmark's real time per iteration.
set -euo pipefail
[ $# -ge 2 ] || { sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
before=$(cd "$1" && pwd)
after=$(cd "$2" && pwd)
core=${3:-7}
rounds=${QL_MEASURE_ROUNDS:-3}
minTime=${QL_MEASURE_MIN_TIME:-0.1}
only=${QL_MEASURE_ONLY:-.}
memory=${QL_MEASURE_MEMORY:-1}
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ -n "${QL_MEASURE_OUT:-}" ]; then
    out=$QL_MEASURE_OUT
    mkdir -p "$out"
else
    out=$(mktemp -d "${TMPDIR:-/tmp}/ql-bench.XXXXXX")
fi
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${QL_MEASURE_OUT:-}" ] || rm -rf "$out"
}
trap cleanup EXIT

# The programs both builds have. bench_idle measures whole-client CPU over tens of seconds and has no
# pairs; bench_memory and bench_startup's peak run once per build below, as figures.
programs=()
for p in "$before"/bench_*; do
    name=$(basename "$p")
    case $name in bench_idle | bench_memory) continue ;; esac
    [ -x "$p" ] && [ -x "$after/$name" ] || continue
    [[ $name =~ $only ]] || continue
    programs+=("$name")
done
[ ${#programs[@]} -gt 0 ] || [ "$memory" = 1 ] || { echo "no bench_* programs in both folders" >&2; exit 1; }

runOne() { # build-label folder program round [extra args...]
    local label=$1 dir=$2 prog=$3 round=$4
    shift 4
    local file="$out/$label.$prog.$round.json"
    if ! taskset -c "$core" "$dir/$prog" --benchmark_format=json "$@" >"$file" 2>"$out/$label.$prog.$round.err"; then
        echo "  $label $prog failed (round $round): $(tail -1 "$out/$label.$prog.$round.err")" >&2
    fi
    echo "$(cut -d' ' -f1-3 /proc/loadavg)" >"$file.load"
}

echo "before: $before"
echo "after:  $after"
echo "core $core, $rounds rounds, min time ${minTime} s per case, load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
start=$(date +%s)
for ((r = 1; r <= rounds; ++r)); do
    for prog in "${programs[@]}"; do
        filter=(--benchmark_min_time="$minTime")
        # The game stage's 30 s peak is a memory figure, taken once per build with the memory points.
        [ "$prog" = bench_startup ] && filter+=(--benchmark_filter='^startup_to_login')
        if ((r % 2)); then
            runOne before "$before" "$prog" "$r" "${filter[@]}"
            runOne after "$after" "$prog" "$r" "${filter[@]}"
        else
            runOne after "$after" "$prog" "$r" "${filter[@]}"
            runOne before "$before" "$prog" "$r" "${filter[@]}"
        fi
    done
    echo "round $r done after $(($(date +%s) - start)) s, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done

if [ "$memory" = 1 ] && [ -x "$before/bench_memory" ] && [ -x "$after/bench_memory" ]; then
    # A display of our own for the windowed points: the first free number from 91 up.
    disp=91
    while [ -e "/tmp/.X11-unix/X$disp" ] || [ -e "/tmp/.X$disp-lock" ]; do disp=$((disp + 1)); done
    if command -v Xvfb >/dev/null; then
        Xvfb ":$disp" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
        xvfb=$!
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
    fi
    for label in before after; do
        dir=$before
        [ $label = after ] && dir=$after
        QL_BENCH_DISPLAY=":$disp" runOne "$label" "$dir" bench_memory 1
        [ -x "$dir/bench_startup" ] &&
            runOne "$label" "$dir" bench_startup peak --benchmark_filter='^game_stage_peak'
        echo "memory points of $label done after $(($(date +%s) - start)) s" >&2
    done
fi
echo "measured in $(($(date +%s) - start)) s, load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

python3 - "$out" "$rounds" <<'EOF'
import glob, json, math, os, re, statistics, sys

out, rounds = sys.argv[1], int(sys.argv[2])
# times[label][program][case] = [real ns per round]; extra[label][program][case] = counters of the last round
times = {"before": {}, "after": {}}
extra = {"before": {}, "after": {}}
errors = {"before": {}, "after": {}}
loads = {"before": [], "after": []}
unit = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def clean(name):
    # "startup_to_login/ours/iterations:5/real_time" -> "startup_to_login/ours"
    return "/".join(p for p in name.split("/") if not re.match(r"^(iterations|repeats|threads|min_time):|^real_time$", p))

for file in sorted(glob.glob(os.path.join(out, "*.json"))):
    label, prog, rnd = os.path.basename(file)[: -len(".json")].split(".")
    try:
        with open(file) as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    if os.path.exists(file + ".load"):
        loads[label].append(open(file + ".load").read().split()[0])
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration":
            continue
        case = clean(b["name"])
        if b.get("error_occurred"):
            errors[label].setdefault(prog, {})[case] = b.get("error_message", "error")
            continue
        ns = b["real_time"] * unit.get(b.get("time_unit", "ns"), 1.0)
        if rnd == "peak" or prog == "bench_memory":
            extra[label].setdefault(prog, {})[case] = b
        else:
            times[label].setdefault(prog, {}).setdefault(case, []).append(ns)

def med(label, prog, case):
    v = times[label].get(prog, {}).get(case)
    return statistics.median(v) if v else None

def spread(label, prog, case):
    v = times[label].get(prog, {}).get(case)
    if not v or len(v) < 2:
        return 0.0
    m = statistics.median(v)
    return (max(v) - min(v)) / m if m else 0.0

def fmt_t(ns):
    if ns is None:
        return "-"
    for u, s in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= s:
            return f"{ns / s:.3g} {u}"
    return f"{ns:.3g} ns"

def split(case):
    parts = case.split("/")
    return parts[0], (parts[1] if len(parts) > 1 else ""), "/".join(parts[2:])

def size_of(args):
    try:
        return int(args.split("/")[0])
    except ValueError:
        return None

# group: (program, case, args) -> {variant: True}
groups = {}
for label in times:
    for prog, cases in times[label].items():
        for case in cases:
            c, variant, args = split(case)
            groups.setdefault((prog, c, args), set()).add(variant)

def growth(prog, c, variant, args_list, label):
    # slope of log(time) over log(size) between the smallest and the largest size, and the factor.
    pts = [(size_of(a), med(label, prog, "/".join(x for x in (c, variant, a) if x))) for a in args_list]
    pts = [(n, t) for n, t in pts if n and t]
    if len(pts) < 2:
        return ""
    (n0, t0), (n1, t1) = pts[0], pts[-1]
    slope = math.log(t1 / t0) / math.log(n1 / n0) if n1 != n0 else 0
    return f"×{t1 / t0:.3g} (n^{slope:.2f})"

# References that are floors (the least any code must do: a copy, a read, one pass over the records)
# rather than another competent way of doing the same work; ours is expected above them.
# sdl_replay is the battle frame's recorded blits replayed through SDL: the pixel work alone, with every
# decision of the frame (what stands where, in which order, with which bars) made once, for free.
floors = {"memcpy", "memcpy_runs", "floor", "bin_true", "parse", "touch", "lines", "cut_once", "read", "sdl_replay"}
# Variants that measure one part of ours alone rather than a way of doing the same work.
parts = {"texts", "scored", "worker"}

rows, alone = [], []
sized = {}
for (prog, c, args) in groups:
    if size_of(args) is not None:
        sized.setdefault((prog, c), []).append(args)
for (prog, c, args), variants in sorted(groups.items(), key=lambda g: (g[0][0], g[0][1], size_of(g[0][2]) or 0, g[0][2])):
    name = lambda v: "/".join(x for x in (c, v, args) if x)
    ours = sorted(v for v in variants if v.startswith("ours"))
    refs = sorted(v for v in variants if not v.startswith("ours") and v not in parts)
    for v in sorted(variants & parts):
        alone.append((prog, name(v), med("before", prog, name(v)), med("after", prog, name(v))))
    variants = variants - parts
    if not ours or not refs:
        for v in sorted(variants):
            alone.append((prog, name(v), med("before", prog, name(v)), med("after", prog, name(v))))
        continue
    arglist = sorted(sized.get((prog, c), []), key=size_of)
    for o in ours:
        for ref in refs:
            rb = [med("before", prog, name(o)), med("before", prog, name(ref))]
            ra = [med("after", prog, name(o)), med("after", prog, name(ref))]
            ratio_b = rb[0] / rb[1] if None not in rb else None
            ratio_a = ra[0] / ra[1] if None not in ra else None
            grow = ""
            if args and args == arglist[-1] and len(arglist) >= 2:
                lo, hi = size_of(arglist[0]), size_of(arglist[-1])
                grow = (f"n {lo}→{hi}: ours {growth(prog, c, o, arglist, 'after')}, "
                        f"{ref} {growth(prog, c, ref, arglist, 'after')}")
            noise = max(spread("before", prog, name(o)), spread("after", prog, name(o)))
            rows.append((prog, "/".join(x for x in (c, o, args) if x), ref, rb, ratio_b, ra, ratio_a, noise, grow))

def r(x):
    return "-" if x is None else f"{x:.2f}"

print("## Pairs (median real time per iteration; ratio = ours / reference)")
print()
print("| program | case | reference | kind | ours before | ref before | ratio before | ours after | ref after | ratio after | spread | growth (after) |")
print("|---|---|---|---|---|---|---|---|---|---|---|---|")
for prog, case, ref, rb, ratio_b, ra, ratio_a, noise, grow in rows:
    kind = "floor" if ref in floors else "ref"
    flag = " **>1**" if kind == "ref" and ratio_a is not None and ratio_a > 1.0 else ""
    print(f"| {prog} | {case} | {ref} | {kind} | {fmt_t(rb[0])} | {fmt_t(rb[1])} | {r(ratio_b)} | {fmt_t(ra[0])} | {fmt_t(ra[1])} | "
          f"{r(ratio_a)}{flag} | {noise * 100:.0f} % | {grow} |")
print()
print("kind: ref = another competent way of doing the same work (**>1** marks ours slower after);")
print("floor = the least any code must do (a copy, one read, one pass), which ours is expected to exceed.")
print("spread: (max - min) / median of ours over the rounds, the larger of the two builds.")
print()
if alone:
    print("## Cases without a reference beside them")
    print()
    print("| program | case | before | after | after / before |")
    print("|---|---|---|---|---|")
    for prog, case, b, a in alone:
        q = a / b if a and b else None
        print(f"| {prog} | {case} | {fmt_t(b)} | {fmt_t(a)} | {r(q)} |")
    print()

budget = 64 * 1024
print("## Resident memory (budget 64 MB = 65536 KiB)")
print()
print("| point | before rss KiB | before hwm KiB | after rss KiB | after hwm KiB | after / budget |")
print("|---|---|---|---|---|---|")
points = sorted(set(extra["before"].get("bench_memory", {})) | set(extra["after"].get("bench_memory", {})) |
                set(extra["before"].get("bench_startup", {})) | set(extra["after"].get("bench_startup", {})))
def counter(label, point, key):
    for prog in ("bench_memory", "bench_startup"):
        b = extra[label].get(prog, {}).get(point)
        if b is not None:
            for k in (key, "peak_" + key):
                if k in b:
                    return b[k]
            return None
    return None
for point in points:
    vals = [counter(l, point, k) for l in ("before", "after") for k in ("rss_KiB", "hwm_KiB")]
    share = vals[2] / budget if vals[2] else None
    f = lambda v: "-" if v is None else f"{v:.0f}"
    print(f"| {point} | {f(vals[0])} | {f(vals[1])} | {f(vals[2])} | {f(vals[3])} | {r(share)} |")
for label in ("before", "after"):
    for prog, cases in errors[label].items():
        for case, msg in cases.items():
            print(f"- {label} {prog} {case}: {msg}")
print()
print(f"load (1 min) at each program's end, before: {' '.join(loads['before'][:12])}{' …' if len(loads['before']) > 12 else ''}")
print(f"load (1 min) at each program's end, after: {' '.join(loads['after'][:12])}{' …' if len(loads['after']) > 12 else ''}")
EOF
