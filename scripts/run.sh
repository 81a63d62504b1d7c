#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game headless.
# It configures the same build folder as scripts/test.sh, tests included, so that either
# script may run first and the other still finds every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release -DFIRETEAM_TESTS=ON >/dev/null
cmake --build --preset release --target fireteam
exec build/release/fireteam autoplay "$@"
