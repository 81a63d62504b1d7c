#!/usr/bin/env python3
"""Win rates and what decided them, from many `fireteam autoplay` matches run side by side.

  scripts/sweep.py --map 0 --levels 1-40 --seeds 1-10          # story, one row per level
  scripts/sweep.py --map 2 --levels 1-10 --seeds 1-10          # survival
  scripts/sweep.py --tdm easy,medium,hard --seeds 1-20         # team deathmatch
  scripts/sweep.py --free --seeds 1-10                          # free mode

Every match runs on a fresh profile of its own with every level unlocked (and --coins for a
deathmatch's fee). At most --jobs matches run at once (default 6: the machine is shared).
The table gives wins, losses by the clock, coins paid per simulated minute of the match, and
the share of soldiers killed within 3 s of taking cover or of setting off on a flank.
"""
import argparse
import concurrent.futures as cf
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BIN = os.path.join(HERE, "..", "build", "release", "fireteam")
UNLOCK = {0: ["Env_1", "UnlockedLevels0"], 1: ["Env_2", "UnlockedLevels1"], 2: ["Env_3", "UnlockedLevels2"],
          3: ["China", "UnlockedLevels3"]}

STAMP = re.compile(r"^\[\s*([0-9.]+)s\] (.*)$")
RESULT = re.compile(r"^result: (\w+), (?:.*?)coins paid (-?\d+)")
SIM = re.compile(r"^simulated ([0-9.]+) s")
ACT = re.compile(r"^(\S+ #\d+) (takes cover|moves up to cover|flanks) at")
KILL = re.compile(r"^kill: (\S+ #\d+) ")
HEALTH0 = re.compile(r"health 0 of ")
HUDCOINS = re.compile(r"^hud: .*\| coins (\d+) ")
HUDTIMER = re.compile(r"\| timer (\d+):(\d+) ")


def span(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def play(binary, args, unlock, coins, seed):
    with tempfile.TemporaryDirectory() as d:
        prof = os.path.join(d, "p.db")
        for key in unlock:
            top = "9" if key in ("Env_3", "UnlockedLevels2") else "39"
            subprocess.run([binary, "profile", "set", key, top, "--profile", prof], check=True,
                           stdout=subprocess.DEVNULL)
        cmd = [binary, "autoplay", *args, "--seed", str(seed), "--profile", prof]
        if coins:
            cmd += ["--coins", str(coins)]
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return parse(out)


def parse(out):
    r = {"won": False, "result": None, "coins": 0, "sim": 0.0, "died": False, "start": None, "end": None,
         "cover": 0, "coverDead": 0, "flank": 0, "flankDead": 0, "hud": [], "timer": None}
    acts = {}  # soldier -> [(time, what)]
    for line in out.splitlines():
        m = RESULT.match(line)
        if m:
            r["result"] = m.group(1)
            r["won"] = m.group(1) == "won"
            r["coins"] = int(m.group(2))
            continue
        m = SIM.match(line)
        if m:
            r["sim"] = float(m.group(1))
            continue
        if line.startswith("scene: ") and r["start"] is None:
            r["start"] = r["end"]
        m = STAMP.match(line)
        if not m:
            continue
        t, body = float(m.group(1)), m.group(2)
        r["end"] = t
        if r["start"] is None and body.startswith("intro:"):
            r["start"] = t
        if HEALTH0.search(body):
            r["died"] = True
        m = HUDTIMER.search(body)
        if m and body.startswith("hud:"):
            r["timer"] = int(m.group(1)) * 60 + int(m.group(2))
        m = HUDCOINS.match(body)
        if m:
            r["hud"].append(int(m.group(1)))
        m = ACT.match(body)
        if m:
            kind = "flank" if m.group(2) == "flanks" else "cover"
            r[kind] += 1
            acts.setdefault(m.group(1), []).append((t, kind))
            continue
        m = KILL.match(body)
        if m:
            for at, kind in acts.pop(m.group(1), []):
                if t - at <= 3.0:
                    r[kind + "Dead"] += 1
    if r["start"] is None:
        r["start"] = 0.0
    # Free mode pays its kills as they come (the HUD's balance), not at the end.
    if r["hud"] and r["coins"] == 0:
        r["coins"] = max(0, r["hud"][-1] - r["hud"][0])
    return r


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--map", type=int)
    ap.add_argument("--levels", default="1")
    ap.add_argument("--seeds", default="1-10")
    ap.add_argument("--tdm", help="easy,medium,hard (any of them)")
    ap.add_argument("--free", action="store_true")
    ap.add_argument("--free-seconds", type=int, default=600)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--bin", default=DEFAULT_BIN)
    a = ap.parse_args()
    seeds = span(a.seeds)
    rows = []  # (label, args, unlock, coins)
    if a.tdm:
        for d in a.tdm.split(","):
            rows.append((f"tdm {d}", ["--tdm", d], [], 2000))
    elif a.free:
        rows.append(("free", ["--free", "--max-seconds", str(a.free_seconds)], UNLOCK[0], 0))
    else:
        for lv in span(a.levels):
            rows.append((f"map {a.map} L{lv}", ["--map", str(a.map), "--level", str(lv)], UNLOCK[a.map], 0))
    jobs = {}
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for label, args, unlock, coins in rows:
            for s in seeds:
                jobs[pool.submit(play, a.bin, args, unlock, coins, s)] = label
        got = {}
        for f in cf.as_completed(jobs):
            got.setdefault(jobs[f], []).append(f.result())
    print(f"{'match':<12} {'wins':>6} {'clock':>6} {'coins/min':>9} {'cover<3s':>9} {'flank<3s':>9} {'minutes':>7}")
    total = {"cover": 0, "coverDead": 0, "flank": 0, "flankDead": 0}
    for label, *_ in rows:
        rs = got[label]
        wins = sum(r["won"] for r in rs)
        # Lost with the clock's last reading under a HUD interval: the time ran out.
        clock = sum(1 for r in rs if r["result"] == "lost" and r["timer"] is not None and r["timer"] <= 15)
        minutes = sum(max(1e-6, (r["end"] or 0) - r["start"]) for r in rs) / 60.0
        coins = sum(r["coins"] for r in rs)
        for k in total:
            total[k] += sum(r[k] for r in rs)
        cov = sum(r["coverDead"] for r in rs), sum(r["cover"] for r in rs)
        fl = sum(r["flankDead"] for r in rs), sum(r["flank"] for r in rs)
        print(f"{label:<12} {wins:>3}/{len(rs):<2} {clock:>6} {coins / minutes:>9.0f} {cov[0]:>4}/{cov[1]:<4} "
              f"{fl[0]:>4}/{fl[1]:<4} {minutes / len(rs):>7.1f}")
    pc = lambda d, n: f"{100.0 * d / n:.0f}%" if n else "-"
    print(f"killed within 3 s: of covers {pc(total['coverDead'], total['cover'])}, "
          f"of flanks {pc(total['flankDead'], total['flank'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
