#!/usr/bin/env python3
"""Renders every designed sound of the game into assets/sounds/ (and the voice-overs into
assets/voices/) as small mono Ogg Vorbis files.

Everything is synthesised here from noise, oscillators and filters; the voices are spoken by
espeak-ng and passed through a radio. The files are committed, so building and testing need
none of this. Needs: python3-numpy, espeak-ng, vorbis-tools (oggenc).

    tools/sounds/make_sounds.py            # everything
    tools/sounds/make_sounds.py shot_rifle # only the sounds whose names start so
"""
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

RATE = 32000
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
rng = np.random.default_rng(20270104)  # the same files every run


# --- building blocks -------------------------------------------------------------------------
def t_of(seconds):
    return np.arange(int(seconds * RATE)) / RATE


def noise(seconds):
    return rng.standard_normal(int(seconds * RATE))


def _shape(x, gain_of_f):
    """Filters in the frequency domain (zero phase): fast enough for numpy alone."""
    n = len(x)
    if n == 0:
        return x
    f = np.fft.rfftfreq(2 * n, 1 / RATE)
    return np.fft.irfft(np.fft.rfft(x, 2 * n) * gain_of_f(np.maximum(f, 1e-3)))[:n]


def onepole_lp(x, fc):
    return _shape(x, lambda f: 1 / np.sqrt(1 + (f / fc) ** 2))


def biquad(x, kind, fc, q=0.707):
    """Second-order Butterworth-like responses: low-pass, high-pass."""
    if kind == "lp":
        return _shape(x, lambda f: 1 / np.sqrt(1 + (f / fc) ** 4))
    return _shape(x, lambda f: 1 / np.sqrt(1 + (fc / f) ** 4))


def band(x, lo, hi):
    return _shape(x, lambda f: 1 / np.sqrt((1 + (lo / f) ** 4) * (1 + (f / hi) ** 4)))


def env(seconds, attack, decay):
    t = t_of(seconds)
    e = np.exp(-t / decay)
    if attack > 0:
        e *= np.minimum(1, t / attack)
    return e


def pad(x, seconds):
    n = int(seconds * RATE)
    return np.pad(x, (0, max(0, n - len(x))))[:n] if n else x


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[: len(p)] += p
    return out


def delay(x, seconds, gain):
    d = int(seconds * RATE)
    return np.concatenate([np.zeros(d), x * gain])


def echoes(x, taps):
    return mix(x, *[delay(x, s, g) for s, g in taps])


def tone(freq, seconds, decay=None, attack=0.002):
    t = t_of(seconds)
    y = np.sin(2 * np.pi * np.cumsum(np.broadcast_to(freq, t.shape)) / RATE)
    return y * (env(seconds, attack, decay) if decay else 1)


def click(seconds=0.02, fc=3000, decay=0.002):
    return band(noise(seconds), fc * 0.6, fc * 1.6) * env(seconds, 0.0002, decay)


def normalise(x, peak_db=-1.0):
    p = np.max(np.abs(x)) or 1.0
    return x / p * 10 ** (peak_db / 20)


def fade(x, seconds=0.01):
    n = min(len(x), int(seconds * RATE))
    x = x.copy()
    x[-n:] *= np.linspace(1, 0, n)
    return x


# --- output ----------------------------------------------------------------------------------
def write(name, x, rate=RATE, quality=3, stereo=None):
    """Ogg Vorbis through oggenc; `stereo` (a second channel) for music."""
    folder = os.path.join(ROOT, "voices" if name.startswith("voices/") else "sounds")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name.split("/")[-1] + ".ogg")
    chans = [x] if stereo is None else [x, stereo]
    data = np.stack([np.clip(c, -1, 1) for c in chans], axis=1)
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        with wave.open(tmp.name, "wb") as w:
            w.setnchannels(len(chans))
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes((data * 32767).astype("<i2").tobytes())
        serial = str(zlib.crc32(name.encode()) & 0x7FFFFFFF)  # a fixed stream serial: the same bytes every run
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", serial, "-o", path, tmp.name], check=True)
        os.unlink(tmp.name)


