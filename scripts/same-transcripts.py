#!/usr/bin/env python3
"""Plays the same seeds in several builds and compares the transcripts byte for byte, apart
from the last line (wall-clock time). Every build must already be built.

  scripts/same-transcripts.py [--seeds 20] [--builds release debug asan] [-- extra autoplay options]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys


def transcript(build, seed, extra):
    binary = os.path.join("build", build, "fireteam")
    run = subprocess.run([binary, "autoplay", "--profile", ":memory:", "--seed", str(seed)] + extra, capture_output=True)
    lines = run.stdout.split(b"\n")
    return run.returncode, b"\n".join(lines[:-2])  # the text ends with the wall-clock line and a newline


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--builds", nargs="+", default=["release", "debug", "asan"])
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("extra", nargs="*")
    args = parser.parse_args()
    seeds = range(1, args.seeds + 1)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = {(b, s): pool.submit(transcript, b, s, args.extra) for b in args.builds for s in seeds}
        results = {key: future.result() for key, future in runs.items()}
    differing = 0
    for s in seeds:
        first = results[(args.builds[0], s)]
        same = all(results[(b, s)] == first for b in args.builds[1:])
        statuses = ",".join(str(results[(b, s)][0]) for b in args.builds)
        print(f"seed {s:3d}: {'same' if same else 'DIFFERENT'} (exit {statuses}, {len(first[1].splitlines())} lines)")
        differing += not same
    print(f"{args.seeds - differing} of {args.seeds} seeds give the same transcript in {', '.join(args.builds)}")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
