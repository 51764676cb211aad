#!/usr/bin/env bash
# Fails on any line of the project's C++ that .clang-format would change, and names the files.
# Run tools/check-format.sh --fix to format them.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) || { echo "clang-format is missing" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench fuzz tools -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = --fix ]; then
    "$format" -i "${files[@]}"
    exit 0
fi
# One run over every file; clang-format names each file:line that it would change.
mapfile -t bad < <("$format" --dry-run -Werror "${files[@]}" 2>&1 | grep -oE '^[^: ]+\.(cpp|h):' | tr -d : | sort -u)
if [ ${#bad[@]} -gt 0 ]; then
    printf '%s\n' "${bad[@]}"
    echo "${#bad[@]} file(s) not in the project's format: tools/check-format.sh --fix" >&2
    exit 1
fi
echo "format: every file follows .clang-format"
