#!/usr/bin/env bash
# The content tools that work in a scratch folder, run where they must refuse (a folder that is
# not the repository root): each refuses, and leaves nothing behind in the temporary folder. A
# folder of the name the seed tool once took for itself, someone else's, is neither used nor
# removed.
#   tool-scratch-check.sh <make_seed_challenges> <campaign_run>
set -euo pipefail
(($# == 2)) || {
    echo "usage: $0 <make_seed_challenges> <campaign_run>" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/temporary" "$work/elsewhere"
mkdir "$work/temporary/veltrane-seed-challenges"
echo "not the tool's" >"$work/temporary/veltrane-seed-challenges/keep"

status=0
for tool in "$@"; do
    tool=$(realpath "$tool")
    name=$(basename "$tool")
    if [[ ! -x $tool ]]; then
        echo "$name: no such program"
        status=1
        continue
    fi
    if (cd "$work/elsewhere" && TMPDIR="$work/temporary" "$tool" >"$work/out" 2>&1); then
        echo "$name ran outside the repository root:"
        cat "$work/out"
        status=1
    fi
    left=$(ls -A "$work/temporary" | grep -vx 'veltrane-seed-challenges' || true)
    if [[ -n $left ]]; then
        echo "$name left in the temporary folder: $left"
        status=1
    fi
    kept="$work/temporary/veltrane-seed-challenges"
    if [[ $(ls -A "$kept") != keep || $(cat "$kept/keep" 2>/dev/null) != "not the tool's" ]]; then
        echo "$name took a folder that was not its own"
        status=1
    fi
done
((status == 0)) && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $status
