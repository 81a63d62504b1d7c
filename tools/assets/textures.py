#!/usr/bin/python3
"""Makes the game's tileable surface textures: a detail colour map (mean near mid-grey, so each
battlefield tints it with its own colour) and a normal map per surface, 256 px, written to
assets/textures/NAME.png and NAME_n.png. Needs python3-numpy only.

    /usr/bin/python3 tools/assets/textures.py [OUT_DIR]
"""
import os
import struct
import sys
import zlib

import numpy as np

N = 256
rng = np.random.default_rng(20270104)


def png(path, rgb):
    """8-bit RGB PNG, rows filtered with 'up' so the noise compresses a little."""
    h, w, _ = rgb.shape
    data = rgb.astype(np.uint8)
    rows = []
    prev = np.zeros((w * 3,), np.uint8)
    for y in range(h):
        row = data[y].reshape(-1)
        rows.append(b"\x02" + ((row.astype(np.int16) - prev) % 256).astype(np.uint8).tobytes())
        prev = row.astype(np.int16)
    raw = b"".join(rows)

    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def noise(scale, octaves=4, seed=None):
    """Tileable fractal noise in 0..1: white noise low-passed in frequency space (so it wraps)."""
    g = np.random.default_rng(seed) if seed is not None else rng
    out = np.zeros((N, N))
    amp, total = 1.0, 0.0
    fy = np.fft.fftfreq(N)[:, None]
    fx = np.fft.fftfreq(N)[None, :]
    r = np.sqrt(fx * fx + fy * fy)
    for o in range(octaves):
        cut = scale * (2 ** o) / N
        spec = np.fft.fft2(g.standard_normal((N, N))) * np.exp(-(r / max(cut, 1e-6)) ** 2)
        layer = np.real(np.fft.ifft2(spec))
        layer = (layer - layer.mean()) / (layer.std() + 1e-9)
        out += amp * layer
        total += amp
        amp *= 0.5
    out /= total
    return np.clip(0.5 + out * 0.18, 0, 1)


def normal_map(height, strength):
    dx = (np.roll(height, -1, 1) - np.roll(height, 1, 1)) * strength
    dy = (np.roll(height, -1, 0) - np.roll(height, 1, 0)) * strength
    n = np.stack([-dx, dy, np.ones_like(height)], -1)
    n /= np.linalg.norm(n, axis=-1, keepdims=True)
    return np.clip((n * 0.5 + 0.5) * 255, 0, 255)


def colour(lum, tint):
    """Luminance map to an sRGB detail colour with a faint hue; mean lands near 0.5 linear."""
    lum = lum / max(lum.mean(), 1e-6) * 0.5
    rgb = np.clip(lum[..., None] * np.array(tint)[None, None, :], 0, 1)
    return np.clip((rgb ** (1 / 2.2)) * 255, 0, 255)


def bricks(rows, cols, mortar, jitter, seed):
    g = np.random.default_rng(seed)
    y, x = np.mgrid[0:N, 0:N] / N
    row = np.floor(y * rows)
    xs = x * cols + 0.5 * (row % 2)
    col = np.floor(xs)
    fx, fy = xs - col, y * rows - row
    edge = np.minimum(np.minimum(fx, 1 - fx) / cols * N, np.minimum(fy, 1 - fy) / rows * N)
    shade = g.uniform(1 - jitter, 1 + jitter, (rows + 1, cols + 2))[row.astype(int), (col.astype(int) % cols)]
    face = np.clip(edge / mortar, 0, 1)
    return face, shade


def planks(count, seed):
    g = np.random.default_rng(seed)
    y, x = np.mgrid[0:N, 0:N] / N
    idx = np.floor(x * count)
    fx = x * count - idx
    gap = np.clip(np.minimum(fx, 1 - fx) * N / count / 1.5, 0, 1)
    grain = noise(3, 2, seed)[:, :]
    streak = 0.5 + 0.5 * np.sin((y * 40 + grain * 8 + idx * 1.7) * np.pi)
    shade = g.uniform(0.85, 1.15, count + 1)[idx.astype(int)]
    return gap, shade, streak