# --- guns ------------------------------------------------------------------------------------
# Each class: crack band and length, body pitch and length, tail. Near: crack 2-6 kHz over a
# body at 80-300 Hz; far: the body, dulled, with a long echo off the hills.
GUNS = {
    "pistol": dict(crack=(2500, 6000), crack_len=0.012, body=220, body_len=0.06, tail=0.18, punch=0.8),
    "smg": dict(crack=(3000, 6500), crack_len=0.008, body=260, body_len=0.045, tail=0.14, punch=0.6),
    "rifle": dict(crack=(2000, 5500), crack_len=0.015, body=150, body_len=0.09, tail=0.3, punch=1.0),
    "shotgun": dict(crack=(1200, 4000), crack_len=0.03, body=90, body_len=0.16, tail=0.45, punch=1.4),
    "sniper": dict(crack=(4000, 9000), crack_len=0.03, body=100, body_len=0.14, tail=0.6, punch=0.9),
    "mg": dict(crack=(1800, 5000), crack_len=0.014, body=130, body_len=0.1, tail=0.32, punch=1.1),
    "launcher": dict(crack=(600, 2500), crack_len=0.05, body=80, body_len=0.25, tail=0.5, punch=1.2),
}


def shot_near(g, take):
    n = g["tail"] + 0.1
    crack = band(noise(n), *g["crack"]) * env(n, 0.0003, g["crack_len"])
    body_f = g["body"] * (1 + 0.04 * take) * np.exp(-t_of(n) / 0.05) ** 0.3  # the thump falls in pitch
    body = tone(body_f, n, g["body_len"]) * 0.9 * g["punch"]
    blast = band(noise(n), 80, 900) * env(n, 0.0005, g["body_len"] * 0.6) * 0.8
    tail = onepole_lp(noise(n), 1500) * env(n, 0.01, g["tail"] / 3) * 0.25
    x = mix(crack * 1.2, body, blast, tail)
    return fade(normalise(echoes(x, [(0.09, 0.18), (0.21, 0.09)])))


def shot_far(g, take):
    n = g["tail"] + 1.6
    body = band(noise(n), 60, 500) * env(n, 0.004, g["body_len"] * 1.4)
    thump = tone(g["body"] * 0.7, n, g["body_len"] * 1.5) * 0.6
    x = mix(body, thump)
    x = echoes(x, [(0.35 + 0.05 * take, 0.35), (0.8, 0.2), (1.3, 0.1)])  # the roll off hills and walls
    return fade(normalise(onepole_lp(x, 900)), 0.2)


def guns():
    for name, g in GUNS.items():
        for take in (1, 2, 3):
            write(f"shot_{name}_near_{take}", shot_near(g, take))
        for take in (1, 2):
            write(f"shot_{name}_far_{take}", shot_far(g, take))


