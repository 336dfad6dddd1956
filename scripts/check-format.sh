#!/usr/bin/env bash
# Fails when a C++ file of the repository drifts from .clang-format; prints the files.
#   check-format.sh --fix   rewrites them instead
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -c -o --exclude-standard '*.cpp' '*.h')
# Starting clang-format is most of its cost, so each process takes a batch of files and the
# batches run side by side.
if [[ "${1:-}" == "--fix" ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" clang-format -i
    exit 0
fi
status=0
report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -n 64 -P "$(nproc)" clang-format --dry-run -Werror 2>&1 >/dev/null) || status=$?
mapfile -t bad < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error: code should be clang-formatted' <<<"$report" |
    cut -d: -f1 | sort -u)
if ((${#bad[@]})); then
    printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix mends them):\n'
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
if ((status != 0)); then
    printf 'clang-format failed:\n%s\n' "$report"
    exit 1
fi
