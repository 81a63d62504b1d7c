#!/usr/bin/env bash
# Fails if lines changed since BASE (default: where this branch left main) are not in the house
# style (.clang-format). Older code is formatted as it is touched, not all at once, so that
# nobody's work in flight is reformatted under them.
#   scripts/check-format.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v git-clang-format >/dev/null || { echo "format: git-clang-format not installed, skipped" >&2; exit 0; }
base="${1:-$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)}"
out=$(git clang-format --diff --extensions h,cpp "$base" -- src tests bench || true)
if [ -n "$out" ] && [ "$out" != "no modified files to format" ] && [[ "$out" != *"did not modify any files"* ]]; then
    echo "$out"
    echo "format: changed lines are not in the house style; run: git clang-format $base" >&2
    exit 1
fi
echo "format: changed lines in the house style"
