#!/usr/bin/env bash
# Fails when a C++ file of the repository drifts from .clang-format; prints the files.
#   check-format.sh --fix   rewrites them instead
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -c -o --exclude-standard '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
    clang-format -i "${files[@]}"
    exit 0
fi
bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
    printf 'Not formatted as .clang-format says (scripts/check-format.sh --fix mends them):\n'
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
