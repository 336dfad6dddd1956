#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a fixed number of inputs from
# a fixed seed, starting from its committed seeds in fuzz/corpus/<target>/ when it has any.
# The targets come from the list the build writes, so a new target needs no change here.
#   FUZZ_RUNS=<n>  inputs per target (default 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --fuzz
runs=${FUZZ_RUNS:-20000}
build="$root/build/fuzz"

# Light optimisation and line tables: quick to build, fast enough to fuzz, readable traces.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELTRANE_FUZZ=ON -DVELTRANE_TESTS=OFF -DVELTRANE_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target fuzz_targets

# Inputs the run finds go to a scratch corpus under the build folder, emptied first so that
# every run starts from the same seeds; the committed seeds are only read.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
while read -r name binary; do
    [[ -n "$name" ]] || continue
    scratch="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    rm -rf "$scratch" "$artifacts"
    mkdir -p "$scratch" "$artifacts"
    corpora=("$scratch")
    [[ -d "$root/fuzz/corpus/$name" ]] && corpora+=("$root/fuzz/corpus/$name")
    echo "== $name: $runs runs"
    if ! "$binary" -runs="$runs" -seed=1 -timeout=30 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "${corpora[@]}" </dev/null >"$build/$name.log" 2>&1; then
        tail -n 60 "$build/$name.log"
        failed+=("$name")
        continue
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/$name.log" || true
done <"$build/fuzz/fuzz-targets.txt"

if ((${#failed[@]})); then
    echo "Fuzz targets that failed (inputs kept in $build/artifacts/): ${failed[*]}"
    exit 1
fi
