#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game from the repository root,
# which is the install folder: every data path is relative to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --target veltrane
cd "$root"
exec "$root/build/release/veltrane" "$@"
