#!/bin/sh
# The layer check: every #include "..." of the program's sources against the layer table
# layers.txt, and the table against itself.
#
#     tools/check_layers.sh [TREE]      (TREE: the source tree, by default the one holding tools/)
#
# A folder includes its own headers, the folders its line of the table names, and the record
# layouts (*_record.h) of any folder; core/till.h and core/till.cpp, which declare and make the
# parts of core::Till, include the state parts (*_state.h) too, and a source still listed as using
# a part of a folder above its own (below) includes that part's header. A
# record layout includes only platform/ headers. No two folders may include each other, neither in
# the table nor in the sources.
#
# Data follows the same table: a source reads and writes only the parts of core::Till (the members
# of core/till.h whose type a folder's *_state.h declares) of its own folder and of the folders its
# line names. Every use "till.part", "till_.part" or "till().part" is read; one the table does not
# allow is a fault, unless tools/till_part_uses.txt still lists it (FILE PART COUNT: the uses made
# before the check, each to be moved down). A listed use that is gone, or a count grown, is a fault
# too, so that the list only shrinks. The tests, their helpers (tests/) and the benchmarks (bench/) are
# not the program and are not read. Every fault is printed as FILE:LINE: what; the exit status is
# 1 when there was one.
#
# Plain POSIX sh and awk: it runs where the build runs, with nothing installed for it.
set -eu

tree=${1:-$(dirname "$0")/..}
cd "$tree"
if [ ! -f layers.txt ]; then
    echo "layers.txt: no layer table in $tree" >&2
    exit 1
fi

# The build trees, hidden folders, tests, benchmarks and this tool's folder hold no program code.
find . \( -path ./tests -o -path ./bench -o -path ./tools -o -name '.?*' -o -name 'build*' \) \
    -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) ! -name '*_test.cpp' -print |
    sed 's|^\./||' | LC_ALL=C sort |
    awk '
