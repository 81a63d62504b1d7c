#!/usr/bin/env python3
"""Win rates and what decided them, from many `fireteam autoplay` matches run side by side.

  scripts/sweep.py --map 0 --levels 1-40 --seeds 1-10          # story, one row per level
  scripts/sweep.py --map 2 --levels 1-10 --seeds 1-10          # survival
  scripts/sweep.py --tdm easy,medium,hard --seeds 1-20         # team deathmatch
  scripts/sweep.py --free --seeds 1-10                          # free mode
  scripts/sweep.py --report m0.json m1.json m2.json m3.json tdm.json free.json   # the economy

Every match runs on a fresh profile of its own with every level unlocked (and --coins for a
deathmatch's fee). At most --jobs matches run at once (default 6: the machine is shared).
The table gives wins, losses by the clock, coins paid per simulated minute of the match, and
the share of soldiers killed within 3 s of taking cover or of setting off on a flank; --save keeps
the rows, and --report reads saved rows back for coins per minute by mode (measured, and for a
player who wins at the target win rate `fireteam economy` prints) and the story missions each
gun takes to afford.
"""
import argparse
import json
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
RESULT = re.compile(r"^result: (\w+)[ ,](?:.*?)coins paid (-?\d+) \(kills (\d+)")
FEE = re.compile(r"entry fee (\d+) coins")
SIM = re.compile(r"^simulated ([0-9.]+) s")
ACT = re.compile(r"^(\S+ #\d+) (takes cover|moves up to cover|flanks) at")
KILL = re.compile(r"^kill: (\S+ #\d+) ")
HEALTH0 = re.compile(r"health 0 of ")
HUDCOINS = re.compile(r"^hud: .*\| coins (\d+) ")
HUDTIMER = re.compile(r"\| timer (\d+):(\d+) ")


def economy(binary):
    """The game's coin table as `fireteam economy` prints it."""
    out = subprocess.run([binary, "economy"], stdout=subprocess.PIPE, text=True, check=True).stdout
    e = {"tdm": {}, "guns": [], "targets": {}, "store": 0}
    for line in out.splitlines():
        m = re.match(r"deathmatch (\w+) fee (\d+) prize (\d+) finish (\d+)", line)
        if m:
            e["tdm"][m.group(1).lower()] = {"fee": int(m.group(2)), "prize": int(m.group(3)), "finish": int(m.group(4))}
        m = re.match(r"afford gun (\d+) (.*) \((\d+)\): ", line)
        if m:
            e["guns"].append((m.group(2), int(m.group(3))))
        m = re.match(r"whole store (\d+)", line)
        if m:
            e["store"] = int(m.group(1))
        m = re.match(r"target (map \d+|tdm \w+|survival):? (.*)", line)
        if m:
            e["targets"][m.group(1)] = [float(x) for x in m.group(2).split()]
    return e


def target_of(e, label):
    """The win rate the curve aims at for a row of the table, or None."""
    m = re.match(r"(map \d+) L(\d+)", label)
    if m:
        rates = e["targets"].get(m.group(1)) or e["targets"].get("survival" if m.group(1) == "map 2" else "")
        i = int(m.group(2)) - 1
        return rates[i] if rates and i < len(rates) else None
    rates = e["targets"].get(label)
    return rates[0] if rates else None


def span(text):
    """ "1-40", "1,5,10" or "1-3,20"."""
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out += range(int(lo), int(hi or lo) + 1)
    return out


def play(binary, args, unlock, coins, seed, level=None):
    with tempfile.TemporaryDirectory() as d:
        prof = os.path.join(d, "p.db")
        for key in unlock:
            # The level played is the newest unlocked one, so a win pays as a first win does (a
            # replay pays no level bonus); free mode needs only its opening level.
            top = str(level - 1) if level else "9" if key in ("Env_3", "UnlockedLevels2") else "39"
            subprocess.run([binary, "profile", "set", key, top, "--profile", prof], check=True,
                           stdout=subprocess.DEVNULL)
        cmd = [binary, "autoplay", *args, "--seed", str(seed), "--profile", prof]
        if coins:
            cmd += ["--coins", str(coins)]
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return parse(out)