def gun_handling():
    # Reload parts: the magazine out (a slide and a clack), in (a seat and a latch), the bolt.
    mag_out = mix(band(noise(0.12), 800, 3000) * env(0.12, 0.01, 0.04) * 0.4, delay(click(0.05, 2200, 0.006), 0.05, 1))
    write("reload_mag_out", normalise(mag_out))
    mag_in = mix(band(noise(0.1), 500, 2500) * env(0.1, 0.005, 0.03) * 0.5, delay(click(0.06, 1800, 0.008), 0.06, 1.2),
                 delay(click(0.03, 4000, 0.003), 0.09, 0.6))
    write("reload_mag_in", normalise(mag_in))
    bolt = mix(click(0.05, 2500, 0.005), delay(band(noise(0.08), 1000, 4000) * env(0.08, 0.003, 0.02), 0.03, 0.6),
               delay(click(0.06, 1500, 0.01), 0.12, 1.3))
    write("reload_bolt", normalise(bolt))
    shell = mix(band(noise(0.06), 700, 2500) * env(0.06, 0.002, 0.015), delay(click(0.04, 1200, 0.006), 0.03, 0.8))
    write("reload_shell", normalise(shell))
    pump = mix(band(noise(0.1), 400, 2000) * env(0.1, 0.002, 0.03), delay(click(0.08, 1300, 0.012), 0.14, 1.2))
    write("reload_pump", normalise(pump))
    write("dry_fire", normalise(mix(click(0.04, 3500, 0.003), delay(click(0.03, 1800, 0.004), 0.012, 0.5))))
    # The last rounds: a lighter, hollow spring ping after the shot, so a player hears the end coming.
    ping = tone(3200, 0.12, 0.03) * 0.5 + tone(4700, 0.12, 0.02) * 0.3 + click(0.12, 5000, 0.003) * 0.4
    write("last_round", normalise(delay(ping, 0.06, 1)))
    for take in (1, 2, 3):
        f = [5200, 6100, 4700][take - 1]
        ting = mix(tone(f, 0.25, 0.04) * 0.6, tone(f * 1.47, 0.25, 0.025) * 0.3,
                   delay(tone(f * 0.97, 0.2, 0.03) * 0.35, 0.09, 1), delay(tone(f * 1.02, 0.15, 0.02) * 0.2, 0.16, 1))
        write(f"casing_{take}", normalise(ting))
    change = mix(band(noise(0.25), 300, 1500) * env(0.25, 0.05, 0.06) * 0.5, delay(click(0.06, 2000, 0.008), 0.2, 1))
    write("weapon_change", normalise(change))


# --- impacts, flight, steps ------------------------------------------------------------------
def impacts():
    for take in (1, 2):
        flesh = mix(onepole_lp(noise(0.15), 700) * env(0.15, 0.002, 0.03), tone(110 + 20 * take, 0.15, 0.03) * 0.5)
        write(f"impact_flesh_{take}", normalise(flesh))
        metal = mix(click(0.3, 4000, 0.004), tone(1800 + 400 * take, 0.3, 0.08) * 0.4, tone(2950 + 300 * take, 0.3, 0.05) * 0.25,
                    tone(4400, 0.3, 0.03) * 0.15)
        write(f"impact_metal_{take}", normalise(metal))
        wood = mix(band(noise(0.15), 400, 2500) * env(0.15, 0.001, 0.02), tone(320 + 60 * take, 0.15, 0.025) * 0.5)
        write(f"impact_wood_{take}", normalise(wood))
        stone = mix(band(noise(0.25), 1500, 7000) * env(0.25, 0.0005, 0.012),
                    delay(band(noise(0.2), 300, 2000) * env(0.2, 0.01, 0.05) * 0.3, 0.01, 1))  # chips, then dust
        write(f"impact_stone_{take}", normalise(stone))
        dirt = mix(onepole_lp(noise(0.2), 1200) * env(0.2, 0.001, 0.03), band(noise(0.2), 2000, 5000) * env(0.2, 0.03, 0.05) * 0.15)
        write(f"impact_dirt_{take}", normalise(dirt))
    for take in (1, 2):
        # The player hit: a dull blow to the body and a sharp breath.
        blow = onepole_lp(noise(0.3), 400) * env(0.3, 0.002, 0.04) + tone(85 - 10 * take, 0.3, 0.05) * 0.8
        breath = delay(band(noise(0.25), 600, 2500) * env(0.25, 0.02, 0.06) * 0.35, 0.04, 1)
        write(f"hurt_{take}", normalise(mix(blow, breath)))
    for take in (1, 2, 3):
        # A whine that falls as the round goes off: the pitch slides down over half a second.
        n = 0.55
        t = t_of(n)
        f0 = [2600, 3100, 2200][take - 1]
        whine = tone(f0 * np.exp(-t * 1.6), n) * env(n, 0.003, 0.18) * np.minimum(1, (n - t) * 20)
        write(f"ricochet_{take}", normalise(mix(click(0.04, 4000, 0.002), whine * 0.7)))
    for take in (1, 2):
        # A round passing close: a short, rising-then-falling hiss with a crack at the pass.
        n = 0.25
        t = t_of(n)
        shape = np.exp(-((t - 0.08) / (0.03 + 0.01 * take)) ** 2)
        hiss = band(noise(n), 1500, 7000) * shape
        snap = delay(click(0.02, 5000, 0.0015), 0.075, 0.8)
        write(f"whizz_{take}", normalise(mix(hiss, snap)))


