#!/bin/sh
# The text check: every string literal of the program's sources that holds a letter beyond ASCII
# says what form it is in, so that no UTF-8 text reaches the user as Windows-1252 bytes.
#
#     tools/check_texts.sh [TREE]      (TREE: the source tree, by default the one holding tools/)
#
# Inside the program text is Windows-1252 and the sources are UTF-8, so such a literal must be
#   - converted where it stands: "Käteinen"_w (a literal glued to others by adjacency counts as
#     one: a suffix on any of its parts converts them all), or the argument of w( ... ) itself;
#   - or marked as UTF-8 on purpose: "Käteinen"_utf8, for tables converted where they are shown
#     and for texts bound for the terminal or Qt, which take UTF-8.
# Anything else is a fault, printed as FILE:LINE: text; the exit status is 1 when there was one.
# The tests, their helpers (tests/), the benchmarks (bench/) and tools/ are not read.
#
# Plain POSIX sh and awk: it runs where the build runs, with nothing installed for it.
set -eu

tree=${1:-$(dirname "$0")/..}
cd "$tree"

find . \( -path ./tests -o -path ./bench -o -path ./tools -o -name '.?*' -o -name 'build*' \) \
    -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) ! -name '*_test.cpp' -print |
    sed 's|^\./||' | LC_ALL=C sort |
    LC_ALL=C awk '
function finish() {
    if (seqOpen && seqWide && !seqMarked) {
        print seqFile ":" seqLine ": " seqText
        faults++
    }
    seqOpen = 0
}
# The column of the closing quote of the literal that starts at column i of the line.
function literalEnd(s, i,    j, c) {
    for (j = i + 1; j <= length(s); j++) {
        c = substr(s, j, 1)
        if (c == "\\") { j++; continue }
        if (c == "\"") return j
    }
    return length(s)
}
{
    file = $0
    files++
    inBlock = 0
    lineNumber = 0
    while ((getline s < file) > 0) {
        lineNumber++
        scanLine(s)
    }
    close(file)
    finish()
}
function scanLine(s,    i, n, c, two, j, d, e, body, before, rest) {
    i = 1
    n = length(s)
    while (i <= n) {
        if (inBlock) {
            k = index(substr(s, i), "*/")
            if (k == 0) { i = n + 1; break }
            i += k + 1
            inBlock = 0
            continue
        }
        c = substr(s, i, 1)
        if (c == " " || c == "\t" || c == "\r") { i++; continue }
        two = substr(s, i, 2)
        if (two == "//") break
        if (two == "/*") { inBlock = 1; i += 2; continue }
        if (c == "\x27") {
            # A character literal, which may hold a quote.
            finish()
            for (j = i + 1; j <= n; j++) {
                d = substr(s, j, 1)
                if (d == "\\") { j++; continue }
                if (d == "\x27") break
            }
            i = j + 1
            continue
        }
        if (c == "\"") {
            e = literalEnd(s, i)
            body = substr(s, i + 1, e - i - 1)
            if (!seqOpen) {
                seqOpen = 1
                seqWide = 0
                seqMarked = 0
                seqFile = file
                seqLine = lineNumber
                seqText = substr(s, i, e - i + 1)
                before = substr(s, 1, i - 1)
                sub(/[ \t]+$/, "", before)
                if (before ~ /(^|[^A-Za-z0-9_])w\($/) seqMarked = 1
            }
            if (body ~ /[\200-\377]/) seqWide = 1
            rest = substr(s, e + 1)
            if (rest ~ /^_w([^A-Za-z0-9_]|$)/) { seqMarked = 1; e += 2 }
            else if (rest ~ /^_utf8([^A-Za-z0-9_]|$)/) { seqMarked = 1; e += 5 }
            i = e + 1
            continue
        }
        # Any other token ends a run of adjacent literals.
        finish()
        i++
    }
}
END {
    print "text check: " files " files, faults: " faults + 0
    exit faults > 0 ? 1 : 0
}
'
