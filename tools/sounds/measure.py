#!/usr/bin/env python3
"""Measures a captured WAV (FIRETEAM_SOUND_CAPTURE=out.wav fireteam play ...): the peak, the loud
moments second by second, onsets, and the balance and brightness of the whole.

    tools/sounds/measure.py out.wav [--seconds]
"""
import sys
import wave

import numpy as np


def load(path):
    with wave.open(path) as w:
        rate, ch = w.getframerate(), w.getnchannels()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    return rate, x.reshape(-1, ch)


def db(v):
    return 20 * np.log10(max(v, 1e-9))


def onsets(mono, rate, hop=0.005):
    n = int(hop * rate)
    frames = len(mono) // n
    e = np.sqrt(np.mean(mono[: frames * n].reshape(frames, n) ** 2, axis=1) + 1e-12)
    lvl = 20 * np.log10(e)
    out = []
    last = -1.0
    for i in range(10, frames):
        if lvl[i] > -50 and lvl[i] - np.min(lvl[i - 10 : i]) > 12 and i * hop - last > 0.06:
            out.append(i * hop)
            last = i * hop
    return out


def centroid(mono, rate):
    mag = np.abs(np.fft.rfft(mono))
    f = np.fft.rfftfreq(len(mono), 1 / rate)
    return float(np.sum(f * mag) / max(np.sum(mag), 1e-12))


def main():
    path = sys.argv[1]
    rate, x = load(path)
    mono = x.mean(axis=1)
    print(f"{path}: {len(x) / rate:.1f} s at {rate} Hz, {x.shape[1]} channels")
    print(f"peak {db(np.max(np.abs(x))):.2f} dBFS, rms {db(np.sqrt(np.mean(x ** 2))):.1f} dBFS, "
          f"left/right rms {db(np.sqrt(np.mean(x[:, 0] ** 2))):.1f}/{db(np.sqrt(np.mean(x[:, -1] ** 2))):.1f} dBFS")
    print(f"samples over -1 dBFS: {int(np.sum(np.abs(x) > 10 ** (-1 / 20)))}; spectral centroid {centroid(mono, rate):.0f} Hz")
    o = onsets(mono, rate)
    print(f"onsets: {len(o)}", " ".join(f"{t:.2f}" for t in o[:60]))
    if "--seconds" in sys.argv:
        for s in range(int(len(x) / rate)):
            seg = x[s * rate : (s + 1) * rate]
            print(f"  {s:3d}s peak {db(np.max(np.abs(seg))):6.1f} rms {db(np.sqrt(np.mean(seg ** 2))):6.1f}")


if __name__ == "__main__":
    main()
