#!/usr/bin/env bash
# Outside player/, the own role's fields change only through the role's named methods: reading them is
# free, writing them is the role's own business (what the change means in the game lives in one place).
#
#   check-role-writes.sh <source root>
#
# The fields are read from src/player/zor_role.h (the data members of Tzor_Role); every .cpp and .h under
# src/ outside src/player/ is searched for an expression that names the role (a Tzor_Role reference or
# pointer, a variable made from the<Tzor_Role>(), find<Tzor_Role>(), make<Tzor_Role>() or
# NeedForMessage<Tzor_Role>(), or such a call itself) followed by one of its fields, and fails on
# - an assignment (=, +=, -=, ... but not ==) to the field or to anything inside it;
# - ++ or -- on it;
# - a mutating call on it (fill, clear, assign, push_back, resize, insert, erase, swap, Start, Read...);
# - a reference or pointer to it, or into it, that is not const (bound, returned, or a range-for's);
# - std::tie over it, or a conditional choosing between two of its fields, as the target;
# - std::fill, swap, memset, memcpy, memmove or a copy into it.
# It needs no build, so it runs first; the compiler is not asked. A field handed to a function that
# fills it (a T& parameter) is beyond what a text search can tell from a read.
set -u
root=${1:-.}
cd "$root" || exit 1
header=src/player/zor_role.h
[ -f "$header" ] || { echo "check-role-writes: $header is missing" >&2; exit 1; }
files=$(find src -path src/player -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print | sort)
# shellcheck disable=SC2086
exec perl -e '
use strict; use warnings;
my $header = shift @ARGV;
# ---- the fields: data members of the class body, one declaration per line, four spaces in ----
open(my $h, "<", $header) or die "check-role-writes: $header: $!\n";
my ($inside, %fields) = (0);
while (my $line = <$h>) {
    $inside = 1 if $line =~ /^class Tzor_Role \{/;
    next unless $inside;
    if ($line =~ /^\};/) { $inside = 0; next; }
    (my $code = $line) =~ s{//.*}{};
    $code =~ s/\s+$//;
    next unless $code =~ /^    [A-Za-z]/ && $code =~ /;$/;
    my $body = $code; $body =~ s/^\s+//;
    next if $body =~ /^(static|using|enum|struct|class|friend|return|public|private|protected|typedef)\b/;
    my ($head) = split /[={]/, $body, 2;
    next if $head =~ /\(/;
    # Declarators split at top-level commas: "uint8_t a = 0, b = 0;" names a and b.
    $body =~ s/;$//;
    my ($depth, $cur, @parts) = (0, "");
    for my $c (split //, $body) {
        $depth++ if $c =~ /[<({]/; $depth-- if $c =~ /[>)}]/;
        if ($c eq "," && $depth == 0) { push @parts, $cur; $cur = ""; } else { $cur .= $c; }
    }
    push @parts, $cur;
    for my $p (@parts) { my ($d) = split /[={]/, $p, 2; $fields{$1} = 1 if $d =~ /(\w+)\s*$/; }
}
close $h;
die "check-role-writes: no fields found in $header\n" if keys(%fields) < 10;
my $field = join "|", sort { length($b) <=> length($a) } keys %fields;
my $maker = qr/(?:the|find|make|NeedForMessage)<Tzor_Role>\(\)/;
my $mutators = qr/(?:fill|clear|assign|push_back|emplace_back|emplace|resize|insert|erase|swap|append|pop_back|Start|Read\w*|Set\w*|Clear\w*|Add\w*)/;
my $bad = 0;
for my $file (@ARGV) {
    open(my $f, "<", $file) or die "check-role-writes: $file: $!\n";
    my @lines = <$f>;
    close $f;
    my $text = join "", @lines;
    next unless $text =~ /Tzor_Role/;
    # The names that hold the role in this file.
    my %names;
    $names{$1} = 1 while $text =~ /\bTzor_Role\s*(?:const\s*)?[&*]\s*(\w+)/g;
    $names{$1} = 1 while $text =~ /\b(\w+)\s*=\s*&?\s*$maker/g;
    $names{$1} = 1 while $text =~ /\bauto\s*[&*]\s*(\w+)\s*=[^;]*?$maker/g;
    delete $names{$_} for qw(const return);
    my $holder = %names ? "(?:\\b(?:" . join("|", map { quotemeta } sort keys %names) . ")\\b|$maker)" : $maker;
    # A role expression, its field, and what follows inside it ([i], .member, ->member).
    my $access = qr/$holder\s*(?:\.|->)\s*(?:$field)\b(?:\s*\[[^\]]*\]|\s*(?:\.|->)\s*\w+\b(?!\s*\())*/;
    my ($n, %constHolder) = (0);
    for my $line (@lines) {
        $n++;
        (my $code = $line) =~ s{//.*}{};
        # Whether the nearest declaration above of each holder is a const one (a read-only view).
        $constHolder{$1} = 1 while $code =~ /\bconst\s+(?:auto|Tzor_Role)\s*[*&]\s*(\w+)/g;
        $constHolder{$1} = 0 while $code =~ /(?<!const )\b(?:auto|Tzor_Role)\s*[*&]\s*(\w+)\s*[=,)]/g;
        my $why;
        if ($code =~ /$access\s*(?:[-+*\/%&|^]|<<|>>)?=(?!=)/) { $why = "assigns" }
        elsif ($code =~ /$access\s*(?:\+\+|--)/ || $code =~ /(?:\+\+|--)\s*$access/) { $why = "steps" }
        elsif ($code =~ /$access\s*(?:\.|->)\s*$mutators\s*\(/) { $why = "calls a mutating method on" }
        elsif ($code =~ /\(\s*[^;()]*\?\s*$access\s*:\s*$access\s*\)\s*(?:\[[^\]]*\])?\s*(?:=(?!=)|\.\s*$mutators\s*\()/) { $why = "assigns" }
        elsif ($code =~ /\btie\s*\([^;]*$access/) { $why = "assigns" }
        elsif ($code !~ /\bconst\b/ && ($code =~ /[\w>]\s*&\s*\w+\s*=\s*[^;]*$access/ || $code =~ /\*\s*\w+\s*=\s*&?\s*$access/
                                      || $code =~ /(?<![\w)\]&])&\s*$access/ || $code =~ /\bfor\s*\([^;:]*&\s*\w+\s*:\s*$access/
                                      || $code =~ /&\s*\w+\s*\([^)]*\)\s*\{\s*return\s+[\w.>-]*?$access/)) { $why = "takes a writable reference to" }
        elsif ($code =~ /\b(?:fill|fill_n|swap|memset|memcpy|memmove|iota)\s*\([^;]*$access/) { $why = "fills" }
        elsif ($code =~ /\bcopy(?:_n)?\s*\([^;]*,\s*$access\s*(?:\.|->)\s*begin\s*\(\s*\)\s*\)/) { $why = "copies into" }
        if ($why && $why =~ /reference/ && $code =~ /&\s*(\w+)\s*(?:\.|->)\s*(?:$field)\b/ && $constHolder{$1}) { $why = undef }
        next unless $why;
        $code =~ s/^\s+|\s+$//g;
        print STDERR "check-role-writes: $file:$n $why a role field outside player/ (use a method of Tzor_Role): $code\n";
        $bad++;
    }
}
if ($bad) { print STDERR "check-role-writes: $bad write(s) to the role outside player/\n"; exit 1; }
print "check-role-writes: the role is written only through its methods outside player/\n";
exit 0;
' "$header" $files
