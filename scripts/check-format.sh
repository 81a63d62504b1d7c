#!/usr/bin/env bash
# Fails if a source file is not in the house style (.clang-format).
#   scripts/check-format.sh          every file under src, tests and bench (CI)
#   scripts/check-format.sh BASE     only the lines changed since BASE
# To put files in the style: clang-format -i FILE..., or git clang-format BASE for changed lines.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format not installed" >&2; exit 1; }
if [ $# -eq 0 ]; then
    mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
    report=$(mktemp)
    trap 'rm -f "$report"' EXIT
    if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
        grep -o '^[^:]*:[0-9]*' "$report" | sort -u | head -20 >&2
        echo "format: the files above are not in the house style; run: clang-format -i FILE..." >&2
        exit 1
    fi
    echo "format: ${#files[@]} files in the house style"
    exit 0
fi
command -v git-clang-format >/dev/null || { echo "format: git-clang-format not installed" >&2; exit 1; }
out=$(git clang-format --diff --extensions h,cpp "$1" -- src tests bench || true)
if [ -n "$out" ] && [ "$out" != "no modified files to format" ] && [[ "$out" != *"did not modify any files"* ]]; then
    echo "$out"
    echo "format: changed lines are not in the house style; run: git clang-format $1" >&2
    exit 1
fi
echo "format: changed lines in the house style"