def steps():
    surfaces = {
        # heel then toe: dull thump, a grainy scuff for dirt, a click for stone, a knock for wood, a ring for metal
        "dirt": lambda: mix(onepole_lp(noise(0.2), 600) * env(0.2, 0.004, 0.03), band(noise(0.2), 1500, 4000) * env(0.2, 0.02, 0.04) * 0.3),
        "stone": lambda: mix(onepole_lp(noise(0.15), 900) * env(0.15, 0.002, 0.02), click(0.15, 3500, 0.006) * 0.5),
        "wood": lambda: mix(onepole_lp(noise(0.2), 500) * env(0.2, 0.002, 0.02), tone(210, 0.2, 0.04) * 0.5, click(0.2, 1500, 0.008) * 0.3),
        "metal": lambda: mix(onepole_lp(noise(0.3), 700) * env(0.3, 0.002, 0.02), tone(620, 0.3, 0.07) * 0.25, tone(1340, 0.3, 0.05) * 0.15),
        "flesh": lambda: onepole_lp(noise(0.15), 500) * env(0.15, 0.003, 0.02),
    }
    for s, make in surfaces.items():
        for take in (1, 2, 3, 4):
            x = make()
            toe = delay(x * 0.45, 0.05 + 0.01 * take, 1)
            write(f"step_{s}_{take}", normalise(mix(x, toe)))
    write("jump", normalise(mix(band(noise(0.3), 300, 1500) * env(0.3, 0.03, 0.06) * 0.5, onepole_lp(noise(0.3), 400) * env(0.3, 0.003, 0.03))))
    write("land", normalise(mix(onepole_lp(noise(0.4), 300) * env(0.4, 0.002, 0.06), tone(70, 0.4, 0.07) * 0.8,
                                delay(band(noise(0.3), 400, 2000) * env(0.3, 0.01, 0.05) * 0.4, 0.03, 1))))


# --- blasts and powers -----------------------------------------------------------------------
def blasts():
    n = 2.6
    t = t_of(n)
    boom = tone(55 * np.exp(-t * 0.8) + 30, n, 0.35) * 1.0
    rumble = onepole_lp(noise(n), 300) * env(n, 0.002, 0.5) * 1.5
    crack = band(noise(n), 1500, 6000) * env(n, 0.0005, 0.03) * 0.9
    debris = band(noise(n), 2000, 7000) * env(n, 0.2, 0.4) * 0.12 * (rng.random(len(t)) > 0.995)
    write("blast_near", fade(normalise(mix(boom, rumble, crack, debris * 20)), 0.3))
    far = onepole_lp(mix(boom * 0.8, rumble), 350)
    write("blast_far", fade(normalise(echoes(far, [(0.5, 0.35), (1.1, 0.2)])), 0.3))
    barrel = mix(boom, rumble, crack, tone(430, n, 0.4) * 0.2, tone(610, n, 0.3) * 0.12)  # the drum rings as it bursts
    write("barrel_blast", fade(normalise(barrel), 0.3))
    # The sword power: a blade's swish, then a bright ringing strike.
    sw = t_of(0.9)
    swish = band(noise(0.9), 800, 5000) * np.exp(-((sw - 0.15) / 0.07) ** 2)
    ring = delay(mix(tone(1250, 0.7, 0.25) * 0.4, tone(2210, 0.7, 0.15) * 0.25, click(0.7, 5000, 0.004)), 0.2, 1)
    write("sword_power", normalise(mix(swish, ring, delay(rumble[: int(0.7 * RATE)] * 0.5, 0.2, 1))))
    write("sword_swing", normalise(band(noise(0.4), 600, 4500) * np.exp(-((t_of(0.4) - 0.16) / 0.06) ** 2)))
    # The arrow: the string's twang on release, its flight, the thud and burst where it lands.
    twang = tone(180 * (1 + 0.1 * np.exp(-t_of(0.4) * 30)), 0.4, 0.09) * 0.7 + click(0.4, 2500, 0.004) * 0.5
    flight = band(noise(0.4), 1500, 5000) * env(0.4, 0.05, 0.1) * 0.3
    write("arrow_release", normalise(mix(twang, delay(flight, 0.05, 1))))
    write("arrow_power", fade(normalise(mix(onepole_lp(noise(1.2), 500) * env(1.2, 0.002, 0.2), crack[: int(1.2 * RATE)] * 0.6,
                                            tone(70, 1.2, 0.2))), 0.2))
    pin = mix(click(0.05, 3500, 0.004), delay(tone(2900, 0.2, 0.05) * 0.4, 0.02, 1))
    write("grenade_pin", normalise(pin))
    for take in (1, 2, 3):
        # A grenade's body skipping off the ground: a dull knock and a short ring of its shell.
        knock = onepole_lp(noise(0.25), 900) * env(0.25, 0.001, 0.015)
        shell = tone(1900 + 350 * take, 0.25, 0.03) * 0.35 + tone(3100 + 200 * take, 0.25, 0.02) * 0.2
        write(f"grenade_bounce_{take}", normalise(mix(knock, shell)))


