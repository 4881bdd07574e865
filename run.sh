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
# The data kit's output changes with the client: a data folder older than the kit is made again.
if [ ! -f "$data/.made" ] || [ "$bin/ql-datakit" -nt "$data/.made" ]; then
  rm -rf "$data/vizud" "$data/share"
  "$bin/ql-datakit" "$data"
  touch "$data/.made"
fi
# The program folder is the folder of the executable, as in an installation.
cp "$bin/qinglan" "$bin/qinglan-client" "$data/vizud/"
# The launcher passes the start token the client's settings name.
token=$(sed -n 's/^[[:space:]]*Token[[:space:]]*=[[:space:]]*\([^[:space:];]*\).*/\1/p' "$data/vizud/setting/Setting.ini" | head -n 1)
"$bin/ql-devserver" --port "$port" --root "$data/vizud" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
sleep 0.5
cd "$data/vizud"
# The launcher fills the login window: a new account of the practice server goes through character
# creation (practice_login.h names the accounts of the other roads). Enter logs in.
account=${QL_ACCOUNT:-newbie}
password=${QL_PASSWORD:-practice}
# Without a display the client plays that road itself (QL_PLAY_LOGIN=0: it stops at the login window).
export QL_RUN_FRAMES=${QL_RUN_FRAMES:-1200}
./qinglan -r "${token:-qlan}" -gwsip 127.0.0.1 -gwsport "$port" -lsname 练习 -gwsname 本机 \
  -account "$account" -password "$password" "$@"
