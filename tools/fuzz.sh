#!/usr/bin/env bash
# Runs every fuzz target the fuzz build made (BUILD/fuzz/fuzz_<name>, seeds in fuzz/corpus/<name>/).
#   tools/fuzz.sh check BUILD RUNS     each target over its seeds, then RUNS more executions; for make test
#   tools/fuzz.sh run BUILD SECONDS    all targets side by side for SECONDS each; for make fuzz
# New inputs are kept in BUILD/corpus/<name>/ (never in the seed folders), crashes in BUILD/artifacts/.
set -euo pipefail
mode=${1:?check or run}
build=${2:?build folder}
amount=${3:?runs or seconds}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

targets=("$build"/fuzz/fuzz_*)
[ -x "${targets[0]}" ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }
mkdir -p "$build/artifacts"

run_one() {
    local target=$1 name=${1##*/fuzz_} work
    local seeds="$source_dir/fuzz/corpus/$name"
    [ -d "$seeds" ] || { echo "$name: no seed corpus in fuzz/corpus/$name" >&2; return 1; }
    local common=(-artifact_prefix="$build/artifacts/$name-" -print_final_stats=1)
    if [ "$mode" = check ]; then
        # A fresh work folder: the same fixed number of executions from the same seeds every time.
        work=$(mktemp -d)
        trap 'rm -rf "$work"' RETURN
        "$target" "${common[@]}" -seed=1 -runs="$amount" "$work" "$seeds" >"$build/artifacts/$name.log" 2>&1 ||
            { tail -n 40 "$build/artifacts/$name.log" >&2; echo "fuzz_$name FAILED (log: $build/artifacts/$name.log)" >&2; return 1; }
    else
        mkdir -p "$build/corpus/$name"
        "$target" "${common[@]}" -max_total_time="$amount" -timeout=10 "$build/corpus/$name" "$seeds" \
            >"$build/artifacts/$name.log" 2>&1 ||
            { tail -n 40 "$build/artifacts/$name.log" >&2; echo "fuzz_$name FAILED (log: $build/artifacts/$name.log)" >&2; return 1; }
    fi
    echo "fuzz_$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/artifacts/$name.log" | grep -o '[0-9]*$') executions, clean"
}

status=0
if [ "$mode" = check ]; then
    for target in "${targets[@]}"; do run_one "$target" || status=1; done
else
    pids=()
    for target in "${targets[@]}"; do run_one "$target" & pids+=($!); done
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
fi
exit $status