# --- screens, HUD, animals -------------------------------------------------------------------
def ui():
    write("ui_click", normalise(mix(click(0.04, 2500, 0.003), tone(1400, 0.04, 0.008) * 0.4)))
    write("ui_tab", normalise(mix(click(0.04, 1800, 0.004), tone(900, 0.05, 0.012) * 0.4)))
    write("ui_type", normalise(click(0.03, 3000, 0.002)))
    beep = tone(880, 0.2, None) * env(0.2, 0.003, 1) * np.minimum(1, (0.2 - t_of(0.2)) * 60)
    write("beep", normalise(beep))
    go = mix(tone(1320, 0.5, None) * np.minimum(1, (0.5 - t_of(0.5)) * 8) * 0.7, tone(660, 0.5, None) * np.minimum(1, (0.5 - t_of(0.5)) * 8) * 0.4)
    write("beep_go", normalise(go))
    coin = mix(tone(1976, 0.4, 0.06), delay(tone(2637, 0.35, 0.12), 0.07, 1))
    write("coins", normalise(coin))
    write("coins_reward", normalise(mix(coin, delay(coin, 0.12, 0.8), delay(tone(3136, 0.5, 0.2), 0.24, 0.7))))
    write("pickup", normalise(mix(tone(880, 0.25, 0.06), delay(tone(1320, 0.2, 0.08), 0.06, 1), band(noise(0.1), 1000, 3000) * env(0.1, 0.005, 0.02) * 0.3)))
    write("headshot", normalise(mix(tone(2093, 0.6, 0.25), tone(4186, 0.6, 0.1) * 0.3)))
    write("kill_tick", normalise(mix(click(0.08, 3000, 0.004), tone(1568, 0.1, 0.02) * 0.5)))
    t = t_of(0.6)
    write("buzz", normalise(np.sign(np.sin(2 * np.pi * 150 * t)) * 0.5 * np.minimum(1, (0.6 - t) * 20)))
    write("respawn", normalise(band(noise(0.9), 300, 3000) * np.sin(np.pi * t_of(0.9) / 0.9) ** 2 + tone(440 * (1 + t_of(0.9)), 0.9, None) * 0.2 * np.sin(np.pi * t_of(0.9) / 0.9)))


def formant_voice(f0, seconds, formants, vibrato=0.0):
    t = t_of(seconds)
    f = f0 * (1 + vibrato * np.sin(2 * np.pi * 6 * t))
    phase = np.cumsum(f) / RATE
    saw = 2 * (phase % 1) - 1
    out = sum(band(saw, fc * 0.8, fc * 1.25) * g for fc, g in formants)
    return out * np.sin(np.pi * t / seconds) ** 0.5