def write(out, name, lum, tint, height, strength):
    png(os.path.join(out, name + ".png"), colour(lum, tint))
    png(os.path.join(out, name + "_n.png"), normal_map(height, strength))


def main():
    out = sys.argv[-1] if len(sys.argv) > 1 and not sys.argv[-1].endswith(".py") else "assets/textures"
    os.makedirs(out, exist_ok=True)
    # Packed earth: clods and small stones.
    n1, n2 = noise(6, 5, 1), noise(40, 2, 2)
    stones = np.clip((noise(30, 1, 3) - 0.62) * 5, 0, 1)
    write(out, "earth", 1.0 + 0.35 * n1 + 0.08 * n2 + 0.1 * stones, (1.0, 0.97, 0.92), n1 * 0.5 + stones * 0.4 + n2 * 0.15, 4)
    # Sand: long soft ripples and fine grain.
    y, x = np.mgrid[0:N, 0:N] / N
    ripple = 0.5 + 0.5 * np.sin((y * 8 + noise(3, 2, 4) * 3) * 2 * np.pi)
    grain = noise(80, 1, 5)
    write(out, "sand", 0.85 + 0.15 * ripple + 0.2 * grain, (1.0, 0.97, 0.9), ripple * 0.7 + grain * 0.3, 4)
    # Grass: blades as streaks of fine noise over patches.
    patch, blades = noise(5, 4, 6), noise(90, 1, 7)
    write(out, "grass", 0.6 + 0.5 * patch + 0.5 * blades, (0.95, 1.05, 0.9), blades * 0.8 + patch * 0.3, 5)
    # Mud: smooth and dark with wet puddles.
    m = noise(4, 5, 8)
    wet = np.clip((noise(3, 3, 9) - 0.55) * 6, 0, 1)
    write(out, "mud", 0.8 + 0.4 * m - 0.35 * wet, (1.0, 0.95, 0.9), m * (1 - wet), 5)
    # Gravel and concrete.
    grav = noise(60, 2, 10)
    write(out, "gravel", 0.6 + 0.8 * grav, (1, 1, 1), grav, 9)
    c1, c2 = noise(8, 5, 11), noise(70, 1, 12)
    write(out, "concrete", 0.85 + 0.25 * c1 + 0.12 * c2, (1, 1, 0.98), c2 * 0.5 + c1 * 0.2, 3)
    # Plaster: smooth trowelled patches and a few cracks.
    p1 = noise(5, 5, 13)
    write(out, "plaster", 0.9 + 0.2 * p1, (1.0, 0.98, 0.95), p1, 4)
    # Bricks, stone slabs, roof tiles.
    face, shade = bricks(8, 4, 3.0, 0.12, 14)
    bn = noise(40, 2, 15)
    write(out, "bricks", (0.45 + 0.55 * face) * shade * (0.9 + 0.2 * bn), (1.05, 0.95, 0.9), face * 0.8 + bn * 0.2, 5)
    face, shade = bricks(4, 4, 2.0, 0.08, 16)
    sn = noise(12, 4, 17)
    write(out, "slabs", (0.55 + 0.45 * face) * shade * (0.85 + 0.3 * sn), (1, 1, 1), face * 0.8 + sn * 0.3, 4)
    tiles_y = (y * 8) % 1.0
    tiles_x = np.abs(((x * 8) % 1.0) - 0.5) * 2
    tile = np.clip(1 - tiles_x ** 2, 0, 1) * (0.4 + 0.6 * tiles_y)
    write(out, "rooftiles", 0.5 + 0.6 * tile, (1, 1, 1), tile, 4)
    # Planks, and painted metal with rivet rows and corrugation.
    gap, shade, streak = planks(4, 18)
    write(out, "planks", (0.35 + 0.65 * gap) * shade * (0.85 + 0.2 * streak), (1.05, 0.97, 0.88), gap * 0.8 + streak * 0.2, 5)
    corr = 0.5 + 0.5 * np.cos(x * 16 * 2 * np.pi)
    rust = np.clip((noise(6, 4, 19) - 0.6) * 5, 0, 1)
    write(out, "metal", 0.85 + 0.2 * corr - 0.2 * rust + 0.1 * noise(50, 1, 20), (1, 1, 1), corr, 3)


if __name__ == "__main__":
    main()
