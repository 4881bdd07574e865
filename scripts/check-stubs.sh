#!/usr/bin/env bash
# No log-only stub: a log call in src/ whose text says that a step, window or answer is not built (not
# wired, not handled yet, not in this client, waiting for an engine), and a lambda whose whole body is one
# log call with a text of its own, stand for work that is missing. Each must be a line of
# src/app/unwired.txt with its owner:
#   stub <file under src/> "<the log's text literal that says so>" | owner letters | what it would do
# One line covers every such call in the file with that literal. A line whose stub is gone fails too, so
# the line goes with the stub.
#
#   check-stubs.sh <source dir>
set -uo pipefail
src=${1:?source dir}
list="$src/src/app/unwired.txt"
[ -f "$list" ] || { echo "check-stubs: $list is missing" >&2; exit 1; }
found=$(mktemp) || exit 1
trap 'rm -f "$found"' EXIT

# One line per stub: <file> TAB "<literal>" TAB <line>.
(cd "$src/src" && find . \( -name '*.h' -o -name '*.cpp' \) -type f | sed 's#^\./##' | sort) | (cd "$src/src" && xargs perl -0777 -ne '
  my $phrase = qr/not (?:yet )?(?:built|wired)|not handled yet|no handler yet|waits for the [a-z ]+engine|(?:not (?:part of|in)|no receiver for it in) this client/i;
  my $text = $_;
  # Comments go (kept as blanks so that line numbers hold); string literals stay.
  $text =~ s{("(?:[^"\\\n]|\\.)*")|//[^\n]*|/\*.*?\*/}{ defined $1 ? $1 : ($& =~ s/[^\n]/ /gr) }gse;
  # The hook registry notes an empty slot in the log itself: that is the hook check'"'"'s report, not a stub.
  next if $ARGV eq "base/hook.cpp";
  my $balanced;
  $balanced = qr/\((?:(?>"(?:[^"\\]|\\.)*")|(?>[^()"]+)|(??{$balanced}))*\)/s;
  while ($text =~ /\bLog[A-Z]\w*\s*($balanced)/g) {
    my ($args, $at) = ($1, $-[0]);
    my @lits = $args =~ /"((?:[^"\\]|\\.)*)"/g;
    my ($hit) = grep { /$phrase/ } @lits;
    $hit = join("", @lits) if !defined $hit && join("", @lits) =~ $phrase;
    next unless defined $hit;
    printf "%s\t\"%s\"\t%d\n", $ARGV, $hit, (substr($text, 0, $at) =~ tr/\n//) + 1;
  }
  # A lambda whose body is one log call with a literal of its own only says that its step is missing.
  while ($text =~ /\[[^\]\n]*\]\s*(?:\([^()]*(?:\([^()]*\)[^()]*)*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{\s*(?:return\s+)?(?:void\s*\(\s*)?Log[A-Z]\w*\s*($balanced)\s*\)?\s*;\s*\}/g) {
    my ($args, $at) = ($1, $-[0]);
    my ($lit) = $args =~ /"((?:[^"\\]|\\.)*)"/;
    next unless defined $lit;
    printf "%s\t\"%s\"\t%d\n", $ARGV, $lit, (substr($text, 0, $at) =~ tr/\n//) + 1;
  }
') | sort -u >"$found"

awk -F'\t' -v listfile="$list" '
  function trim(s) { gsub(/^[[:space:]]+|[[:space:]]+$/, "", s); return s }
  BEGIN {
    while ((getline line < listfile) > 0) {
      ++n
      if (line !~ /^stub[[:space:]]/) continue
      k = split(line, f, "|")
      key = trim(substr(f[1], 5)); owner = trim(f[2]); what = trim(f[3])
      if (k != 3 || key !~ /^[^[:space:]"]+[[:space:]]+"[^"]*"$/ || owner !~ /^[A-Z][A-Z]?$/ || what == "") {
        printf "unwired.txt:%d: not \"stub <file> \\\"<text>\\\" | owner letters | what it would do\": %s\n", n, line; bad = 1; continue
      }
      file = key; sub(/[[:space:]]+".*$/, "", file)
      text = key; sub(/^[^"]*/, "", text)
      listed[file "\t" text] = n
    }
  }
  {
    total++
    if (($1 "\t" $2) in listed) { used[$1 "\t" $2] = 1; next }
    printf "src/%s:%s: a log-only stub (%s) that src/app/unwired.txt does not list: add stub %s %s | owner | what it would do\n", $1, $3, $2, $1, $2
    bad = 1
  }
  END {
    for (k in listed) if (!(k in used)) {
      split(k, p, "\t")
      printf "unwired.txt:%d: no log-only stub %s in src/%s any more: drop the line\n", listed[k], p[2], p[1]; bad = 1
    }
    if (bad) exit 1
    printf "check-stubs: %d log-only stub calls, each listed with its owner\n", total
  }
' "$found"