def animals():
    t = t_of(1.2)
    write("animal_camel", normalise(formant_voice(70 * (1 + 0.2 * np.sin(np.pi * t / 1.2)), 1.2, [(400, 1), (900, 0.5), (2200, 0.2)]) +
                                    onepole_lp(noise(1.2), 400) * 0.2 * np.sin(np.pi * t / 1.2)))
    write("animal_goat", normalise(formant_voice(420, 0.9, [(700, 1), (1300, 0.6), (2600, 0.3)], vibrato=0.08)))
    for i, f0 in ((1, 330), (2, 280)):
        n = 1.0 + 0.3 * (i - 1)
        tt = t_of(n)
        write(f"civilian_{i}", normalise(formant_voice(f0 * (1 + 0.25 * np.sin(np.pi * tt / n)), n, [(800, 1), (1200, 0.7), (2600, 0.3)], 0.03)))


# --- beds and music --------------------------------------------------------------------------
def loopable(x, seconds):
    """A bed that loops without a seam: its end crossfaded into its start."""
    n = int(seconds * RATE)
    xf = int(1.0 * RATE)
    x = x[: n + xf].copy()
    ramp = np.linspace(0, 1, xf)
    x[:xf] = x[:xf] * ramp + x[n : n + xf] * (1 - ramp)
    return x[:n]


def wind(seconds):
    base = onepole_lp(noise(seconds + 1), 350)
    gust = 0.6 + 0.4 * np.sin(2 * np.pi * t_of(seconds + 1) / 7.3) * np.sin(2 * np.pi * t_of(seconds + 1) / 3.1)
    whistle = band(noise(seconds + 1), 700, 1100) * 0.15 * np.maximum(0, gust - 0.7)
    return (base * gust + whistle)


def birds(seconds, density):
    out = np.zeros(int((seconds + 1) * RATE))
    at = 0.3
    while at < seconds:
        f = rng.uniform(2500, 4500)
        n = rng.uniform(0.06, 0.15)
        t = t_of(n)
        chirp = np.sin(2 * np.pi * np.cumsum(f * (1 + 0.3 * np.sin(2 * np.pi * t / n * rng.uniform(1, 3)))) / RATE) * np.sin(np.pi * t / n)
        for k in range(rng.integers(1, 4)):
            s = int((at + k * n * 1.3) * RATE)
            out[s : s + len(chirp)] += chirp[: len(out) - s] * rng.uniform(0.05, 0.15)
        at += rng.exponential(1.0 / density)
    return out


def distant_fire(seconds):
    out = np.zeros(int((seconds + 1) * RATE))
    at = 0.5
    shot = onepole_lp(band(noise(0.4), 80, 600) * env(0.4, 0.005, 0.08), 500)
    while at < seconds:
        burst = rng.integers(1, 6)
        for k in range(burst):
            s = int((at + k * 0.11) * RATE)
            out[s : s + len(shot)] += shot[: len(out) - s] * rng.uniform(0.1, 0.3)
        at += rng.exponential(2.5)
    return out


def murmur(seconds):
    # A far crowd: many voices' formants smeared into a soft babble, and a distant engine.
    babble = sum(band(noise(seconds + 1), f, f * 1.6) * (0.5 + 0.5 * np.sin(2 * np.pi * t_of(seconds + 1) * r + p))
                 for f, r, p in ((300, 0.7, 0), (600, 1.3, 1), (1100, 0.9, 2), (2000, 1.7, 3)))
    engine = tone(48, seconds + 1) * 0.1 * (0.5 + 0.5 * np.sin(2 * np.pi * t_of(seconds + 1) / 11))
    return babble * 0.3 + engine


def beds():
    s = 24.0
    write("bed_yard", normalise(loopable(wind(s) + birds(s, 0.6), s), -3), quality=1)
    write("bed_outskirts", normalise(loopable(wind(s) + distant_fire(s) * 0.8, s), -3), quality=1)
    write("bed_city", normalise(loopable(murmur(s) + wind(s) * 0.4 + distant_fire(s) * 0.3, s), -3), quality=1)
    write("bed_town", normalise(loopable(murmur(s) * 0.8 + birds(s, 0.4), s), -3), quality=1)


