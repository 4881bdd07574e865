#!/usr/bin/env bash
# Every hook is wired or listed: starts the real client as ./run.sh does (the practice server on a free
# loopback port, the client headless with the launcher's line, the road into the game played), takes the
# client's hook report at the end of the run and holds it against src/app/unwired.txt and the sources.
#
#   check-hooks.sh <source dir> <bin dir> [work dir]
#
# Fails on
# - a slot left empty in the real run that is not a line of unwired.txt;
# - a slot declared in the sources (Hook<...> x{"Holder.x"}, NameDispatch<...> x{...}, HostSlot<...> x{"Name", ...}) that the run
#   never set and unwired.txt does not list (a holder that was never made is caught this way);
# - an Unwired("Iface.method") (or a helper's XUnwired("Iface.method", ...)) in src/app/ that unwired.txt
#   does not list;
# - a line of unwired.txt whose slot the run set (stale) or that names nothing in the sources;
# - a malformed line of unwired.txt, or a run that never reached the game stage.
# QL_HOOK_FRAMES (default 1200, as run.sh) bounds the client's run in 20 ms frames. QL_HOOK_REPORT_IN=<file> judges that
# report instead of running the client (the check's own test). QL_HOOK_DATA=<folder> starts from a copy of a
# data folder the data kit made instead of running the kit again.
set -uo pipefail
src=${1:?source dir}
bin=${2:?bin dir}
work=${3:-$bin/hooks-check}
list="$src/src/app/unwired.txt"
frames=${QL_HOOK_FRAMES:-1200}
mkdir -p "$work"

fail() { echo "check-hooks: $*" >&2; exit 1; }
[ -f "$list" ] || fail "$list is missing"
report="$work/hooks.report"
if [ -n "${QL_HOOK_REPORT_IN:-}" ]; then
  report=$QL_HOOK_REPORT_IN
else
  [ -x "$bin/qinglan" ] && [ -x "$bin/qinglan-client" ] && [ -x "$bin/ql-devserver" ] && [ -x "$bin/ql-datakit" ] || fail "qinglan, ql-devserver and ql-datakit must be built in $bin"

  # The data folder, made again when the data kit is newer than it (as run.sh does); a copy of one the data
  # kit already made for this build (QL_HOOK_DATA) when given, as the run writes into its folder.
  data="$work/data"
  if [ -n "${QL_HOOK_DATA:-}" ]; then
    [ -d "$QL_HOOK_DATA/vizud" ] || fail "QL_HOOK_DATA=$QL_HOOK_DATA holds no data kit folder"
    rm -rf "$data"
    mkdir -p "$data"
    cp -a "$QL_HOOK_DATA/." "$data/" || fail "cannot copy $QL_HOOK_DATA"
  elif [ ! -f "$data/.made" ] || [ "$bin/ql-datakit" -nt "$data/.made" ]; then
    rm -rf "$data"
    mkdir -p "$data"
    "$bin/ql-datakit" "$data" >/dev/null || fail "the data kit failed"
    touch "$data/.made"
  fi
  # The program folder is the executable's folder, as in an installation.
  cp "$bin/qinglan" "$bin/qinglan-client" "$data/vizud/" || fail "cannot copy the client"
  token=$(sed -n 's/^[[:space:]]*Token[[:space:]]*=[[:space:]]*\([^[:space:];]*\).*/\1/p' "$data/vizud/setting/Setting.ini" | head -n 1)

  # The practice server on a free port: a taken port makes it stop at once, and another is tried. It stops by
  # itself after a bounded time, whatever becomes of this script.
  server_pid=
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; true' EXIT
  port=
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    try=$((20000 + (RANDOM * 7 + $$ + attempt * 131) % 40000))
    "$bin/ql-devserver" --port "$try" --root "$data/vizud" --run-for 600 >"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 50); do
      grep -q "listening on" "$work/server.log" 2>/dev/null && break
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if grep -q "listening on" "$work/server.log" 2>/dev/null; then port=$try; break; fi
    kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null
    server_pid=
  done
  [ -n "$port" ] || fail "the practice server found no free port"

  rm -f "$report"
  (
    cd "$data/vizud" &&
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QL_RUN_FRAMES="$frames" QL_SCREENSHOT_DIR= QL_HOOK_REPORT="$report" \
      ./qinglan -r "${token:-qlan}" -gwsip 127.0.0.1 -gwsport "$port" -lsname 练习 -gwsname 本机 \
      -account "${QL_ACCOUNT:-newbie}" -password "${QL_PASSWORD:-practice}"
  ) >"$work/client.log" 2>&1
  code=$?
  [ "$code" -eq 0 ] || { tail -n 30 "$work/client.log" >&2; fail "the client ended with $code"; }
  [ -s "$report" ] || fail "the client wrote no hook report"
  kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null
  server_pid=
