#!/usr/bin/env bash
# Plays scripted moments in the window under a virtual display and writes docs/gallery/*.png.
# One shot a line below: NAME | fireteam play options | script (\n between lines) | play second of
# the shot. Add your own lines; `scripts/gallery.sh NAME...` makes only those.
#   scripts/gallery.sh            (needs a release build: cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/fireteam
[ -x "$bin" ] || { echo "gallery: build the release preset first ($bin is missing)" >&2; exit 1; }
out=docs/gallery
mkdir -p "$out"
work=$(mktemp -d /tmp/fireteam-gallery-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/fireteam"
printf 'quality = high\nantialiasing = fxaa\n' > "$work/config/fireteam/settings.ini"

start='wait 0.2\nclick StartMission\nwait 2.5\n'
fight='wait 0.2\nclick StartMission\nautopilot 60\n'
SHOTS=(
  "menu        | --coins 5000 | wait 0.5\nclick Accept\nwait 6\nkey press Escape\nwait 0.5\nkey press Tab\nkey press Return\nwait 0.3\nkey press Escape\nwait 0.5\nwait 2\n | 9.5"
  "yard        | --level 1 | $start | 2.2"
  "yard-fight  | --level 1 | $fight | 40"
  "outskirts   | --level 1 | set SelectedLevelID 14\nload GamePlayLevelBased4\nwait 2.5\nclick StartMission\nwait 9\n | 11"
  "outskirts-fight | --level 1 | set SelectedLevelID 14\nload GamePlayLevelBased4\nwait 2.5\nclick StartMission\nautopilot 60\n | 40"
  "arabian     | --map 1 --level 1 | $start | 2.2"
  "arabian-fight | --map 1 --level 1 | $fight | 40"
  "china       | --map 3 --level 1 | $start | 2.2"
  "china-fight | --map 3 --level 1 | $fight | 40"
  "survival    | --map 2 --level 1 | wait 2.5\n | 2.2"
  "survival-fight | --map 2 --level 1 | autopilot 60\n | 30"
  "arena       | --tdm easy --coins 5000 | wait 3\n | 2.5"
  "arena-fight | --tdm easy --coins 5000 | autopilot 60\n | 30"
  "forest      |  | load GamePlayFree\nwait 0.6\nclick StartMission\nwait 3\n | 3.2"
  "forest-fight |  | load GamePlayFree\nwait 0.6\nclick StartMission\nautopilot 60\n | 30"
  "store       | --coins 5000 | wait 0.5\nclick Accept\nwait 6\nkey press Escape\nwait 0.5\nkey press Tab\nkey press Return\nwait 0.3\nkey press Escape\nwait 0.5\npress Store\nwait 4\n | 12"
  "store-guns  | --coins 5000 | wait 0.5\nclick Accept\nwait 6\nkey press Escape\nwait 0.5\nkey press Tab\nkey press Return\nwait 0.3\nkey press Escape\nwait 0.5\npress Store\nwait 4\nclick Tab1\nwait 1\n | 0"
  "aim         | --level 1 | set Gun4 1\nset CurrentGun 4\nload GamePlayLevelBased\nwait 0.5\nclick StartMission\nwait 4\nmouse down right\nwait 1\n | 0"
  "aim-scope   | --level 1 | set Gun19 1\nset CurrentGun 19\nload GamePlayLevelBased\nwait 0.5\nclick StartMission\nwait 4\nmouse down right\nwait 1\n | 0"
  "muzzle-light | --level 1 | $start""wait 2\nmouse move 0 220\nwait 0.3\nmouse down left\nwait 0.02\n | 0"
  "win         | --level 1 | wait 0.2\nclick StartMission\nautopilot 200\nwait 1\n | 0"
  "lose        | --level 1 | wait 0.2\nclick StartMission\nwait 200\n | 0"
  "watch       | --watch --level 1 | | 40"
)

want=" $* "
for line in "${SHOTS[@]}"; do
  IFS='|' read -r name opts script at <<<"$line"
  name=$(echo $name); at=$(echo $at)
  [ $# -eq 0 ] || [[ "$want" == *" $name "* ]] || continue
  printf "$script" > "$work/$name.txt"
  # No script: the autopilot plays (--watch takes no script).
  scriptopt=(--draw-every 15 --script "$work/$name.txt")
  [ -n "$(echo $script)" ] || scriptopt=()
  # A time: the frame at that second of play. 0: the script's own last line takes it, when the
  # moment comes (an end screen).
  if [ "$at" = 0 ]; then
    shot=(--quit-at-end --pictures "$out")
    printf 'screenshot %s.png\n' "$name" >> "$work/$name.txt"
  else
    shot=(--screenshot-at "$at" "$out/$name.png" --frames "$(awk "BEGIN { print int($at * 60) + 3 }")")
  fi
  echo "gallery: $name"
  # shellcheck disable=SC2086
  xvfb-run -a -s "-screen 0 1920x1080x24" env SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
    "$bin" play --profile :memory: --size 1280x720 $opts "${scriptopt[@]}" "${shot[@]}" >"$work/$name.log" 2>&1 ||
    { echo "gallery: $name failed, its log:" >&2; tail -5 "$work/$name.log" >&2; }
done
# A palette of 256 colours keeps the committed pictures small (ImageMagick, when it is there).
if command -v convert >/dev/null; then
  for f in "$out"/*.png; do convert "$f" -dither None -colors 256 "PNG8:$f"; done
fi
ls -la "$out"