NOTE = {n: 440 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def hz(name):
    return NOTE[name[:-1]] * 2 ** (int(name[-1]) - 4)


def pad_chord(notes, seconds, bright=0.3):
    t = t_of(seconds)
    out = sum(np.sin(2 * np.pi * hz(n) * t) + bright * np.sin(2 * np.pi * 2.003 * hz(n) * t) for n in notes)
    return out * np.minimum(1, t / 0.6) * np.minimum(1, (seconds - t) / 0.6)


def pluck(freq, seconds, decay=0.4):
    t = t_of(seconds)
    return (np.sin(2 * np.pi * freq * t) + 0.4 * np.sin(4 * np.pi * freq * t)) * np.exp(-t / decay)


def drum(seconds, kind):
    t = t_of(seconds)
    if kind == "kick":
        return np.sin(2 * np.pi * (50 + 90 * np.exp(-t * 30)) * t) * np.exp(-t / 0.15)
    if kind == "snare":
        return band(noise(seconds), 800, 6000) * np.exp(-t / 0.08) * 0.5 + np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.05) * 0.4
    return band(noise(seconds), 5000, 10000) * np.exp(-t / 0.02) * 0.3


def place(out, x, at):
    s = int(at * RATE)
    e = min(len(out), s + len(x))
    if e > s:
        out[s:e] += x[: e - s]


def music():
    # The menu: a slow minor theme over pads, 8 bars at 84 bpm, that loops.
    beat = 60 / 84
    bars = [["A2", "E3", "A3", "C4"], ["F2", "C3", "F3", "A3"], ["C3", "G3", "C4", "E4"], ["G2", "D3", "G3", "B3"]] * 2
    total = len(bars) * 4 * beat
    left = np.zeros(int(total * RATE) + RATE)
    right = np.zeros_like(left)
    melody = ["E4", "A4", "C5", "B4", "A4", "F4", "E4", "D4", "E4", "G4", "C5", "B4", "G4", "D4", "B3", "D4"] * 2
    for i, chord in enumerate(bars):
        p = pad_chord(chord, 4 * beat + 0.6, 0.2) * 0.12
        place(left, p, i * 4 * beat)
        place(right, p * 0.9, i * 4 * beat + 0.01)
        place(left, drum(0.5, "kick") * 0.5, i * 4 * beat)
        place(right, drum(0.5, "kick") * 0.5, i * 4 * beat)
    for j, n in enumerate(melody):
        m = pluck(hz(n), beat * 2, 0.5) * 0.25
        place(left, m * 0.8, j * beat)
        place(right, m, j * beat + 0.012)
    n = int(total * RATE)
    write("music_menu", normalise(left[:n], -1), quality=2, stereo=normalise(right[:n], -1))
    # The fight: a low pulse that always runs, and a driving layer that comes in as it heats up.
    beat = 60 / 120
    total = 16 * 4 * beat
    n = int(total * RATE)
    low_l = np.zeros(n + RATE)
    hi_l = np.zeros(n + RATE)
    roots = ["D2", "D2", "A#1", "C2"] * 4
    for bar, r in enumerate(roots):
        for k in range(8):
            at = bar * 4 * beat + k * beat / 2
            place(low_l, pluck(hz(r), beat / 2, 0.12) * (0.5 if k % 2 else 0.7), at)
        place(low_l, pad_chord([r[:-1] + "3", "F3" if r.startswith("D") else "D3"], 4 * beat + 0.6, 0.1) * 0.08, bar * 4 * beat)
        for k in range(4):
            at = bar * 4 * beat + k * beat
            place(hi_l, drum(0.4, "kick") * 0.8, at)
            place(hi_l, drum(0.3, "snare") * 0.6, at + beat) if k % 2 == 0 else None
            for h in range(2):
                place(hi_l, drum(0.1, "hat") * 0.7, at + h * beat / 2)
        for k, step in enumerate([0, 3, 7, 10, 12, 10, 7, 3]):
            place(hi_l, pluck(hz(r) * 4 * 2 ** (step / 12), beat / 2, 0.1) * 0.15, bar * 4 * beat + k * beat / 2)
    low = low_l[:n]
    hi = hi_l[:n]
    write("music_fight_low", normalise(low, -1), quality=2, stereo=normalise(np.roll(low, 200), -1))
    write("music_fight_high", normalise(hi, -1), quality=2, stereo=normalise(np.roll(hi, 300), -1))
    # Stingers: a rising fanfare for a win, a falling one for a loss, a short victory theme.
    def stinger(notes, step, chord):
        out = np.zeros(int((len(notes) * step + 2.5) * RATE))
        for i, nn in enumerate(notes):
            place(out, pluck(hz(nn), 1.5, 0.5) * 0.4, i * step)
        place(out, pad_chord(chord, 2.2, 0.3) * 0.15, len(notes) * step)
        return normalise(out, -1)
    win = stinger(["C4", "E4", "G4", "C5"], 0.16, ["C4", "E4", "G4", "C5"])
    write("music_mission_complete", win, quality=2, stereo=win)
    lose = stinger(["A4", "F4", "D4", "A3"], 0.3, ["D3", "F3", "A3"])
    write("music_mission_failed", lose, quality=2, stereo=lose)
    victory = stinger(["G4", "C5", "E5", "G5", "E5", "G5", "C6"], 0.2, ["C4", "G4", "C5", "E5"])
    write("music_victory", victory, quality=2, stereo=victory)