fi

# The names the sources declare: every Hook or HostSlot declaration (up to its ';') with its name literals,
# and the names that src/app/ hands to Unwired (directly, or through a helper such as RhUnwired("...", none)).
declared="$work/declared.txt"
unwired_calls="$work/unwired_calls.txt"
find "$src/src" -name '*.h' -o -name '*.cpp' | sort | xargs awk '
  /(^|[^A-Za-z_])(Hook|HostSlot|NameDispatch)</ && !/^[[:space:]]*\/\// { decl = 1; text = "" }
  decl { text = text $0; if ($0 ~ /;/) { decl = 0
           while (match(text, /[{]"[^"]+"[,}]/)) { print substr(text, RSTART + 2, RLENGTH - 4); text = substr(text, RSTART + RLENGTH) } } }
' | sort -u >"$declared"
grep -rohE --include='*.cpp' --include='*.h' 'Unwired\("[^"]+"' "$src/src/app" 2>/dev/null | sed -E 's/Unwired\("([^"]+)"/\1/' | sort -u >"$unwired_calls"

awk -v listfile="$list" -v declfile="$declared" -v callfile="$unwired_calls" '
  function trim(s) { gsub(/^[[:space:]]+|[[:space:]]+$/, "", s); return s }
  BEGIN {
    bad = 0
    while ((getline line < listfile) > 0) {
      ++n
      if (line ~ /^[[:space:]]*(#|$)/) continue
      if (line ~ /^stub[[:space:]]/) continue  # a log-only stub: scripts/check-stubs.sh judges those lines
      k = split(line, f, "|")
      name = trim(f[1]); owner = trim(f[2]); what = trim(f[3])
      if (k != 3 || name !~ /^[A-Za-z_][A-Za-z0-9_:.]*$/ || owner !~ /^[A-Z][A-Z]?$/ || what == "") {
        printf "unwired.txt:%d: not \"Holder.slot | owner letters | what it would do\": %s\n", n, line; bad = 1; continue
      }
      listed[name] = n
    }
    while ((getline line < declfile) > 0) declared[line] = 1
    while ((getline line < callfile) > 0) { declared[line] = 1; calls[line] = 1 }
  }
  $1 == "stage" { stage = $2 }
  $1 == "set" { set[$2] = 1 }
  $1 == "empty" { empty[$2] = 1 }
  $1 == "called" { called[$2] = 1 }
  END {
    if (stage != 3) { printf "the run ended at stage %s, not in the game (3): the road into the game broke\n", stage; bad = 1 }
    for (s in empty) if (!(s in listed)) { printf "empty after the real wiring and not in unwired.txt: %s\n", s; bad = 1 }
    for (s in declared) if (!(s in set) && !(s in empty) && !(s in listed)) {
      printf "declared, never made or set in the real run, and not in unwired.txt: %s\n", s; bad = 1 }
    for (s in calls) if (!(s in listed)) { printf "Unwired(\"%s\") in src/app/ is not in unwired.txt\n", s; bad = 1 }
    for (s in called) if (!(s in set) && !(s in empty) && !(s in listed) && !(s in declared)) {
      printf "asked for while empty, named nowhere in the sources nor in unwired.txt: %s\n", s; bad = 1 }
    for (s in listed) {
      if (s in set) { printf "unwired.txt:%d: %s is set by the real wiring: drop the line\n", listed[s], s; bad = 1 }
      else if (!(s in declared) && !(s in empty)) { printf "unwired.txt:%d: %s names no slot in the sources\n", listed[s], s; bad = 1 }
    }
    nset = 0; for (s in set) ++nset
    nempty = 0; for (s in empty) ++nempty
    nlisted = 0; for (s in listed) ++nlisted
    printf "hooks: %d set, %d empty at the end of the run, %d lines in unwired.txt\n", nset, nempty, nlisted
    exit bad
  }
' "$report" || fail "hooks are neither wired nor listed (report: $report)"
echo "check-hooks: every hook is wired or listed"
