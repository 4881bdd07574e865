#!/usr/bin/env bash
# Installs what is missing, builds the release preset, makes the data folder once,
# starts the practice server on 127.0.0.1 and the client against it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target qinglan ql-devserver ql-datakit
bin="$PWD/build/release"
data=${QL_DATA:-build/data}
port=${QL_PORT:-6666}
if [ ! -d "$data/vizud" ] && [ -x "$bin/ql-datakit" ]; then
  "$bin/ql-datakit" "$data"
fi
server_pid=""
if [ -x "$bin/ql-devserver" ]; then
  "$bin/ql-devserver" --port "$port" --root "$data/vizud" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  sleep 0.5
fi
# The client runs inside its program folder, the one beside share/.
cd "$data/vizud"
"$bin/qinglan" -r practice -gwsip 127.0.0.1 -gwsport "$port" -lsname 练习 -gwsname 本机 "$@"
