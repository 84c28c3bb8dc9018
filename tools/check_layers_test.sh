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
    printf '#pragma once\n' >"$work/tree/high/high_state.h"
    printf '#pragma once\n#include "high/high_state.h"\n' >"$work/tree/core/till.h"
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

[ "$failures" -eq 0 ]
