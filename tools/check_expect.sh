# Shared by the checks' fixture tests (sourced): expect NAME STATUS TEXT... runs the check $check on
# the tree $work/tree and counts a failure in $failures unless it ends with STATUS and prints each
# TEXT.
expect() {
    name=$1
    status=$2
    shift 2
    got=0
    sh "$check" "$work/tree" >"$work/out" 2>&1 || got=$?
    if [ "$got" -ne "$status" ]; then
        echo "FAIL $name: status $got, expected $status"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
        return
    fi
    for text in "$@"; do
        if ! grep -qF -- "$text" "$work/out"; then
            echo "FAIL $name: no \"$text\" in"
            sed 's/^/    /' "$work/out"
            failures=$((failures + 1))
            return
        fi
    done
    echo "ok   $name"
}
