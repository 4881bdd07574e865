#!/usr/bin/env bash
# Includes run downward: every #include "folder/..." inside src/ names a folder of the same layer or a
# lower one, by the order in scripts/layers.txt. Folders missing from that file are errors too.
# No two folders of src/ include each other in both directions, unless a "both-ways:" line of
# scripts/layers.txt names the pair with its owner and reason; a listed pair that no longer includes both
# ways is an error too, so the line goes when the pair is split.
# Outside src/, the practice server, the data kit and the test support include only what
# scripts/layers-outside.txt allows each of them (see that file for the rule and how includes resolve).
set -u
root=${1:-.}
cd "$root" || exit 1
scanned=$( (find src tools tests/support \( -name '*.h' -o -name '*.cpp' \) -type f) | sort)
awk '
  function trim(s) { sub(/^[[:space:]]+/, "", s); sub(/[[:space:]]+$/, "", s); return s }
  # Folds "." and ".." out of a relative path; "" when it climbs above the repository.
  function normal(p,    n, parts, out, k, i) {
    n = split(p, parts, "/"); k = 0
    for (i = 1; i <= n; i++) {
      if (parts[i] == "" || parts[i] == ".") continue
      if (parts[i] == "..") { if (k == 0) return ""; k--; continue }
      out[++k] = parts[i]
    }
    p = ""
    for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
  }
  function dirOf(p) { sub(/\/[^\/]*$/, "", p); return p }
  # The repository file an include names, as the compiler searches: beside the includer, then the
  # include roots; "" for a system header.
  function resolve(target, from,    c) {
    c = normal(dirOf(from) "/" target); if (c in exists) return c
    c = normal("src/" target); if (c in exists) return c
    c = normal("tools/" target); if (c in exists) return c
    c = normal("tests/" target); if (c in exists) return c
    return ""
  }
  # The folder a file belongs to: a src folder by its name, otherwise the ruled folder holding it, else
  # its first two path parts.
  function folderOf(p,    parts, f, best) {
    if (p ~ /^src\//) { split(p, parts, "/"); return parts[2] }
    best = ""
    for (f in ruled) if (index(p, f "/") == 1 && length(f) > length(best)) best = f
    if (best != "") return best
    split(p, parts, "/"); return parts[1] "/" parts[2]
  }
  # Checks one file outside src against a rule; the files of a "~" folder that it names join the queue
  # under the same rule.
  function checkUnder(file, rule, via,    i, target, to, folder) {
    for (i = 1; i <= count[file]; i++) {
      target = inc[file, i]
      to = resolve(target, file)
      if (to == "") continue
      folder = folderOf(to)
      if ((rule SUBSEP folder) in held) { queue(to, rule, via == "" ? file : via); continue }
      if (folder == rule || (rule SUBSEP folder) in allow) continue
      printf "%s:%d: %s is outside what %s may include%s\n", file, line[file, i], target, rule,
             (via == "" ? "" : " (reached from " via ")")
      bad = 1
    }
  }
  function queue(file, rule, via,    sibling) {
    if ((file SUBSEP rule) in queued) return
    queued[file, rule] = 1; pending[++npending] = file; pendingRule[npending] = rule; pendingVia[npending] = via
    if (file ~ /\.h$/) {
      sibling = file; sub(/\.h$/, ".cpp", sibling)
      if (sibling in exists) queue(sibling, rule, via)
    }
  }
  FNR == 1 { stage++ }
  stage >= 4 && FNR == 1 && FILENAME !~ /^src\// { outside[FILENAME] = 1 }
  stage == 1 { exists[$0] = 1; next }
  stage == 2 {
    if ($0 ~ /^[[:space:]]*(#|$)/) next
    if ($0 ~ /^both-ways:/) {
      n = split(substr($0, 11), part, "|")
      split(trim(part[1]), pair, /[[:space:]]+/)
      if (n != 3 || trim(part[2]) !~ /^[A-Z]+$/ || trim(part[3]) == "" || pair[1] == "" || pair[2] == "" || pair[3] != "") {
        printf "scripts/layers.txt:%d: write both-ways: <folder> <folder> | <owner letters> | <reason>\n", FNR; bad = 1; next
      }
      key = pair[1] < pair[2] ? pair[1] SUBSEP pair[2] : pair[2] SUBSEP pair[1]
      listedPair[key] = FNR
      next
    }
    # "slices:" folders form one layer whose members never include each other, unless a "slice-pair:"
    # line names the two with the reason.
    if ($0 ~ /^slice-pair:/) {
      n = split(substr($0, 12), part, "|")
      split(trim(part[1]), pair, /[[:space:]]+/)
      if (n != 2 || trim(part[2]) == "" || pair[1] == "" || pair[2] == "" || pair[3] != "") {
        printf "scripts/layers.txt:%d: write slice-pair: <folder> <included folder> | <reason>\n", FNR; bad = 1; next
      }
      slicePair[pair[1], pair[2]] = 1
      next
    }
    layer++
    first = 1
    if ($1 == "slices:") first = 2
    for (i = first; i <= NF; i++) { rank[$i] = layer; if (first == 2) slice[$i] = 1 }
    next
  }
  stage == 3 {
    if ($0 ~ /^[[:space:]]*(#|$)/) next
    split($0, half, ":")
    folder = trim(half[1]); ruled[folder] = 1
    names = substr($0, index($0, ":") + 1)
    n = split(names, list, /[[:space:]]+/)
    for (i = 1; i <= n; i++) {
      if (list[i] == "") continue
      if (list[i] ~ /^below:/) { below[folder] = substr(list[i], 7); continue }
      if (list[i] ~ /~$/) { sub(/~$/, "", list[i]); held[folder, list[i]] = 1; continue }
      allow[folder, list[i]] = 1
    }
    next
  }
  /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
    target = $0; sub(/^[^"]*"/, "", target); sub(/".*$/, "", target)
    inc[FILENAME, ++count[FILENAME]] = target; line[FILENAME, count[FILENAME]] = FNR
    if (FILENAME !~ /^src\//) next
    file = FILENAME; sub(/^src\//, "", file)
    split(file, own, "/")
    if (!(own[1] in rank)) { if (!(own[1] in unlisted)) printf "%s: folder %s is not in scripts/layers.txt\n", FILENAME, own[1]; unlisted[own[1]] = 1; bad = 1; next }
    if (target !~ /\//) next
    split(target, to, "/")
    if (!(to[1] in rank)) next
    if (to[1] != own[1] && !((own[1], to[1]) in crossing)) crossing[own[1], to[1]] = FILENAME ":" FNR
    if (to[1] != own[1]) crossings[own[1], to[1]]++
    if (rank[to[1]] > rank[own[1]]) { printf "%s:%d: %s includes %s from a higher layer\n", FILENAME, FNR, own[1], target; bad = 1 }
    if (to[1] != own[1] && (own[1] in slice) && (to[1] in slice) && !((own[1], to[1]) in slicePair)) {
      printf "%s:%d: slice %s includes %s of another slice\n", FILENAME, FNR, own[1], target; bad = 1
    }
  }
  END {
    for (key in crossings) {
      split(key, ab, SUBSEP)
      if (ab[1] > ab[2] || !((ab[2], ab[1]) in crossings)) continue
      if (key in listedPair) { delete listedPair[key]; continue }
      printf "src/%s and src/%s include each other: %d includes one way (first %s), %d the other (first %s)\n",
             ab[1], ab[2], crossings[ab[1], ab[2]], crossing[ab[1], ab[2]], crossings[ab[2], ab[1]], crossing[ab[2], ab[1]]
      bad = 1
    }
    for (key in listedPair) {
      split(key, ab, SUBSEP)
      printf "scripts/layers.txt:%d: src/%s and src/%s no longer include each other both ways: drop the line\n", listedPair[key], ab[1], ab[2]
      bad = 1
    }
    for (folder in below) {
      if (!(below[folder] in rank)) { printf "scripts/layers-outside.txt: %s: below:%s names no layer\n", folder, below[folder]; bad = 1; continue }
      for (f in rank) if (rank[f] < rank[below[folder]]) allow[folder, f] = 1
    }
    for (file in outside) {
      folder = folderOf(file)
      if (!(folder in ruled)) {
        if (!(folder in unruled)) printf "%s: folder %s is not in scripts/layers-outside.txt\n", file, folder
        unruled[folder] = 1; bad = 1; continue
      }
      queue(file, folder, "")
    }
    for (k = 1; k <= npending; k++) checkUnder(pending[k], pendingRule[k], pendingVia[k])
    if (bad) exit 1
    print "includes run downward, and tools and test support include only what their rules allow"
  }
' <(find src tools tests \( -name '*.h' -o -name '*.cpp' \) -type f | sort) scripts/layers.txt scripts/layers-outside.txt $scanned
