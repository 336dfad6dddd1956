#!/usr/bin/env bash
# Regenerates tools/content/tournament_tables.txt, the tables of the content tournament's
# 1-seed run of the designs as shipped (tools/content/README.md), from a release build:
#   bash scripts/tournament-tables.sh            # write the tables
#   bash scripts/tournament-tables.sh --check    # fail when the committed tables are stale
# A second argument names the tournament program (default build/release/tools/...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-write}
tool=${2:-"$root/build/release/tools/content_tournament"}
tables="$root/tools/content/tournament_tables.txt"
if [ ! -x "$tool" ]; then
    echo "No tournament program at $tool: build the release tree first" \
        "(cmake --build build/release --target content_tournament)." >&2
    exit 1
fi
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
# The tool reads the install data from the repository root.
(cd "$root" && "$tool" --seeds 1 > "$fresh")
case "$mode" in
--check)
    if ! diff -u "$tables" "$fresh"; then
        echo "tools/content/tournament_tables.txt is not the tournament's current 1-seed run." >&2
        echo "If the change is meant, regenerate it and review the diff:" >&2
        echo "  bash scripts/tournament-tables.sh" >&2
        exit 1
    fi
    ;;
write)
    cp "$fresh" "$tables"
    ;;
*)
    echo "usage: $0 [--check] [tournament program]" >&2
    exit 2
    ;;
esac
