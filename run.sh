#!/usr/bin/env bash
# Installs what is missing, builds the release preset, makes the data folder once,
# starts the practice server on 127.0.0.1 and the client against it.
#   ./run.sh            the practice server and a first player
#   ./run.sh --second   one more player against the practice server a first ./run.sh is running
# QL_PORT, QL_ACCOUNT, QL_PASSWORD and QL_DATA change the port, the login and the data folder.
set -euo pipefail
cd "$(dirname "$0")"
say() { printf 'run.sh: %s\n' "$*"; }
# Ninja's "[12/345] Building ..." lines as one step counter: rewritten in place on a terminal, every
# hundredth step and the last one otherwise. Step 0 is ninja's own check of the source folders.
progress() {
  local line n=0 total=0 shown=0
  while IFS= read -r line; do
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
    [ "${BASH_REMATCH[1]}" -eq 0 ] && continue
    n=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    if [ -t 1 ]; then
      printf '\r  step %d of %d' "$n" "$total"
    elif [ $((n % 100)) -eq 0 ]; then
      printf '  step %d of %d\n' "$n" "$total"
      shown=$n
    fi
  done
  if [ "$n" -eq 0 ]; then
    printf '  nothing to rebuild\n'
  elif [ -t 1 ]; then
    printf '\n'
  elif [ "$n" -ne "$shown" ]; then
    printf '  step %d of %d\n' "$n" "$total"
  fi
  return 0
}

second=0
if [ "${1:-}" = "--second" ]; then
  second=1
  shift
fi
# QL_PRESET picks another build preset (the test that runs this script uses the sanitizer build CI has made).
preset=${QL_PRESET:-release}
bin="$PWD/build/$preset"
data=${QL_DATA:-build/data}
port=${QL_PORT:-6666}

if [ "$second" = 0 ]; then
  say "checking the Debian packages the build needs"
  bash scripts/install-deps.sh
  mkdir -p build
  if [ ! -f "$bin/build.ninja" ]; then
    say "first run: configuring, then building the client, the practice server and the data kit"
    say "(some 1,400 source files: about half an hour on two cores without a compiler cache; later runs rebuild only what changed)"
  fi
  # Once configured, the build step itself configures again whenever a CMake file changed.
  if [ ! -f "$bin/build.ninja" ]; then
    say "configuring the build (its lines go to build/configure.log)"
    cmake --preset "$preset" >"$PWD/build/configure.log" 2>&1 || { cat "$PWD/build/configure.log"; exit 1; }
  fi
  # The compiler's lines go to the log; the terminal shows only how far the build is.
  build_log="$PWD/build/build.log"
  say "building the client (its lines go to build/build.log)"
  if ! cmake --build --preset "$preset" -j "$(nproc)" --target qinglan ql-devserver ql-datakit 2>&1 |
      tee "$build_log" | progress; then
    say "the build failed; the first errors (the whole log: build/build.log):"
    grep -m 20 -A 3 -E 'error|FAILED' "$build_log" || tail -n 30 "$build_log"
    exit 1
  fi
  # The data kit's output changes with the client: a data folder older than the kit is made again.
  if [ ! -f "$data/.made" ] || [ "$bin/ql-datakit" -nt "$data/.made" ]; then
    say "making the data folder $data (its lines go to $bin/datakit.log)"
    rm -rf "$data/vizud" "$data/share"
    "$bin/ql-datakit" "$data" >"$bin/datakit.log" 2>&1 || { tail -n 20 "$bin/datakit.log"; exit 1; }
    touch "$data/.made"
  fi
  # The program folder is the folder of the executable, as in an installation.
  cp "$bin/qinglan" "$bin/qinglan-client" "$data/vizud/"
elif [ ! -x "$data/vizud/qinglan" ]; then
  say "no client in $data/vizud yet: start ./run.sh first, then ./run.sh --second from another terminal"
  exit 1
fi

# The launcher passes the start token the client's settings name.
token=$(sed -n 's/^[[:space:]]*Token[[:space:]]*=[[:space:]]*\([^[:space:];]*\).*/\1/p' "$data/vizud/setting/Setting.ini" | head -n 1)
if [ "$second" = 0 ]; then
  say "starting the practice server on 127.0.0.1:$port (its log: $bin/devserver.log)"
  "$bin/ql-devserver" --port "$port" --root "$data/vizud" >"$bin/devserver.log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
  sleep 0.5
  if ! kill -0 "$server_pid" 2>/dev/null; then
    say "the practice server stopped at once (port $port taken? set QL_PORT):"
    tail -n 5 "$bin/devserver.log"
    exit 1
  fi
fi
cd "$data/vizud"
# The launcher fills the login window: a new account of the practice server goes through character
# creation (practice_login.h names the accounts of the other roads); the second player comes with the
# practice character. Enter logs in.
if [ "$second" = 0 ]; then account=${QL_ACCOUNT:-newbie}; else account=${QL_ACCOUNT:-tester2}; fi
password=${QL_PASSWORD:-practice}
# Without a display the client plays that road itself (QL_PLAY_LOGIN=0: it stops at the login window).
export QL_RUN_FRAMES=${QL_RUN_FRAMES:-1200}
say "starting the client as $account (its logs are in $data/vizud)"
./qinglan -r "${token:-qlan}" -gwsip 127.0.0.1 -gwsport "$port" -lsname 练习 -gwsname 本机 \
  -account "$account" -password "$password" "$@"
