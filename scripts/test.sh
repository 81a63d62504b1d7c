#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh            release build
#   scripts/test.sh asan       AddressSanitizer + UndefinedBehaviorSanitizer build
# FIRETEAM_WERROR=ON turns warnings into errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/deps.sh
scripts/check-layers.sh
cmake --preset "$preset" -DFIRETEAM_TESTS=ON -DFIRETEAM_WERROR="${FIRETEAM_WERROR:-OFF}" >/dev/null
cmake --build --preset "$preset"
# The window tests share one virtual display: with none, run them all under one Xvfb rather
# than each starting its own, which fails now and then on a busy machine.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" ctest --preset "$preset" -j "$(nproc)"
fi
ctest --preset "$preset" -j "$(nproc)"
