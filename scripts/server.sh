#!/usr/bin/env bash
# Builds (when needed) and starts the game's own web service.
#   server.sh [--port N] [--data DIR] [--host ADDRESS] [--seed DIR] [--survival-key KEY]
#             [--request-timeout-ms MS] [--upload-window-ms MS] [--max-database-kb KB]
#             [--game-folder DIR] [--max-connections N] [--max-downloads-per-address N]
# Defaults: port 8080 on 127.0.0.1, data in ./server-data. --port 0 picks a free port and
# prints it as the first line. SIGTERM or Ctrl-C stops it cleanly.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/release/veltrane-server"
if [[ ! -x "$binary" ]]; then
    "$root/scripts/install-deps.sh"
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
    cmake --build "$root/build/release" --target veltrane-server >&2
fi
exec "$binary" "$@"