def parse(out):
    r = {"won": False, "result": None, "coins": 0, "kills": 0, "fee": 0, "sim": 0.0, "died": False, "start": None, "end": None,
         "cover": 0, "coverDead": 0, "flank": 0, "flankDead": 0, "hud": [], "timer": None}
    acts = {}  # soldier -> [(time, what)]
    for line in out.splitlines():
        m = RESULT.match(line)
        if m:
            r["result"] = m.group(1)
            r["won"] = m.group(1) == "won"
            r["coins"] = int(m.group(2))
            r["kills"] = int(m.group(3))
            continue
        m = FEE.search(line)
        if m and line.startswith("scene: "):
            r["fee"] = int(m.group(1))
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


def story_walk(rows):
    """What each mission of the story pays when won, map after map in the order the rows came:
    the measured pay of a won match where the level was played, the line between the nearest
    sampled levels elsewhere."""
    maps = {}
    for r in rows:
        m = re.match(r"map (\d+) L(\d+)", r["match"])
        if m and r["wins"]:
            maps.setdefault(int(m.group(1)), {})[int(m.group(2))] = r["perWin"]
    walk = []
    for mp, pays in maps.items():
        levels = sorted(pays)
        for lv in range(1, (10 if mp == 2 else 40) + 1):
            lo = max([l for l in levels if l <= lv], default=levels[0])
            hi = min([l for l in levels if l >= lv], default=levels[-1])
            t = 0.0 if hi == lo else (lv - lo) / (hi - lo)
            walk.append(pays[lo] + (pays[hi] - pays[lo]) * t)
    return walk


