#!/usr/bin/env bash
# Instructions a frame of play, counted by callgrind, which do not depend on the machine or its load.
# Each match runs twice under callgrind: whole, and to about one second in. The start (screens,
# scene load, navigation mesh) is the same in both, so the difference in instructions over the
# difference in frames is what a frame of the match costs.
#
#   scripts/instructions-per-frame.sh [BUILD_DIR]      default build/release (built if missing)
#
# valgrind comes from scripts/deps.sh --profiling, which this script runs when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
bin=$build/fireteam
if [ ! -x "$bin" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target fireteam -j 3
fi
command -v valgrind >/dev/null || scripts/deps.sh --profiling

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export FIRETEAM_CACHE_DIR=$tmp/cache  # every run after the first loads its mesh, as a player's would
"$bin" profile --profile "$tmp/unlocked.db" set Env_2 9 >/dev/null  # map 1 playable up to level 10

# The match seconds of a run's last line: "simulated 111.2 s in ...".
match_seconds() { tail -n 1 "$1" | sed -n 's/^simulated \([0-9.]*\) s in.*/\1/p'; }
# A run's instructions, from callgrind's totals.
instructions() { sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$1" | head -n 1; }

# Plays one match on a fresh copy of the unlocked profile: autoplay ARGS... > OUT
play() {
  local out=$1
  shift
  cp "$tmp/unlocked.db" "$tmp/p.db"
  rm -f "$tmp"/p.db-*
  "$@" --profile "$tmp/p.db" --quiet >"$out" 2>/dev/null || true
}

# measure NAME GOAL ARGS... : prints the frame's instructions for one match (GOAL 0: none).
measure() {
  local name=$1 goal=$2
  shift 2
  # Natively first, to fill the mesh cache and learn how long the screens before the match take.
  play "$tmp/probe.txt" "$bin" autoplay "$@" --max-seconds 60
  local cut
  cut=$(awk -v m="$(match_seconds "$tmp/probe.txt")" 'BEGIN { print int(60 - m + 0.999) + 1 }')
  play "$tmp/whole.txt" valgrind --tool=callgrind --callgrind-out-file="$tmp/whole.cg" "$bin" autoplay "$@"
  play "$tmp/start.txt" valgrind --tool=callgrind --callgrind-out-file="$tmp/start.cg" "$bin" autoplay "$@" --max-seconds "$cut"
  awk -v name="$name" -v a="$(instructions "$tmp/whole.cg")" -v b="$(instructions "$tmp/start.cg")" \
    -v sa="$(match_seconds "$tmp/whole.txt")" -v sb="$(match_seconds "$tmp/start.txt")" -v goal="$goal" 'BEGIN {
    frames = int((sa - sb) * 60 + 0.5)
    per = (a - b) / frames
    line = sprintf("%-26s %8.0f instructions a frame over %6d frames", name, per, frames)
    if (goal > 0) line = line sprintf("   (goal %d: %s)", goal, per <= goal ? "met" : "NOT met")
    print line
  }'
}

measure "level 1, seed 1" 90000 --map 0 --level 1 --seed 1
measure "map 1 level 10, seed 1" 0 --map 1 --level 10 --seed 1
measure "deathmatch easy, seed 1" 0 --tdm easy --coins 5000 --seed 1
measure "survival level 1, seed 1" 0 --map 2 --level 1 --seed 1
