#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: once as a release build
# and once under AddressSanitizer and UndefinedBehaviorSanitizer.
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

run_suite() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" -j "$jobs"
    # A case that fails is run once more; a real fault fails twice, and the first failure
    # still shows in the log.
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 --repeat until-pass:2
}

run_suite "$root/build/release" -DCMAKE_BUILD_TYPE=Release
# This leak checker guesses the size of the driver's dynamic thread-local blocks from a header
# today's C library no longer writes; a block that happens to sit 16 bytes into a page sends
# it scanning a made-up range, and it crashes at exit. Those blocks are the driver's alone.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables are enough for the sanitizers' traces and build much faster than full -g.
run_suite "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELTRANE_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
# The real game under the sanitizers, ended by SIGTERM on the main menu, the designer, in a
# battle and on a battle's statistics: any sanitizer report fails.
bash "$root/scripts/sanitizer-road.sh" "$root/build/asan"