def report(files, binary):
    """Coins per minute by mode, measured and at the curve's target win rates, and how many won
    story missions (the saved story maps in the order given) each gun takes to afford."""
    e = economy(binary)
    rows = []
    for f in files:
        with open(f) as fh:
            rows += json.load(fh)
    print(f"{'match':<12} {'wins':>6} {'target':>6} {'net/match':>9} {'coins/min':>9} {'at target':>9} {'/min':>5}")
    modes = {}
    for r in rows:
        t = target_of(e, r["match"])
        p = t if t is not None else r["wins"] / r["runs"]
        # A player who wins at the rate aimed at: his matches' mix of wins and losses.
        won, lost = r["perWin"] - r["fee"], r["perLoss"]
        wmin = r["winMinutes"] or r["minutes"]
        lmin = r["lossMinutes"] or r["minutes"]
        expected = p * won + (1 - p) * lost
        per_min = expected / max(1e-6, p * wmin + (1 - p) * lmin)
        measured = r["net"] / max(1e-6, r["minutes"])
        print(f"{r['match']:<12} {r['wins']:>3}/{r['runs']:<2} {p:>6.2f}{'' if t is not None else '*'} {expected:>9.0f} "
              f"{measured:>9.0f} {per_min:>9.0f}")
        mode = re.sub(r" L(\d+)$", lambda m: f" L{(int(m.group(1)) - 1) // 10 * 10 + 1}-{(int(m.group(1)) - 1) // 10 * 10 + 10}",
                      r["match"])
        agg = modes.setdefault(mode, [0.0, 0.0])
        agg[0] += expected
        agg[1] += p * wmin + (1 - p) * lmin
    print("* no target win rate in the game for this row: the measured rate stands in")
    print()
    print(f"{'mode':<16} {'coins/min at target':>20}")
    for mode, (coins, minutes) in modes.items():
        print(f"{mode:<16} {coins / max(1e-6, minutes):>20.0f}")
    walk = story_walk(rows)
    if walk:
        print()
        opening = 1500
        def missions(price):
            coins = opening
            if coins >= price:
                return 0
            for i, pay in enumerate(walk):
                coins += pay
                if coins >= price:
                    return i + 1
            return None
        print(f"missions to afford, each won at the first try ({len(walk)} missions, map after map in the order "
              f"given; levels between the sampled ones take the line between their pay; from {opening}):")
        for name, price in e["guns"]:
            n = missions(price)
            print(f"  {name:<20} {price:>7}  {n if n is not None else 'not within them'}")
        n = missions(e["store"])
        print(f"  {'the whole store':<20} {e['store']:>7}  {n if n is not None else 'not within them'}")
    return 0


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
    ap.add_argument("--save", help="also write the table's rows to this JSON file (for --afford)")
    ap.add_argument("--report", nargs="+", metavar="FILE", help="print coins per minute by mode and missions to afford "
                    "each gun from tables saved with --save (story maps in the order they are played)")
    a = ap.parse_args()
    if a.report:
        return report(a.report, a.bin)
    seeds = span(a.seeds)
    rows = []  # (label, args, unlock, coins, level)
    if a.tdm:
        for d in a.tdm.split(","):
            rows.append((f"tdm {d}", ["--tdm", d], [], 2000, None))
    elif a.free:
        rows.append(("free", ["--free", "--max-seconds", str(a.free_seconds)], UNLOCK[0], 0, None))
    else:
        for lv in span(a.levels):
            rows.append((f"map {a.map} L{lv}", ["--map", str(a.map), "--level", str(lv), "--max-seconds", "3600"],
                         UNLOCK[a.map], 0, lv))
    jobs = {}
    with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for label, args, unlock, coins, level in rows:
            for s in seeds:
                jobs[pool.submit(play, a.bin, args, unlock, coins, s, level)] = label
        got = {}
        for f in cf.as_completed(jobs):
            got.setdefault(jobs[f], []).append(f.result())
    table = economy(a.bin)
    for label, *_ in rows:
        if label.startswith("tdm "):
            # A won deathmatch's panel pays its finishing bonus on Continue, which a player presses and
            # the one-match autoplay (stopping on the panel) does not.
            bonus = table["tdm"][label[4:]]["finish"]
            for r in got[label]:
                if r["won"]:
                    r["coins"] += bonus
    print(f"{'match':<12} {'wins':>6} {'clock':>6} {'net':>7} {'per win':>7} {'kills':>5} {'coins/min':>9} "
          f"{'cover<3s':>9} {'flank<3s':>9} {'minutes':>7} {'left':>5}")
    total = {"cover": 0, "coverDead": 0, "flank": 0, "flankDead": 0}
    saved = []
    late = [0, 0]  # losses from level 20 up: by the clock, all
    for label, *_ in rows:
        rs = got[label]
        wins = sum(r["won"] for r in rs)
        # Lost with the clock's last reading under a HUD interval: the time ran out.
        clock = sum(1 for r in rs if r["result"] == "lost" and r["timer"] is not None and r["timer"] <= 15)
        minutes = sum(max(1e-6, (r["end"] or 0) - r["start"]) for r in rs) / 60.0
        # What the player is better off by: a deathmatch's fee was paid before the match began.
        net = sum(r["coins"] - r["fee"] for r in rs)
        won = [r["coins"] for r in rs if r["won"]]
        perWin = sum(won) / len(won) if won else 0.0
        kills = sum(r["kills"] for r in rs) / len(rs)
        for k in total:
            total[k] += sum(r[k] for r in rs)
        level = re.search(r" L(\d+)$", label)
        if level and int(level.group(1)) >= 20:
            late[0] += clock
            late[1] += len(rs) - wins
        # The least time left on the clock at a win: how near the slowest win came to the limit.
        left = min((r["timer"] for r in rs if r["won"] and r["timer"] is not None), default=None)
        cov = sum(r["coverDead"] for r in rs), sum(r["cover"] for r in rs)
        fl = sum(r["flankDead"] for r in rs), sum(r["flank"] for r in rs)
        print(f"{label:<12} {wins:>3}/{len(rs):<2} {clock:>6} {net / len(rs):>7.0f} {perWin:>7.0f} {kills:>5.1f} "
              f"{net / minutes:>9.0f} {cov[0]:>4}/{cov[1]:<4} {fl[0]:>4}/{fl[1]:<4} {minutes / len(rs):>7.1f} "
              f"{'-' if left is None else left:>5}")
        lost = [r for r in rs if not r["won"]]
        mins = lambda group: sum(max(1e-6, (r["end"] or 0) - r["start"]) for r in group) / 60.0 / max(1, len(group))
        saved.append({"match": label, "wins": wins, "runs": len(rs), "net": net / len(rs), "perWin": perWin,
                      "perLoss": sum(r["coins"] - r["fee"] for r in lost) / len(lost) if lost else 0.0,
                      "fee": rs[0]["fee"], "kills": kills, "minutes": minutes / len(rs),
                      "winMinutes": mins([r for r in rs if r["won"]]), "lossMinutes": mins(lost)})
    if a.save:
        with open(a.save, "w") as f:
            json.dump(saved, f, indent=1)
    pc = lambda d, n: f"{100.0 * d / n:.0f}%" if n else "-"
    print(f"killed within 3 s: of covers {pc(total['coverDead'], total['cover'])}, "
          f"of flanks {pc(total['flankDead'], total['flank'])}")
    if late[1]:
        print(f"losses from level 20 up decided by the clock: {late[0]} of {late[1]} ({pc(late[0], late[1])})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