# --- voices ----------------------------------------------------------------------------------
VOICE_LINES = {
    # the commander's pools
    "move_out": "Move out!", "lock_and_load": "Lock and load!",
    "grenade_out": "Grenade out!", "fire_in_the_hole": "Fire in the hole!",
    "contact": "Contact!", "whoa_that_was_close": "Whoa, that was close!",
    "reloading": "Reloading!", "cover_me": "Cover me!",
    "tango_down": "Tango down!", "got_him": "Got him!",
    # team deathmatch and survival
    "tdm_push": "Push forward, team!",
    "30_left": "Thirty seconds left!", "20_left": "Twenty seconds left!",
    "10_left": "Ten seconds left!", "5_left": "Five seconds left!",
}


def radio(x, rate):
    """A field radio: band-limited to 300-3400 Hz, lightly overdriven, a squelch burst at each end."""
    global RATE
    saved, RATE = RATE, rate
    try:
        y = band(band(x, 300, 3400), 300, 3400)
        y = normalise(y, 0)
        y = np.tanh(2.2 * y) / np.tanh(2.2)
        y = y + 0.01 * band(noise(len(y) / rate), 1000, 3000)  # the carrier's hiss under the words
        sq = band(noise(0.09), 800, 4000) * env(0.09, 0.002, 0.03) * 0.5
        tail = band(noise(0.12), 600, 3000) * env(0.12, 0.001, 0.05) * 0.45
        key = tone(1800, 0.04, 0.015) * 0.2
        out = np.concatenate([mix(sq, key), np.zeros(int(0.03 * rate)), y, np.zeros(int(0.04 * rate)), tail])
        return normalise(out)
    finally:
        RATE = saved


def voices():
    rate = 22050
    for name, text in VOICE_LINES.items():
        with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
            subprocess.run(["espeak-ng", "-v", "en-us+m3", "-s", "175", "-p", "38", "-a", "160", "-w", tmp.name, text], check=True)
            with wave.open(tmp.name) as w:
                r = w.getframerate()
                x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
            os.unlink(tmp.name)
        if r != rate:
            x = np.interp(np.arange(0, len(x) * rate / r) * r / rate, np.arange(len(x)), x)
        write("voices/" + name, radio(x, rate), rate=rate, quality=2)


ALL = [guns, gun_handling, impacts, steps, blasts, ui, animals, beds, music, voices]

if __name__ == "__main__":
    wanted = sys.argv[1:]
    for make in ALL:
        if not wanted or any(make.__name__.startswith(w) for w in wanted):
            print("making", make.__name__, flush=True)
            # Each group draws its own noise, so remaking one leaves the others' files alone.
            rng = np.random.default_rng(zlib.crc32(make.__name__.encode()))
            make()
