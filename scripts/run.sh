#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DFIRETEAM_TESTS=OFF >/dev/null
cmake --build --preset release --target fireteam
exec build/release/fireteam autoplay "$@"
