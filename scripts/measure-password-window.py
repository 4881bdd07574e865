#!/usr/bin/env python3
"""How long the launcher's password stays readable in /proc/<pid>/cmdline after the client starts.

Starts the client many times with a fresh password on its command line, optionally with every core kept
busy, and reads the process's argument strings as fast as it can until the password is masked. A run's
window is counted from just before the start (so the start itself counts against the client) to the first
read that showed the password masked: an upper bound, since the reader too waits for a core under load
(the last read that still showed the password is printed beside it). Prints each run and the longest
window; exits 1 when the longest passes --limit-ms.

    scripts/measure-password-window.py build/ci/qinglan --runs 30 --load 8 --limit-ms 10
"""
import argparse
import multiprocessing
import os
import secrets
import signal
import subprocess
import sys
import time


def busy():
    while True:
        pass


def one_run(client, extra_env, timeout_s):
    secret = "pw" + secrets.token_hex(6)
    shown = secret.encode()
    masked = b"*" * len(shown)
    args = [client, "-r", "probe", "-gwsip", "127.0.0.1", "-gwsport", "1", "-account", "probe", "-password", secret]
    start = time.perf_counter()
    proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=extra_env)
    path = f"/proc/{proc.pid}/cmdline"
    last_seen = None
    masked_at = None
    outcome = "gone"
    deadline = start + timeout_s
    try:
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
            elif not cmdline:
                break  # a zombie shows nothing
        else:
            outcome = "timeout"
    finally:
        proc.kill()
        proc.wait()
    seen_ms = (last_seen - start) * 1000.0 if last_seen is not None else 0.0
    window_ms = (masked_at - start) * 1000.0 if masked_at is not None else seen_ms
    return outcome, window_ms, seen_ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("client", help="the client executable")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--load", type=int, default=os.cpu_count(), help="busy processes beside the runs (0: none)")
    parser.add_argument("--timeout", type=float, default=5.0, help="seconds a run may take to mask")
    parser.add_argument("--limit-ms", type=float, default=None, help="fail when the longest window passes this")
    opts = parser.parse_args()

    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "dummy")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env["QL_EXIT_AT_LOGIN"] = "1"

    workers = [multiprocessing.Process(target=busy, daemon=True) for _ in range(opts.load)]
    for w in workers:
        w.start()
    try:
        time.sleep(0.5 if workers else 0)
        results = []
        for i in range(opts.runs):
            outcome, window, seen = one_run(os.path.abspath(opts.client), env, opts.timeout)
            results.append((outcome, window))
            print(f"run {i + 1:3d}: {outcome:7s} masked by {window:7.2f} ms, last seen at {seen:7.2f} ms", flush=True)
    finally:
        for w in workers:
            os.kill(w.pid, signal.SIGKILL)
            w.join()

    masked = [w for o, w in results if o == "masked"]
    if not masked:
        print("no run showed its masked password: nothing measured")
        return 1
    longest = max(w for _, w in results)
    ordered = sorted(masked)
    print(f"{len(masked)} of {len(results)} runs masked; window median {ordered[len(ordered) // 2]:.2f} ms, "
          f"longest {longest:.2f} ms (load: {opts.load} busy processes)")
    if opts.limit_ms is not None and longest > opts.limit_ms:
        print(f"longest window passes {opts.limit_ms} ms")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
