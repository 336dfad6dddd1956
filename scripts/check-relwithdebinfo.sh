#!/usr/bin/env bash
# Builds the whole project as a packager would, RelWithDebInfo, with warnings as errors: its
# -O2 warns where the -O3 of the release tree and the -O1 of the others do not. Built, not
# run. Line tables only: the same warnings, a lighter build.
#   scripts/check-relwithdebinfo.sh [BUILD_DIR]   (default build/relwithdebinfo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/relwithdebinfo}
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}" CCACHE_BASEDIR="$root"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANE_WERROR=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build "$build" -j "$(nproc)"
