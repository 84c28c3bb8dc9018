#!/bin/sh
# The layer check on small trees: it passes what the table allows and fails, naming the place, on
# a forbidden include, on two folders that include each other and on a faulty table.
set -eu

check=$(cd "$(dirname "$0")" && pwd)/check_layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A tree of three layers, low < mid < high: each include below is one the table allows.
makeTree() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/platform" "$work/tree/low" "$work/tree/mid" "$work/tree/high" \
        "$work/tree/core" "$work/tree/tests" "$work/tree/build/low"
    cat >"$work/tree/layers.txt" <<'EOF'
# lowest first
platform:
core:     platform
low:      platform
mid:      low
          platform
high:     mid low
EOF
    printf '#pragma once\n' >"$work/tree/platform/codec.h"
    printf '#pragma once\n#include "platform/codec.h"\n' >"$work/tree/low/low.h"
    printf '#include "low/low.h"\n#include "low/other.h"\n' >"$work/tree/low/low.cpp"
    printf '#pragma once\n#include "platform/codec.h"\n' >"$work/tree/high/order_record.h"
    printf '#pragma once\nnamespace high {\nstruct HighState {\n    int total = 0;\n};\n}\n' \
        >"$work/tree/high/high_state.h"
    printf '#pragma once\n#include "high/high_state.h"\nstruct Till {\n    int depth;\n    high::HighState high;\n};\n' \
        >"$work/tree/core/till.h"
    printf '#include "low/low.h"\n#include "platform/codec.h"\n' >"$work/tree/mid/mid.cpp"
    printf '#include "mid/mid.h"\n  #  include "low/low.h"\n' >"$work/tree/high/high.cpp"
    # A record layout of a higher folder is plain data: any folder may include it.
    printf '#include "high/order_record.h"\n' >"$work/tree/low/orders.cpp"
    # Tests and build trees are not the program.
    printf '#include "high/high.h"\n' >"$work/tree/low/low_test.cpp"
    printf '#include "high/high.h"\n' >"$work/tree/tests/helper.cpp"
    printf '#include "high/high.h"\n' >"$work/tree/build/low/generated.cpp"
}

. "$(dirname "$check")/check_expect.sh"

makeTree
expect "allowed includes pass" 0 "layer check: 9 files, 10 includes, faults: 0"

makeTree
printf '#include "core/till.h"\n#include "low/low.h"\n' >"$work/tree/core/core.cpp"
expect "an include the table does not allow" 1 \
    "core/core.cpp:2: core may not include low (low/low.h)" "faults: 1"

makeTree
printf '#include "mid/mid.h"\n' >"$work/tree/low/cycle.cpp"
sed 's/^low: .*/low: platform mid/' "$work/tree/layers.txt" >"$work/layers" &&
    mv "$work/layers" "$work/tree/layers.txt"
expect "two folders that include each other" 1 \
    "layers.txt:5: the folders include each other: low -> mid -> low" \
    "low/cycle.cpp:1: two-way pair low <-> mid, the other way at mid/mid.cpp:1"

makeTree
sed 's/^low: .*/low: platform high/' "$work/tree/layers.txt" >"$work/layers" &&
    mv "$work/layers" "$work/tree/layers.txt"
expect "a loop through three folders of the table" 1 \
    "layers.txt:5: the folders include each other: low -> high -> mid -> low"

makeTree
printf '#pragma once\n#include "low/low.h"\n' >"$work/tree/high/order_record.h"
printf '#include "high/high_state.h"\n' >"$work/tree/core/core.cpp"
expect "a record layout above platform/, a state part outside core/till.h" 1 \
    "high/order_record.h:2: a record layout includes platform/ headers only: low/low.h" \
    "core/core.cpp:1: core may not include high (high/high_state.h)"

makeTree
mkdir -p "$work/tree/extra"
printf '#include "low/low.h"\n' >"$work/tree/extra/extra.cpp"
printf 'mid: nowhere\n' >>"$work/tree/layers.txt"
expect "a folder without a line, a line naming no folder" 1 \
    "extra/extra.cpp: the folder extra has no line in layers.txt" \
    "layers.txt:8: mid has a line already" "layers.txt:5: nowhere is no folder of the table"

# The parts of Till: a folder uses its own part and those of the folders below it; a use by a
# folder below the part's own is a fault, unless the list of uses made before the check holds it.
makeTree
printf 'int f(Till& till) { return till.high.total + till.depth; }\n' >"$work/tree/high/sum.cpp"
printf '// till.high is the part of high/\nint g(Till& till_) { return till_.depth; }\n' \
    >"$work/tree/low/depth.cpp"
expect "a folder uses its own part; comments and members of Till are not parts" 0 \
    "till parts: 1 uses, 0 of a folder above the one using it" "faults: 0"

makeTree
printf '#include "high/high_state.h"\nint f(Till& till) {\n    return till.high.total +\n        till().high.total + till_.high.total;\n}\n' \
    >"$work/tree/low/up.cpp"
printf 'int g(Till& till) { return mytill.high.total + till->high.total; }\n' >"$work/tree/mid/up.cpp"
expect "a lower folder uses a higher folder's part" 1 \
    "low/up.cpp:3 4 4: low may not use till.high, the part of high; see layers.txt" \
    "low/up.cpp:1: low may not include high (high/high_state.h)" \
    "mid/up.cpp:1: mid may not use till.high, the part of high" \
    "till parts: 4 uses, 4 of a folder above the one using it, 0 of them listed" "faults: 4"

makeTree
mkdir -p "$work/tree/tools"
printf '#include "high/high_state.h"\nint f(Till& till) { return till.high.total + till.high.total; }\n' \
    >"$work/tree/low/up.cpp"
printf 'int g(Till& till) { return till.high.total; }\n' >"$work/tree/mid/up.cpp"
printf '# made before\nlow/up.cpp high 2\nmid/up.cpp high 1\n' >"$work/tree/tools/till_part_uses.txt"
expect "uses listed as made before the check pass, with the part's header" 0 \
    "till parts: 3 uses, 3 of a folder above the one using it, 3 of them listed" "faults: 0"

printf 'int g(Till& till) { return till.high.total + till.high.total; }\n' >"$work/tree/mid/up.cpp"
printf 'int f(Till& till) { return till.depth; }\n' >"$work/tree/low/up.cpp"
printf 'mid/up.cpp high\n' >>"$work/tree/tools/till_part_uses.txt"
expect "a listed use grown, a listed use gone, a faulty line of the list" 1 \
    "mid/up.cpp:1 1: mid uses till.high of high 2 times, tools/till_part_uses.txt lists 1" \
    "tools/till_part_uses.txt:2: low/up.cpp uses till.high 0 times now, not 2" \
    "tools/till_part_uses.txt:4: a line is \"file part count\"" "faults: 3"

[ "$failures" -eq 0 ]
