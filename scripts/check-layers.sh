#!/usr/bin/env bash
# Includes run downward: every #include "folder/..." inside src/ names a folder of the same layer or a
# lower one, by the order in scripts/layers.txt. Folders missing from that file are errors too.
set -u
root=${1:-.}
awk -v root="$root" '
  FNR == NR {
    if ($0 ~ /^[[:space:]]*(#|$)/) next
    layer++
    for (i = 1; i <= NF; i++) rank[$i] = layer
    next
  }
  /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
    file = FILENAME; sub("^" root "/src/", "", file)
    split(file, own, "/")
    if (!(own[1] in rank)) { printf "%s: folder %s is not in scripts/layers.txt\n", FILENAME, own[1]; bad = 1; nextfile }
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    if (target !~ /\//) next
    split(target, to, "/")
    if (!(to[1] in rank)) next
    if (rank[to[1]] > rank[own[1]]) { printf "%s:%d: %s includes %s from a higher layer\n", FILENAME, FNR, own[1], target; bad = 1 }
  }
  END { if (bad) exit 1; print "includes run downward" }
' "$root/scripts/layers.txt" $(find "$root/src" -name '*.h' -o -name '*.cpp' | sort)
