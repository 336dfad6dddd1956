#!/usr/bin/env bash
# Builds the fuzz targets and runs each one for a fixed number of inputs from a fixed seed,
# starting from its committed seeds in fuzz/corpus/<target>/. The targets come from the list
# the build writes, so a new target needs no change here.
#   (default)      in the sanitizer tree that scripts/test.sh builds, with the replay driver:
#                  blind mutations, no extra build and no clang (what CI runs)
#   --libfuzzer    a clang build of its own with libFuzzer's coverage-guided engine
#   FUZZ_RUNS=<n>  inputs per target (default 3000 replayed, 20000 with libFuzzer)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
engine=replay
[[ "${1:-}" == "--libfuzzer" ]] && engine=libfuzzer
# Headless and in a home of its own, like the tests.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$root"
fuzz_home=$(mktemp -d)
trap 'rm -rf "$fuzz_home"' EXIT
export HOME="$fuzz_home" XDG_CONFIG_HOME="$fuzz_home/.config" XDG_CACHE_HOME="$fuzz_home/.cache"

if [[ $engine == replay ]]; then
    "$root/scripts/install-deps.sh"
    runs=${FUZZ_RUNS:-3000}
    build="$root/build/asan"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON \
        -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
    cmake --build "$build" -j "$(nproc)" --target fuzz_targets
else
    "$root/scripts/install-deps.sh" --fuzz
    runs=${FUZZ_RUNS:-20000}
    build="$root/build/fuzz"
    # Light optimisation and line tables: quick to build, fast enough to fuzz, readable traces.
    # Warnings stay warnings under clang: CI holds GCC's trees to them (scripts/test.sh).
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DVELTRANE_FUZZ=ON -DVELTRANE_TESTS=OFF -DVELTRANE_BENCH=OFF -DVELTRANE_WERROR=OFF
    cmake --build "$build" -j "$(nproc)" --target fuzz_targets
fi
# Some targets read the game's own data, from the install folder.
cd "$root"

# Inputs the run finds go to a scratch corpus under the build folder, emptied first so that
# every run starts from the same seeds; the committed seeds are only read.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One target a core at a time; each writes its own log and leaves its exit status beside it,
# and the reports follow in the list's order.
run_target() {
    local name=$1 binary=$2 scratch="$build/fuzz-corpus/$1" artifacts="$build/fuzz-artifacts/$1"
    rm -rf "$scratch" "$artifacts"
    mkdir -p "$scratch" "$artifacts"
    local corpora=("$scratch")
    [[ -d "$root/fuzz/corpus/$name" ]] && corpora+=("$root/fuzz/corpus/$name")
    # A target's dictionary, fuzz/<name>.dict, when it has one.
    local dictionary=()
    [[ -f "$root/fuzz/$name.dict" ]] && dictionary=(-dict="$root/fuzz/$name.dict")
    local status=0
    "$binary" -runs="$runs" -seed=1 -timeout=30 -print_final_stats=1 "${dictionary[@]}" \
        -artifact_prefix="$artifacts/" "${corpora[@]}" </dev/null >"$build/fuzz-$name.log" 2>&1 ||
        status=$?
    echo "$status" >"$build/fuzz-$name.status"
}
targets=()
while read -r name binary; do
    [[ -n "$name" ]] || continue
    targets+=("$name")
    rm -f "$build/fuzz-$name.status"
    while (($(jobs -rp | wc -l) >= $(nproc))); do
        wait -n || true
    done
    run_target "$name" "$binary" &
done <"$build/fuzz/fuzz-targets.txt"
wait
failed=()
for name in "${targets[@]}"; do
    echo "== $name: $runs runs"
    if [[ "$(cat "$build/fuzz-$name.status" 2>/dev/null)" != 0 ]]; then
        tail -n 60 "$build/fuzz-$name.log"
        failed+=("$name")
        continue
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$build/fuzz-$name.log" || true
done

if ((${#failed[@]})); then
    echo "Fuzz targets that failed (inputs kept in $build/fuzz-artifacts/): ${failed[*]}"
    exit 1
fi
