#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the game from the repository root,
# which is the install folder: every data path is relative to it.
# Unless VELTRANE_SERVER names a server, the game's own web service runs on a loopback port
# beside it, with its data in the player's folder, and stops when the game ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if [[ ! -x "$root/build/release/veltrane" ]]; then
    # A first build compiles all of the game: about 650 s of CPU time, shared over the cores.
    cores=$(nproc)
    echo "play.sh: building the game for the first time, about $(((650 / cores + 59) / 60))" \
        "minute(s) on this machine's $cores core(s); later builds only redo what changed."
fi
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/release" --target veltrane veltrane-server
cd "$root"
if [[ -n "${VELTRANE_SERVER:-}" ]]; then
    exec "$root/build/release/veltrane" "$@"
fi

docs=${XDG_DOCUMENTS_DIR:-$HOME/Documents}
data="$docs/My Games/Veltrane/server"
mkdir -p "$data"
portfile=$(mktemp)
"$root/build/release/veltrane-server" --port 0 --data "$data" >"$portfile" 2>>"$data/server.log" &
server_pid=$!
stop_server() {
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    rm -f "$portfile"
}
trap stop_server EXIT
port=
for _ in $(seq 100); do
    port=$(head -n 1 "$portfile" 2>/dev/null || true)
    [[ -n "$port" ]] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.05
done
if [[ -n "$port" ]]; then
    export VELTRANE_SERVER="http://127.0.0.1:$port"
else
    echo "play.sh: the local server did not start (see $data/server.log); playing offline" >&2
fi
"$root/build/release/veltrane" "$@"
