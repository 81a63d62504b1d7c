#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays: in a window when there is a
# display, else headless with the autopilot. The first line says which.
# It configures the same build folder as scripts/test.sh, tests included, so that either
# script may run first and the other still finds every test.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=autoplay
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then mode=play; fi
if [ "$mode" = play ]; then echo "fireteam: display found: playing in a window"; else echo "fireteam: no display: playing headless with the autopilot"; fi
scripts/deps.sh
cmake --preset release -DFIRETEAM_TESTS=ON >/dev/null
cmake --build --preset release --target fireteam
if [ "$mode" = play ]; then
  status=0
  build/release/fireteam play "$@" || status=$?
  # 3: the window could not be opened after all; play on headless.
  if [ "$status" -ne 3 ]; then exit "$status"; fi
  echo "fireteam: the window did not open: playing headless with the autopilot"
fi
exec build/release/fireteam autoplay "$@"
