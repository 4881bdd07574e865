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

Most of a unit's cost is parsing the headers it shares with the other units of its target, so unity
batches with the same options are checked several to one clang run (--together), each batch included as
a whole in turn. Where such a run fails, its two halves are checked again the same way, down to a batch on its
own where need be, and only those verdicts count: two batches may declare the same file-local name, which
fails them together and neither alone, and halving parts them in a few smaller runs. Units are put together only where the names they declare at file scope differ (as unity-clashes.py
reads them), so such a failure is rare and a file the build compiles on its own can join a run too.

In the syntax mode every run starts from a clang precompiled header of the standard library headers the
units read (a third of a unit's parse), built once per set of options. A run that fails with it is run
again without it, and only that verdict counts, so the prefix cannot make a unit fail.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

# GCC options clang does not take, and the ones that name outputs the check does not write.
DROP = {"-fpch-preprocess", "-Winvalid-pch", "-Wno-subobject-linkage", "-c", "-MD", "-MMD"}
# GCC's own tuning (--param=<name>=<value>), which clang does not take.
DROP_PREFIXES = ("--param=ggc-",)
DROP_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
MODES = {
    "syntax": ["-fsyntax-only"],
    "ir": ["-O0", "-S", "-emit-llvm", "-o", "/dev/null", "-Xclang", "-disable-llvm-passes"],
    "object": ["-O1", "-c", "-o", "/dev/null", "-fsanitize=fuzzer-no-link"],
}


# The standard headers nearly every unit reads, through the game code's own headers or its own includes.
PREFIX_HEADERS = (
    "algorithm", "array", "atomic", "bit", "cctype", "cerrno", "chrono", "climits", "clocale", "cmath", "codecvt",
    "compare", "concepts", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cwchar", "cwctype",
    "deque", "exception", "filesystem", "fstream", "functional", "initializer_list", "iomanip", "ios", "iosfwd",
    "istream", "iterator", "limits", "list", "locale", "map", "memory", "mutex", "new", "numbers", "numeric",
    "optional", "ostream", "queue", "random", "ratio", "set", "span", "sstream", "stdexcept", "streambuf",
    "string", "string_view", "system_error", "tuple", "type_traits", "typeinfo", "unordered_map",
    "unordered_set", "utility", "variant", "vector",
)


def prefix_key(options):
    """The options a precompiled prefix of standard headers depends on: all but the include folders."""
    return tuple(a for a in options if not a.startswith("-I"))


def standard_only(header):
    """Whether a forced include (the build's precompiled header of the game code) reads nothing but standard
    headers of the prefix: then the prefix gives clang the same declarations, and the unit can share it."""
    try:
        text = open(header, errors="replace").read()
    except OSError:
        return False
    included = re.findall(r"^\s*#\s*include\s*(\S+)", text, re.M)
    return bool(included) and all(h.startswith("<") and h[1:-1] in PREFIX_HEADERS for h in included)


def clang_command(entry, compiler, mode):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out = [compiler]
    i = 1
    while i < len(args):
        a = args[i]
        if a in DROP_WITH_VALUE:
            i += 2
            continue
        if a == "-include" and standard_only(os.path.join(entry["directory"], args[i + 1])):
            i += 2
            continue
        if a == "-include":
            # Through cc1, so that the driver does not take the GCC precompiled header beside it for its own.
            out += ["-Xclang", "-include", "-Xclang", args[i + 1]]
            i += 2
            continue
        if a in DROP or a.startswith(DROP_PREFIXES) or a.startswith("-g") or (a.startswith("-O") and mode != "object"):
            i += 1
            continue
        out.append(a)
        i += 1
    return out + ["-w"] + MODES[mode]


def test_compiler(build_dir):
    """The compiler the build gives the test programs' and fuzz harnesses' bodies (QL_TEST_CXX in its
    CMakeCache.txt), or "" where they compile with the build's own compiler: compile_commands.json names
    the build's compiler for them either way."""
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt"), errors="replace") as f:
            for line in f:
                if line.startswith("QL_TEST_CXX:"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return ""


def object_of(entry):
    """The object the build writes for the unit (CMake's compile_commands.json names it with -o only)."""
    if "output" in entry:
        return entry["output"]
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    for a, b in zip(args, args[1:]):
        if a == "-o":
            return b
    return entry["file"]


def unit_options(command, entry):
    """The command without its source file: units with equal options can be checked in one run."""
    path = os.path.join(entry["directory"], entry["file"])
    return tuple(a for a in command if os.path.join(entry["directory"], a) != path)


def _clash_reader():
    """unity-clashes.py's reader of the names a source declares at file scope (loaded by path: its file
    name is not a module name)."""
    import importlib.util
    found = importlib.util.spec_from_file_location(
        "unity_clashes", os.path.join(os.path.dirname(os.path.abspath(__file__)), "unity-clashes.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def unit_names(path, reader, header_names):
    """The file-scope names a unit brings into a run, or None when it must run alone: a `using namespace`
    reaches every unit after it, and a file-local name that a header declares too clashes with any unit
    that reads the header. A batch CMakeLists.txt writes reads some files in a namespace of their own;
    their names stay there."""
    try:
        text = open(path, errors="replace").read()
    except OSError:
        return None
    renamed = set()
    if os.path.basename(os.path.dirname(path)) == "Unity" or re.search(r"_batches/[^/]+_batch_[0-9]+\.cpp$", path):
        wrapped = set(re.findall(r'^namespace ql_batch_\w+ \{\n#include "([^"]+)"', text, re.M))
        files = [f for f in re.findall(r'^#include "([^"]+\.(?:cpp|cc|cxx))"', text, re.M) if f not in wrapped]
        renamed = confined_macros(text)
        if renamed is None:
            return None
        files.append(path)  # and what the batch file itself declares
    else:
        files = [path]
    names = set()
    for f in files:
        if not os.path.isfile(f):
            return None
        declared, local, uses = reader.declared(f)
        if uses or (local - renamed) & header_names:
            return None
        names |= declared - renamed
    return names


def confined_macros(text):
    """The macros a batch file defines around its files, when each is undefined again before the next
    definition and by the batch's end (the prologue and epilogue CMakeLists.txt writes: `registered`
    becomes registered_<file> around each data kit file): the names they rename are the file's own and
    clash with no other unit, and nothing of them reaches the next unit of a run. None when a macro is
    left defined, or redefined while defined, which could change what a later unit means."""
    defined, renamed = set(), set()
    for kind, name in re.findall(r"^\s*#\s*(define|undef)\s+([A-Za-z_]\w*)", text, re.M):
        if kind == "define":
            if name in defined:
                return None
            defined.add(name)
            renamed.add(name)
        else:
            defined.discard(name)
    return None if defined else renamed


def runs_of(units, commands, together):
    """The units in runs of up to `together` with the same options and folder (they share most headers,
    whose parse is most of a unit's cost). Units go together only where their file-scope names differ, as
    read by unity-clashes.py, so that a run seldom fails on two files' local names and needs its units
    checked alone again; a unit the reader cannot vouch for runs alone."""
    reader = _clash_reader()
    src = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src")
    header_names = reader.global_header_functions(src)
    groups = {}
    for entry, command in zip(units, commands):
        groups.setdefault((unit_options(command, entry), entry["directory"]), []).append(entry)
    runs = []
    for (options, directory), entries in groups.items():
        open_runs = []  # (entries, names taken)
        for e in sorted(entries, key=lambda e: e["file"]):
            names = unit_names(os.path.join(e["directory"], e["file"]), reader, header_names) if together > 1 else None
            if names is None:
                runs.append((options, directory, [e]))
                continue
            for members, taken in open_runs:
                if len(members) < together and not (taken & names):
                    members.append(e)
                    taken |= names
                    break
            else:
                open_runs.append(([e], set(names)))
        runs += [(options, directory, members) for members, _ in open_runs]
    return runs


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build_dir")
    p.add_argument("--compiler", default="clang++-14")
    p.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    p.add_argument("--mode", choices=sorted(MODES), default="syntax")
    p.add_argument("--sample", type=int, default=0, help="check only every K-th unit (for measuring)")
    p.add_argument("--only", default="", help="check only the units whose path has this text")
    p.add_argument("--all", action="store_true",
                   help="also the test programs and benchmarks, which the fuzz build never compiles")
    p.add_argument("--together", type=int, default=12, help="units checked in one clang run (1: each alone)")
    opts = p.parse_args()

    with open(os.path.join(opts.build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    seen, units = set(), []
    for e in entries:
        if e["file"] not in seen:
            seen.add(e["file"])
            units.append(e)
    if not opts.all:
        # The fuzz build compiles the game code, the tools, the test support and the fuzz targets; it never
        # compiles the test programs and benchmarks, and checking them would double the cost.
        # A unit is told by its object: the batches CMakeLists.txt writes itself lie outside CMakeFiles/
        # (<build>/test_hud_batches/...), and their objects inside their target's folder.
        skip = ("CMakeFiles/test_", "CMakeFiles/bench_", "CMakeFiles/ql_test_pch")
        # Where the build compiles the fuzz harnesses with clang itself (QL_TEST_CXX), they need no check.
        if test_compiler(opts.build_dir):
            skip += ("CMakeFiles/ql-fuzz",)
        units = [e for e in units if not any(t in object_of(e) for t in skip)]
    if opts.only:
        units = [e for e in units if opts.only in e["file"]]
    if opts.sample > 1:
        units = units[:: opts.sample]
    if not units:
        print("clang check: no translation units in", opts.build_dir)
        return 1

    commands = [clang_command(e, opts.compiler, opts.mode) for e in units]
    work = tempfile.TemporaryDirectory(prefix="clang-check-")
    alone_again = 0
    halved = 0
    unprefixed_again = 0
    prefixes = {}

    def check(command, directory):
        return subprocess.run(command, cwd=directory, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              errors="replace")

    def build_prefix(item):
        index, key = item
        header = os.path.join(work.name, "prefix.h")
        pch = os.path.join(work.name, f"prefix_{index}.pch")
        command = [a for a in key if a != "-fsyntax-only"] + ["-x", "c++-header", header, "-o", pch]
        return key, (pch if check(command, work.name).returncode == 0 else None)

    def prefixed(options, file, directory):
        """The unit's run from the prefix when it has one, else (or when that fails) without it."""
        nonlocal unprefixed_again
        pch = prefixes.get(prefix_key(options))
        if pch:
            r = check(list(options) + ["-Xclang", "-include-pch", "-Xclang", pch, file], directory)
            if r.returncode == 0:
                return r
            unprefixed_again += 1
        return check(list(options) + [file], directory)

    def run(item):
        index, (options, directory, entries) = item
        return settle(f"{index}", options, directory, entries)

    def settle(name, options, directory, entries):
        """The verdicts of units checked together, or, where that run fails, of its two halves, each
        settled the same way: a run that fails on two units' local names costs a few smaller runs
        instead of one per unit, and every unit that clang rejects still ends in a run of its own."""
        nonlocal alone_again, halved
        if len(entries) > 1:
            together = os.path.join(work.name, f"together_{name}.cpp")
            with open(together, "w") as f:
                f.write("".join(f'#include "{os.path.join(directory, e["file"])}"\n' for e in entries))
            # A unit alone has its own retry without the prefix; a run together only the halving.
            pch = prefixes.get(prefix_key(options))
            if check(list(options) + (["-Xclang", "-include-pch", "-Xclang", pch] if pch else []) + [together],
                     directory).returncode == 0:
                return []
            halved += 1
            half = len(entries) // 2
            if half == 1 or len(entries) - half == 1:
                alone_again += (half == 1) + (len(entries) - half == 1)
            return (settle(f"{name}a", options, directory, entries[:half])
                    + settle(f"{name}b", options, directory, entries[half:]))
        verdicts = []
        for e in entries:
            r = prefixed(options, e["file"], directory)
            if r.returncode != 0:
                verdicts.append((e["file"], r.returncode, r.stdout + r.stderr))
        return verdicts

    start = time.monotonic()
    failed = []
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
            runs = runs_of(units, commands, max(1, opts.together))
            # A prefix is worth its build where several runs share the options; -include units bring their own.
            if opts.mode == "syntax":
                with open(os.path.join(work.name, "prefix.h"), "w") as f:
                    f.write("".join(f"#include <{h}>\n" for h in PREFIX_HEADERS))
                counts = {}
                for options, _, _ in runs:
                    if "-include" not in options:
                        counts[prefix_key(options)] = counts.get(prefix_key(options), 0) + 1
                shared = [k for k, n in counts.items() if n > 1]
                prefixes.update(pool.map(build_prefix, enumerate(shared)))
            for verdicts in pool.map(run, enumerate(runs)):
                for file, code, text in verdicts:
                    failed.append(file)
                    lines = text.splitlines()
                    print(f"--- {opts.compiler} fails on {file} (exit {code}):")
                    print("\n".join(lines[:40] + (["..."] if len(lines) > 40 else [])))
    except FileNotFoundError:
        print(f"clang check: {opts.compiler} is not installed (scripts/install-deps.sh installs it)")
        return 1
    finally:
        work.cleanup()
    cpu = os.times()
    print(f"clang check ({opts.mode}): {len(units)} units in {len(runs)} runs ({alone_again} checked alone "
          f"again), {len(failed)} failed, "
          f"{time.monotonic() - start:.0f} s, {cpu.children_user + cpu.children_system:.0f} CPU s; "
          f"{sum(1 for p in prefixes.values() if p)} prefixes ({unprefixed_again} runs again without); "
          f"{halved} runs halved")
    for file in failed:
        print("  failed:", file)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