function trim(s) {
    sub(/^[ \t]+/, "", s)
    sub(/[ \t]+$/, "", s)
    return s
}
function folderOf(path) {
    if (path !~ /\//) return ""
    sub(/\/[^\/]*$/, "", path)
    return path
}
function baseOf(path) {
    sub(/.*\//, "", path)
    return path
}
function fault(where, what) {
    print where ": " what
    ++faults
}

# The table: "folder: folder folder ...", an indented line going on with the line above, comments
# after "#".
function readTable(   line, n, colon, name, i, j, k, parts) {
    n = 0
    name = ""
    while ((getline line < "layers.txt") > 0) {
        ++n
        sub(/#.*/, "", line)
        if (trim(line) == "") continue
        if (line ~ /^[ \t]/ && name != "") {
            mayInclude[name] = mayInclude[name] " " trim(line)
            continue
        }
        line = trim(line)
        colon = index(line, ":")
        if (colon == 0) {
            fault("layers.txt:" n, "a line is \"folder: folders it may include\"")
            name = ""
            continue
        }
        name = trim(substr(line, 1, colon - 1))
        if (name in known) {
            fault("layers.txt:" n, name " has a line already")
            mayInclude[name] = mayInclude[name] " " trim(substr(line, colon + 1))
            continue
        }
        order[++folders] = name
        known[name] = 1
        tableLine[name] = n
        mayInclude[name] = trim(substr(line, colon + 1))
    }
    close("layers.txt")
    for (j = 1; j <= folders; ++j) {
        name = order[j]
        k = split(mayInclude[name], parts, /[ \t]+/)
        for (i = 1; i <= k; ++i) {
            if (!(parts[i] in known))
                fault("layers.txt:" tableLine[name], parts[i] " is no folder of the table")
            else if (parts[i] == name)
                fault("layers.txt:" tableLine[name], name " names itself")
            else
                allowed[name, parts[i]] = 1
        }
    }
}

# A folder the walk is inside of (state 1) reached again closes a loop of the table.
function visit(name,   i, k, parts, next_, loop, j) {
    state[name] = 1
    path[++depth] = name
    k = split(mayInclude[name], parts, /[ \t]+/)
    for (i = 1; i <= k; ++i) {
        next_ = parts[i]
        if (!(next_ in known) || next_ == name) continue
        if (state[next_] == 1) {
            loop = next_
            for (j = depth; path[j] != next_; --j) loop = path[j] " -> " loop
            fault("layers.txt:" tableLine[name], "the folders include each other: " next_ " -> " loop)
        } else if (state[next_] == 0) {
            visit(next_)
        }
    }
    --depth
    state[name] = 2
}

# The parts of Till: each struct a *_state.h declares belongs to the folder of that header; a
# member of core/till.h of such a type is the part of that folder.
function readParts(   i, file, line, words, k, type, member) {
    for (i = 1; i <= nfiles; ++i) {
        file = list[i]
        if (file !~ /_state\.h$/) continue
        while ((getline line < file) > 0) {
            if (line !~ /^[ \t]*struct[ \t]+[A-Za-z_][A-Za-z_0-9]*/) continue
            sub(/^[ \t]*struct[ \t]+/, "", line)
            sub(/[^A-Za-z_0-9].*/, "", line)
            stateFolder[line] = folderOf(file)
        }
        close(file)
    }
    while ((getline line < "core/till.h") > 0) {
        sub(/\/\/.*/, "", line)
        if (line !~ /^[ \t]*[A-Za-z_:<>]+[ \t]*&?[ \t]+&?[ \t]*[a-z][A-Za-z_0-9]*[ \t]*;/) continue
        gsub(/&/, " ", line)
        k = split(line, words, /[ \t;]+/)
        type = words[1] == "" ? words[2] : words[1]
        member = words[1] == "" ? words[3] : words[2]
        sub(/.*::/, "", type)
        if (type in stateFolder) partFolder[member] = stateFolder[type]
    }
    close("core/till.h")
}

# The uses of the parts of Till in one line of a source; comments are not read.
function checkPartUses(file, n, folder, line,   rest, use, before, part, owner) {
    if (line ~ /^[ \t]*(\/\/|\*)/) return
    sub(/\/\/.*/, "", line)
    rest = line
    before = ""
    while (match(rest, /till_?(\(\))?(\.|->)[A-Za-z_][A-Za-z_0-9]*/)) {
        use = substr(rest, RSTART, RLENGTH)
        before = RSTART > 1 ? substr(rest, RSTART - 1, 1) : ""
        rest = substr(rest, RSTART + RLENGTH)
        if (before ~ /[A-Za-z_0-9]/) continue
        part = use
        sub(/.*(\.|->)/, "", part)
        if (!(part in partFolder)) continue
        ++partUses
        owner = partFolder[part]
        if (owner == folder || ((folder, owner) in allowed)) continue
        ++upwardUses
        ++upwardCount[file, part]
        upwardLine[file, part] = upwardLine[file, part] (upwardLine[file, part] == "" ? "" : " ") n
    }
}

# The uses made before the check, each listed as FILE PART COUNT.
function readKnownUses(   line, words, n, k) {
    n = 0
    while ((getline line < knownFile) > 0) {
        ++n
        sub(/#.*/, "", line)
        k = split(line, words, /[ \t]+/)
        if (k == 0) continue
        if (words[1] == "") { words[1] = words[2]; words[2] = words[3]; words[3] = words[4]; --k }
        if (k != 3 || words[3] !~ /^[1-9][0-9]*$/) {
            fault(knownFile ":" n, "a line is \"file part count\"")
            continue
        }
        knownCount[words[1], words[2]] = words[3]
        knownLine[words[1], words[2]] = n
        if (words[2] in partFolder) knownPartOf[words[1], partFolder[words[2]]] = 1
    }
    close(knownFile)
}

function checkUpwardUses(   pair, ends, owner) {
    for (pair in upwardCount) {
        split(pair, ends, SUBSEP)
        owner = partFolder[ends[2]]
        if (!(pair in knownCount)) {
            fault(ends[1] ":" upwardLine[pair], folderOf(ends[1]) " may not use till." ends[2] \
                  ", the part of " owner "; see layers.txt")
        } else if (upwardCount[pair] > knownCount[pair]) {
            fault(ends[1] ":" upwardLine[pair], folderOf(ends[1]) " uses till." ends[2] " of " \
                  owner " " upwardCount[pair] " times, " knownFile " lists " knownCount[pair])
        } else {
            listedUses += upwardCount[pair]
        }
    }
    for (pair in knownCount) {
        split(pair, ends, SUBSEP)
        if (!(pair in upwardCount) || upwardCount[pair] < knownCount[pair])
            fault(knownFile ":" knownLine[pair], ends[1] " uses till." ends[2] " " \
                  (pair in upwardCount ? upwardCount[pair] : 0) " times now, not " \
                  knownCount[pair] ": lower the count or remove the line")
    }
}

function checkFile(file,   folder, base, line, n, included, into, intoBase) {
    folder = folderOf(file)
    base = baseOf(file)
    if (!(folder in known)) {
        fault(file, "the folder " (folder == "" ? "." : folder) " has no line in layers.txt")
        return
    }
    n = 0
    while ((getline line < file) > 0) {
        ++n
        checkPartUses(file, n, folder, line)
        if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        ++includes
        included = line
        sub(/^[^"]*"/, "", included)
        sub(/".*/, "", included)
        into = folderOf(included)
        if (into == "") into = folder
        intoBase = baseOf(included)
        if (base ~ /_record\.h$/) {
            if (into != "platform")
                fault(file ":" n, "a record layout includes platform/ headers only: " included)
            continue
        }
        if (into == folder) continue
        if (intoBase ~ /_record\.h$/) continue
        if (intoBase ~ /_state\.h$/ && (file ~ /^core\/till\.(h|cpp)$/ || (file, into) in knownPartOf))
            continue
        if (!((folder, into) in edge)) edge[folder, into] = file ":" n
        if (!((folder, into) in allowed))
            fault(file ":" n, folder " may not include " into " (" included "); see layers.txt")
    }
    close(file)
    ++files
}

BEGIN {
    knownFile = "tools/till_part_uses.txt"
    readTable()
    for (i = 1; i <= folders; ++i) if (state[order[i]] == 0) visit(order[i])
}
{ list[++nfiles] = $0 }
END {
    readParts()
    readKnownUses()
    for (i = 1; i <= nfiles; ++i) checkFile(list[i])
    checkUpwardUses()
    for (pair in edge) {
        split(pair, ends, SUBSEP)
        if (ends[1] < ends[2] && ((ends[2], ends[1]) in edge))
            fault(edge[pair], "two-way pair " ends[1] " <-> " ends[2] ", the other way at " \
                  edge[ends[2], ends[1]])
    }
    printf "till parts: %d uses, %d of a folder above the one using it, %d of them listed in %s\n", \
           partUses, upwardUses, listedUses, knownFile
    printf "layer check: %d files, %d includes, faults: %d\n", files, includes, faults
    exit (faults > 0 ? 1 : 0)
}
'
