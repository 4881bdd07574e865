#!/usr/bin/env python3
"""Compiles every translation unit of a build with clang 14, as the fuzz build does, and fails on any error
or compiler crash: the GCC build alone lets code in that clang 14 rejects or crashes on.

usage: clang-check.py BUILD_DIR [--compiler clang++-14] [--jobs N] [--mode syntax|ir|object] [--sample K]
                      [--only TEXT]

It reads BUILD_DIR/compile_commands.json (the GCC build's, unity sources included) and runs each command
with clang in place of GCC. The default mode, syntax, parses and checks each unit (constant evaluation
included, where clang 14's crashes on this code lay); ir also lowers it to LLVM IR without optimising it
(clang's own code generation, about 1.5 times the cost); object is a full -O1 compile with the fuzz build's
sanitizers. Warnings are left to the real builds.
"""
import argparse
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import time

# GCC options clang does not take, and the ones that name outputs the check does not write.
DROP = {"-fpch-preprocess", "-Winvalid-pch", "-Wno-subobject-linkage", "-c", "-MD", "-MMD"}
DROP_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
MODES = {
    "syntax": ["-fsyntax-only"],
    "ir": ["-O0", "-S", "-emit-llvm", "-o", "/dev/null", "-Xclang", "-disable-llvm-passes"],
    "object": ["-O1", "-c", "-o", "/dev/null", "-fsanitize=fuzzer-no-link"],
}


def clang_command(entry, compiler, mode):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = [compiler]
    i = 1
    while i < len(args):
        a = args[i]
        if a in DROP_WITH_VALUE:
            i += 2
            continue
        if a == "-include":
            # Through cc1, so that the driver does not take the GCC precompiled header beside it for its own.
            out += ["-Xclang", "-include", "-Xclang", args[i + 1]]
            i += 2
            continue
        if a in DROP or a.startswith("-g") or (a.startswith("-O") and mode != "object"):
            i += 1
            continue
        out.append(a)
        i += 1
    return out + ["-w"] + MODES[mode]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build_dir")
    p.add_argument("--compiler", default="clang++-14")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    p.add_argument("--mode", choices=sorted(MODES), default="syntax")
    p.add_argument("--sample", type=int, default=0, help="check only every K-th unit (for measuring)")
    p.add_argument("--only", default="", help="check only the units whose path has this text")
    p.add_argument("--all", action="store_true",
                   help="also the test programs and benchmarks, which the fuzz build never compiles")
    opts = p.parse_args()

    with open(os.path.join(opts.build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    seen, units = set(), []
    for e in entries:
        if e["file"] not in seen:
            seen.add(e["file"])
            units.append(e)
    if not opts.all:
        # The fuzz build compiles the game code, the tools, the test support and the fuzz targets; the
        # test programs and benchmarks are GCC's alone, and checking them would double the cost.
        skip = ("CMakeFiles/test_", "CMakeFiles/bench_", "CMakeFiles/ql_test_pch")
        units = [e for e in units if not any(t in e.get("output", e["file"]) for t in skip)]
    # The reachability client's objects (QL_REACH) are the game code's sources once more, at -O0 and
    # without the sanitizers: the check has parsed each of them in the game code's own units already.
    units = [e for e in units if "CMakeFiles/ql_reach_" not in e.get("output", e["file"])]
    if opts.only:
        units = [e for e in units if opts.only in e["file"]]
    if opts.sample > 1:
        units = units[:: opts.sample]
    if not units:
        print("clang check: no translation units in", opts.build_dir)
        return 1

    def run(entry):
        r = subprocess.run(clang_command(entry, opts.compiler, opts.mode), cwd=entry["directory"],
                           stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace")
        return entry["file"], r.returncode, r.stdout + r.stderr

    start = time.monotonic()
    failed = []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
            for file, code, text in pool.map(run, units):
                if code != 0:
                    failed.append(file)
                    lines = text.splitlines()
                    print(f"--- {opts.compiler} fails on {file} (exit {code}):")
                    print("\n".join(lines[:40] + (["..."] if len(lines) > 40 else [])))
    except FileNotFoundError:
        print(f"clang check: {opts.compiler} is not installed (scripts/install-deps.sh installs it)")
        return 1
    cpu = os.times()
    print(f"clang check ({opts.mode}): {len(units)} units, {len(failed)} failed, "
          f"{time.monotonic() - start:.0f} s, {cpu.children_user + cpu.children_system:.0f} CPU s")
    for file in failed:
        print("  failed:", file)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
