#!/usr/bin/env python3
"""Kills `fireteam autoplay` with SIGKILL at random moments of play on a file profile, again
and again, and checks the profile after every kill:
  - it opens (`fireteam profile show` exits 0) and nothing was set aside as corrupt;
  - no progress value went backwards;
  - every win whose Complete event reached the analytics file is in the profile (the level
    after it unlocked).
Half the kills land at a random moment of the whole run, half in the victory band: just after
the Complete event is written. Each worker plays its own profile from level 1 upwards and
starts a fresh one once the last playable level is unlocked.

  scripts/profile-kill-trials.py [--kills 1000] [--workers 4] [--binary build/release/fireteam]
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

PROGRESS = ["Env_1", "UnlockedLevels0", "TotalKills", "TotalHeadshots", "KillCount"]
LAST_LEVEL = 14


def show(binary, path):
    run = subprocess.run([binary, "profile", "--profile", path, "show"], capture_output=True, text=True)
    values = {}
    for line in run.stdout.splitlines()[1:]:
        key, _, value = line.partition(" = ")
        values[key] = value
    return run.returncode, values


def number(values, key):
    try:
        return int(values.get(key, "0").split()[0])
    except ValueError:
        return None


def completes(analytics):
    try:
        with open(analytics) as f:
            return sum(1 for line in f if '"Complete"' in line)
    except FileNotFoundError:
        return 0


class Tally:
    def __init__(self):
        self.lock = threading.Lock()
        self.counts = {}

    def add(self, name, n=1):
        with self.lock:
            self.counts[name] = self.counts.get(name, 0) + n


def worker(index, args, tally, kills_left, rng, bases):
    base = tempfile.mkdtemp(prefix=f"fireteam-kill-{index}-")
    bases.append(base)
    chain = 0
    folder = None
    while True:
        with kills_left[1]:
            if kills_left[0] <= 0:
                return
        if folder is None:
            chain += 1
            folder = os.path.join(base, f"chain{chain}")
            os.makedirs(folder)
        profile = os.path.join(folder, "profile.db")
        analytics = os.path.join(folder, "analytics.jsonl")
        rc, before = show(args.binary, profile)
        env = number(before, "Env_1") or 0
        if env >= LAST_LEVEL:
            folder = None  # every playable level is open: a fresh profile
            continue
        level = env + 1
        completes_before = completes(analytics)
        in_band = rng.random() < 0.5
        seed = rng.randrange(1, 1 << 30)
        proc = subprocess.Popen([args.binary, "autoplay", "--profile", profile, "--level", str(level), "--seed", str(seed), "--quiet"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started = time.monotonic()
        killed = False
        if in_band:
            # Wait for the Complete event to reach the file, then kill inside the band.
            while proc.poll() is None and completes(analytics) == completes_before and time.monotonic() - started < 30:
                time.sleep(0.0005)
            if proc.poll() is None:
                time.sleep(rng.uniform(0, 0.025))
        else:
            deadline = started + rng.uniform(0, args.run_seconds)
            while proc.poll() is None and time.monotonic() < deadline:
                time.sleep(0.001)
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            killed = True
        proc.wait()
        if not killed:
            tally.add("runs that ended before their kill")
            continue
        with kills_left[1]:
            if kills_left[0] <= 0:
                return
            kills_left[0] -= 1
        tally.add("kills")
        won = completes(analytics) > completes_before
        if won:
            tally.add("kills after a Complete event was written")
        rc, after = show(args.binary, profile)
        if rc != 0:
            tally.add("UNOPENABLE FILES")
            print(f"unopenable: {profile}", file=sys.stderr)
            folder = None
            continue
        if any(name.startswith("profile.db.corrupt") for name in os.listdir(folder)):
            tally.add("FILES SET ASIDE AS CORRUPT")
            folder = None
            continue
        for key in PROGRESS:
            a, b = number(before, key), number(after, key)
            if a is not None and b is not None and b < a:
                tally.add(f"VALUES GONE BACKWARDS ({key})")
        if won:
            if (number(after, "Env_1") or 0) >= level:
                tally.add("wins with Complete written, in the file")
            else:
                tally.add("WINS WITH COMPLETE WRITTEN, LOST")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--binary", default="build/release/fireteam")
    parser.add_argument("--run-seconds", type=float, default=1.0, help="wall time over which the random kills spread")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    tally = Tally()
    kills_left = [args.kills, threading.Lock()]
    bases = []
    threads = [threading.Thread(target=worker, args=(i, args, tally, kills_left, random.Random(1000 + i), bases))
               for i in range(args.workers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for name, n in sorted(tally.counts.items()):
        print(f"{n:6d}  {name}")
    bad = sum(n for name, n in tally.counts.items() if name.split(" (")[0].isupper())
    if bad:
        print("profiles kept for a look: " + " ".join(bases))
    else:
        for base in bases:
            shutil.rmtree(base, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
