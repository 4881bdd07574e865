#!/usr/bin/env python3
"""How long the launcher's password stays readable in /proc/<pid>/cmdline after the client starts.

Starts the client many times with a fresh password on its command line, optionally with busy processes
beside it, and reads the process's argument strings as fast as it can until the password is masked.

The start is posix_spawn, which returns once the child has been replaced by the client: the password
stands in /proc/<pid>/cmdline from about then (before it the child still shows this script's arguments).
So a run's window is counted from the spawn's return to the first read that showed the password masked.
That is an upper bound: the reader too waits for a core under load, so the last read that still showed
the password (the lower bound) is printed beside it, and so is the time from the spawn's call (which adds
the cost of making the child, time in which the password is not yet shown). A run whose process ends
before the reader saw it masked counts as unmeasured. The reader is a process of its own; --reader-nice
gives it a higher priority than the client and the load, so that its own waits shrink.

Several clients are measured in turns, run by run, so that each sees the same load: give the one before a
change and the one after side by side. --cpus pins this script, the busy processes and the clients to a
set of cores (children inherit it). Prints each run and, per client, the median and the longest window;
exits 1 when a client's longest window passes --limit-ms.

    scripts/measure-password-window.py build/release/qinglan --runs 30 --load 8 --cpus 2-7 --limit-ms 10
"""
import argparse
import multiprocessing
import os
import secrets
import signal
import sys
import time


def busy():
    while True:
        pass


def parse_cpus(text):
    cpus = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cpus.update(range(int(first), int(last or first) + 1))
    return cpus


def exited(cmdline_path):
    """Whether the process is a zombie. Its argument strings also read empty for a moment during the exec,
    before the kernel has laid out the new ones, so an empty read alone does not end a run."""
    try:
        with open(cmdline_path[: -len("cmdline")] + "stat", "rb") as f:
            stat = f.read()
    except OSError:
        return True
    return stat[stat.rfind(b")") + 2 : stat.rfind(b")") + 3] in (b"Z", b"X")


def watch(path, shown, masked, start, timeout_s):
    """Reads the argument strings until they show the password masked; times are ms from start."""
    last_seen = None
    masked_at = None
    outcome = "gone"
    deadline = start + timeout_s
    while time.perf_counter() < deadline:
        try:
            with open(path, "rb") as f:
                cmdline = f.read()
        except OSError:
            break
        now = time.perf_counter()
        if shown in cmdline:
            last_seen = now
        elif masked in cmdline:
            masked_at = now
            outcome = "masked"
            break
        elif not cmdline and exited(path):
            break
    else:
        outcome = "timeout"
    ms = lambda t: (t - start) * 1000.0 if t is not None else None
    window = ms(masked_at) if masked_at is not None else ms(last_seen)
    return {"outcome": outcome, "window": window, "seen": ms(last_seen)}


def reader(conn, nice, timeout_s):
    """The watching side in a process of its own, so that it can run at another priority than the client."""
    if nice:
        os.setpriority(os.PRIO_PROCESS, 0, nice)
    while True:
        job = conn.recv()
        if job is None:
            return
        pid, secret, start = job
        shown = secret.encode()
        conn.send(watch(f"/proc/{pid}/cmdline", shown, b"*" * len(shown), start, timeout_s))


def one_run(client, env, watcher):
    secret = "pw" + secrets.token_hex(6)
    args = [client, "-r", "probe", "-gwsip", "127.0.0.1", "-gwsport", "1", "-account", "probe", "-password", secret]
    quiet = [(os.POSIX_SPAWN_OPEN, fd, os.devnull, os.O_RDWR, 0) for fd in (0, 1, 2)]
    called = time.perf_counter()
    pid = os.posix_spawn(client, args, env, file_actions=quiet)
    start = time.perf_counter()
    try:
        watcher.send((pid, secret, start))
        result = watcher.recv()
    finally:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        os.waitpid(pid, 0)
    result["spawn"] = (start - called) * 1000.0
    return result


def summary(name, results, load):
    masked = sorted(r["window"] for r in results if r["outcome"] == "masked")
    if not masked:
        print(f"{name}: no run showed its masked password: nothing measured")
        return None
    late = [r["window"] for r in results if r["outcome"] == "timeout" and r["window"] is not None]
    longest = max(masked + late)
    seen = sorted(r["seen"] or 0.0 for r in results if r["outcome"] == "masked")
    with_spawn = sorted(r["window"] + r["spawn"] for r in results if r["outcome"] == "masked")
    mid = len(masked) // 2
    print(f"{name}: {len(masked)} of {len(results)} runs masked; window median {masked[mid]:.2f} ms, longest "
          f"{longest:.2f} ms (last seen: median {seen[mid]:.2f}, longest {seen[-1]:.2f}; from the spawn's call: "
          f"median {with_spawn[mid]:.2f}, longest {with_spawn[-1]:.2f}; load: {load} busy processes)")
    return longest


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("clients", nargs="+", metavar="client", help="the client executable(s), measured in turns")
    parser.add_argument("--runs", type=int, default=30, help="runs of each client")
    parser.add_argument("--load", type=int, default=os.cpu_count(), help="busy processes beside the runs (0: none)")
    parser.add_argument("--cpus", type=parse_cpus, default=None, help="cores for everything, e.g. 2-7 or 2,4-6")
    parser.add_argument("--timeout", type=float, default=5.0, help="seconds a run may take to mask")
    parser.add_argument("--reader-nice", type=int, default=0,
                        help="niceness of the reading process alone (negative needs privileges): the reader then "
                             "waits less for a core, so the window it reports is closer to the real one")
    parser.add_argument("--limit-ms", type=float, default=None, help="fail when a longest window passes this")
    opts = parser.parse_args()

    if opts.cpus is not None:
        os.sched_setaffinity(0, opts.cpus)
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env["QL_EXIT_AT_LOGIN"] = "1"
    clients = [os.path.abspath(c) for c in opts.clients]

    workers = [multiprocessing.Process(target=busy, daemon=True) for _ in range(opts.load)]
    for w in workers:
        w.start()
    results = {c: [] for c in clients}
    watcher, far_end = multiprocessing.Pipe()
    reading = multiprocessing.Process(target=reader, args=(far_end, opts.reader_nice, opts.timeout), daemon=True)
    reading.start()
    try:
        time.sleep(0.5 if workers else 0)
        for i in range(opts.runs):
            for c in clients:
                r = one_run(c, env, watcher)
                results[c].append(r)
                seen = r["seen"] if r["seen"] is not None else 0.0
                window = r["window"] if r["window"] is not None else 0.0
                print(f"run {i + 1:3d} {os.path.relpath(c)}: {r['outcome']:7s} masked by {window:7.2f} ms, "
                      f"last seen at {seen:7.2f} ms, spawn {r['spawn']:6.2f} ms", flush=True)
    finally:
        watcher.send(None)
        reading.join()
        for w in workers:
            os.kill(w.pid, signal.SIGKILL)
            w.join()

    failed = False
    for c in clients:
        longest = summary(os.path.relpath(c), results[c], opts.load)
        if longest is None:
            failed = True
        elif opts.limit_ms is not None and longest > opts.limit_ms:
            print(f"{os.path.relpath(c)}: longest window passes {opts.limit_ms} ms")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
