#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: once as a release build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer; then the tests of the
# threaded folders under ThreadSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

# Headless: no display, no sound card, a home of its own.
export SDL_VIDEODRIVER=offscreen
export SDL_AUDIODRIVER=dummy
export ALSOFT_DRIVERS=null
export LIBGL_ALWAYS_SOFTWARE=1
# The software rasteriser draws on the calling thread: fewer threads for the leak checker to
# stop at exit, where its tracer has crashed on the driver's worker threads.
export LP_NUM_THREADS=0
unset DISPLAY WAYLAND_DISPLAY
# Keep the compiler cache of the real home.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths below the root hash as relative ones, so a clone in another folder still hits.
export CCACHE_BASEDIR="$root"
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
export HOME="$test_home" XDG_CONFIG_HOME="$test_home/.config" XDG_DATA_HOME="$test_home/.local/share"
# Mesa keeps its shader cache there; otherwise it lands in the real home.
export XDG_CACHE_HOME="$test_home/.cache"
mkdir -p "$XDG_CACHE_HOME"
export no_proxy="127.0.0.1,localhost" NO_PROXY="127.0.0.1,localhost"

# The output of one entry in a ctest log written with --output-on-failure.
entry_output() {
    awk -v t="$1" '
        index($0, " " t " ") && /Test +#/ { on = 1; next }
        on && /^ *[0-9]+\/[0-9]+ Test +#/ { exit }
        on { print }' "$2"
}

# The cases a shard's output names as failed, and the case that was running when it ended
# (a crash, or a hang cut off by the timeout).
failed_cases() {
    {
        sed -nE 's/^\[  FAILED  \] ([^ ,]+)( \(.*)?(, where .*)?$/\1/p' <<< "$1" | { grep -vE '^[0-9]+$' || true; }
        awk '/^\[ RUN      \] / { run = $4 }
            /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { if ($4 == run) run = "" }
            END { if (run != "") print run }' <<< "$1"
    } | sort -u
}

# run_suite DIR CMAKE_ARGS...: builds a tree and runs its tests, each test binary in a few
# shards (and any other whole entry).
run_suite() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    local log="$dir/ctest-first-run.log"
    if ctest --test-dir "$dir" -LE '^case$' --output-on-failure -j "$jobs" --output-log "$log"; then
        return 0
    fi
    # A failed entry is looked at again only to name its cases. It counts as passed only when
    # its first run is the leak checker's crash at exit (below): every case of it passed
    # ("[  PASSED  ]", no "[  FAILED  ]"), LeakSanitizer itself failed, and the entry passes
    # when run again. Otherwise each case it names (a case entry names itself) is run alone:
    # one that passes alone is named FLAKY (it depends on chance, or on what an earlier case of
    # its shard left behind), and the run fails.
    local name first status=0 exit_crash=() flaky=() failed=() case cases
    while IFS=: read -r _ name; do
        [ -n "$name" ] || continue
        first=$(entry_output "$name" "$log")
        if grep -q "LeakSanitizer has encountered a fatal error" <<< "$first" &&
            grep -q "\[  PASSED  \]" <<< "$first" && ! grep -q "\[  FAILED  \]" <<< "$first"; then
            if ctest --test-dir "$dir" --output-on-failure -R "^${name//./\\.}\$" \
                > "$dir/ctest-second-run.log" 2>&1; then
                exit_crash+=("$name")
            else
                failed+=("$name")
                status=1
            fi
            continue
        fi
        status=1
        if [[ $name =~ \.shard[0-9]+of[0-9]+$ ]]; then
            cases=$(failed_cases "$first" | sed "s/^/${name%%.*}./")
        else
            failed+=("$name")
            continue
        fi
        if [ -z "$cases" ]; then
            failed+=("$name (no case named in its output)")
            continue
        fi
        while read -r case; do
            if ctest --test-dir "$dir" --output-on-failure -R "^${case//./\\.}\$" \
                >> "$dir/ctest-second-run.log" 2>&1; then
                flaky+=("$case")
            else
                failed+=("$case")
            fi
        done <<< "$cases"
    done < "$dir/Testing/Temporary/LastTestsFailed.log"
    echo "== Summary of $dir"
    [ ${#exit_crash[@]} -eq 0 ] || printf 'Leak checker crashed at exit, passed on a second run: %s\n' "${exit_crash[@]}"
    [ ${#flaky[@]} -eq 0 ] || printf 'FLAKY, failed first and passed alone: %s\n' "${flaky[@]}"
    [ ${#failed[@]} -eq 0 ] || printf 'FAILED: %s\n' "${failed[@]}"
    return $status
}

# Every tree builds with warnings as errors (VELTRANE_WERROR, off by default for packagers).
werror=-DVELTRANE_WERROR=ON
run_suite "$root/build/release" -DCMAKE_BUILD_TYPE=Release "$werror"
# This leak checker guesses the size of the driver's dynamic thread-local blocks from a header
# today's C library no longer writes; a block that happens to sit 16 bytes into a page sends
# it scanning a made-up range, and it crashes at exit. Those blocks are the driver's alone.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables are enough for the sanitizers' traces and build much faster than full -g.
run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 "$werror"
# The real game under the sanitizers, ended by SIGTERM on the main menu, the designer, in a
# battle and on a battle's statistics: any sanitizer report fails.
bash "$root/scripts/sanitizer-road.sh" "$root/build/asan"
# The folders whose code runs worker threads (the campaign's battle preparation and fleet
# upload, the online screens' requests, the battles beside them) under ThreadSanitizer: any
# race fails the case. Only those folders' test binaries are built in this tree, optimised a
# little so the battles keep a sane pace.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp"
run_suite "$root/build/tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_TSAN=ON -DVELTRANE_BENCH=OFF "$werror" \
    "-DVELTRANE_TEST_FOLDERS=campaign;campaignui;online;battle" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1"
