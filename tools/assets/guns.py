"""Makes the weapons held in hand as small glTF binaries in assets/models/guns/. Plain Python (no
Blender, no numpy), so the files come out byte for byte the same on every run:

    python3 tools/assets/guns.py [OUT_DIR]

One builder per class (pistol, SMG, rifle, shotgun, sniper, machine gun, minigun, launcher,
crossbow, knife, sword, bow, grenade, injection) takes a finish (the colours of metal and
furniture) and small parts (optic, scope, drum, silencer, stock, bipod...), and the table of
the 25 guns picks one of each: gun_N.glb for gun number N, plus grenade, sword, bow, injection
and arm (the glove and sleeve the hands are drawn with).

Each gun is in its own frame in metres: x right, y up, z along the barrel, the right hand's grip
at the origin. Empty nodes mark the points the game needs: "muzzle" (the flash), "sight" (where
the eye looks through, aiming) and "front" (the far end of the sight line, on the same axis),
"support" (the left hand) and "mag" (where a reload takes the magazine out).
"""
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def lin(hex_colour):
    h = hex_colour.lstrip("#")
    c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    return [((v + 0.055) / 1.055) ** 2.4 if v > 0.04045 else v / 12.92 for v in c]


# Finishes: (sRGB colour, metallic, roughness).
BLACK = ("#222326", 0.5, 0.45)
GUNMETAL = ("#3C3F45", 0.7, 0.4)
POLYMER = ("#2A2A2A", 0.0, 0.75)
TAN = ("#A68A5E", 0.0, 0.7)
OLIVE = ("#545C38", 0.0, 0.7)
WOOD = ("#7A4A24", 0.0, 0.6)
GOLD = ("#E0B040", 1.0, 0.25)
STEEL = ("#A8ACB2", 0.9, 0.3)
NAVY = ("#2E3850", 0.0, 0.65)
RUBBER = ("#1A1A1A", 0.0, 0.9)
GLASS = ("#2A5A70", 0.6, 0.1)
GLOVE = ("#3F372C", 0.0, 0.85)
SLEEVE = ("#4D5638", 0.0, 0.9)
CUFF = ("#39402A", 0.0, 0.9)
GRENADE_GREEN = ("#47543A", 0.2, 0.6)
BRASS = ("#B8923A", 0.9, 0.35)
RED_DOT = ("#FF2A10", 0.0, 1.0, 3.0)  # emissive
GREEN_LIQUID = ("#40E070", 0.0, 0.3, 1.2)
FLETCH = ("#C0281C", 0.0, 0.8)
STRING = ("#D8D2C0", 0.0, 0.8)
WARHEAD = ("#5E6A3A", 0.3, 0.5)


# --- geometry ----------------------------------------------------------------------------------

def add(a, b):
    return [a[0] + b[0], a[1] + b[1], a[2] + b[2]]


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def mul(a, k):
    return [a[0] * k, a[1] * k, a[2] * k]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a)) or 1.0
    return [a[0] / n, a[1] / n, a[2] / n]


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def apply(m, v):
    return [dot(m[0], v), dot(m[1], v), dot(m[2], v)]


class Model:
    """Triangles grouped by material, and the named points."""

    def __init__(self):
        self.parts = {}  # material -> (positions, normals, indices)
        self.anchors = {}

    def _part(self, material):
        return self.parts.setdefault(material, ([], [], []))

    def poly(self, material, pts, normal=None):
        """A flat convex polygon, counter-clockwise seen from its outside."""
        if normal is None:
            normal = norm(cross(sub(pts[1], pts[0]), sub(pts[2], pts[0])))
        p, n, idx = self._part(material)
        base = len(p)
        for q in pts:
            p.append(q)
            n.append(normal)
        for i in range(1, len(pts) - 1):
            idx.extend((base, base + i, base + i + 1))

    def smooth_quad(self, material, pts, normals):
        p, n, idx = self._part(material)
        base = len(p)
        p.extend(pts)
        n.extend(normals)
        idx.extend((base, base + 1, base + 2, base, base + 2, base + 3))

    def box(self, center, size, material, rot=None, taper=(1.0, 1.0)):
        """A box; `taper` scales the top face's (x, z) for wedges and slanted grips."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        corners = []
        for sy in (-1, 1):
            tx, tz = (taper if sy > 0 else (1.0, 1.0))
            for sz in (-1, 1):
                for sx in (-1, 1):
                    v = [sx * hx * tx, sy * hy, sz * hz * tz]
                    if rot:
                        v = apply(rot, v)
                    corners.append(add(center, v))

        def c(ix, iy, iz):
            return corners[iy * 4 + iz * 2 + ix]

        faces = [
            [c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)],  # +x
            [c(0, 0, 0), c(0, 0, 1), c(0, 1, 1), c(0, 1, 0)],  # -x
            [c(0, 1, 0), c(0, 1, 1), c(1, 1, 1), c(1, 1, 0)],  # +y
            [c(0, 0, 0), c(1, 0, 0), c(1, 0, 1), c(0, 0, 1)],  # -y
            [c(0, 0, 1), c(1, 0, 1), c(1, 1, 1), c(0, 1, 1)],  # +z
            [c(0, 0, 0), c(0, 1, 0), c(1, 1, 0), c(1, 0, 0)],  # -z
        ]
        for f in faces:
            self.poly(material, f)

    def cyl(self, a, b, r, material, seg=12, r2=None, caps=(True, True), inner=None, smooth=True):
        """A cylinder (a cone with r2) from a to b; `inner` hollows it to that radius (a tube open
        at both ends, seen through)."""
        r2 = r if r2 is None else r2
        axis = norm(sub(b, a))
        ref = [0, 1, 0] if abs(axis[1]) < 0.9 else [1, 0, 0]
        u = norm(cross(ref, axis))
        v = cross(axis, u)

        def ring(center, radius, i):
            ang = 2 * math.pi * i / seg
            d = add(mul(u, math.cos(ang)), mul(v, math.sin(ang)))
            return add(center, mul(d, radius)), d

        slope = (r - r2) / max(1e-6, math.sqrt(dot(sub(b, a), sub(b, a))))
        for i in range(seg):
            pa0, d0 = ring(a, r, i)
            pa1, d1 = ring(a, r, i + 1)
            pb0, _ = ring(b, r2, i)
            pb1, _ = ring(b, r2, i + 1)
            if smooth:
                n0 = norm(add(d0, mul(axis, slope)))
                n1 = norm(add(d1, mul(axis, slope)))
                self.smooth_quad(material, [pa0, pa1, pb1, pb0], [n0, n1, n1, n0])
            else:
                self.poly(material, [pa0, pa1, pb1, pb0])
            if inner is not None:
                ia0, e0 = ring(a, inner, i)
                ia1, e1 = ring(a, inner, i + 1)
                ib0, _ = ring(b, inner * r2 / r, i)
                ib1, _ = ring(b, inner * r2 / r, i + 1)
                self.smooth_quad(material, [ia1, ia0, ib0, ib1], [mul(e1, -1), mul(e0, -1), mul(e0, -1), mul(e1, -1)])
                self.poly(material, [ia0, ia1, pa1, pa0], mul(axis, -1))
                self.poly(material, [pb0, pb1, ib1, ib0], axis)
        if inner is None:
            if caps[0]:
                self.poly(material, [ring(a, r, i)[0] for i in range(seg, 0, -1)], mul(axis, -1))
            if caps[1]:
                self.poly(material, [ring(b, r2, i)[0] for i in range(seg)], axis)

    def ball(self, center, r, material, seg=12, rings=8, scale=(1, 1, 1)):
        def at(t, p):
            d = [math.sin(t) * math.cos(p), math.cos(t), math.sin(t) * math.sin(p)]
            return add(center, [d[0] * r * scale[0], d[1] * r * scale[1], d[2] * r * scale[2]]), norm(
                [d[0] / scale[0], d[1] / scale[1], d[2] / scale[2]])

        for j in range(rings):
            t0, t1 = math.pi * j / rings, math.pi * (j + 1) / rings
            for i in range(seg):
                p0, p1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
                q = [at(t0, p0), at(t0, p1), at(t1, p1), at(t1, p0)]
                self.smooth_quad(material, [x[0] for x in q], [x[1] for x in q])

    def rod(self, a, b, r, material, seg=6):
        self.cyl(a, b, r, material, seg=seg)

    def prism(self, yz, half_x, material):
        """A flat shape in the y-z plane (points counter-clockwise seen from +x), `half_x` thick
        each side: blade points and wedges."""
        right = [[half_x, y, z] for y, z in yz]
        left = [[-half_x, y, z] for y, z in yz]
        self.poly(material, right, [1, 0, 0])
        self.poly(material, list(reversed(left)), [-1, 0, 0])
        n = len(yz)
        for i in range(n):
            j = (i + 1) % n
            self.poly(material, [right[j], right[i], left[i], left[j]])

    def anchor(self, name, at):
        self.anchors[name] = [float(x) for x in at]


# --- sights ------------------------------------------------------------------------------------

def red_dot(m, h, z0, length=0.05, r=0.018):
    """A short open tube on a mount, the red dot glowing at its far end: aiming, the eye looks
    through it and the dot sits on the sight line."""
    m.cyl([0, h, z0], [0, h, z0 + length], r, BLACK, seg=16, inner=r * 0.8)
    m.box([0, h - r - 0.006, z0 + length / 2], [0.022, 0.014, length * 0.8], BLACK)
    m.ball([0, h, z0 + length], 0.0018, RED_DOT, seg=6, rings=4)
    m.anchor("sight", [0, h, z0])
    m.anchor("front", [0, h, z0 + length])


def holo(m, h, z0):
    """A square window sight on a block."""
    t, w, d = 0.006, 0.044, 0.04
    m.box([0, h + w / 2 - t / 2, z0 + d / 2], [w, t, d], BLACK)
    m.box([w / 2 - t / 2, h, z0 + d / 2], [t, w, d], BLACK)
    m.box([-w / 2 + t / 2, h, z0 + d / 2], [t, w, d], BLACK)
    m.box([0, h - w / 2 - 0.006, z0 + d / 2], [w + 0.004, 0.012 + 0.012, d * 1.2], BLACK)
    m.poly(GLASS, [[-w / 2 + t, h - w / 2, z0 + d], [w / 2 - t, h - w / 2, z0 + d], [w / 2 - t, h + w / 2 - t, z0 + d]])
    m.ball([0, h, z0 + d], 0.0018, RED_DOT, seg=6, rings=4)
    m.anchor("sight", [0, h, z0])
    m.anchor("front", [0, h, z0 + d])


def scope(m, h, z0, length, r=0.02, bell=1.4):
    """A telescopic sight: a tube with an eyepiece and objective bell, open to look through, a
    fine cross at its far end and two rings down to the rail."""
    z1 = z0 + length
    m.cyl([0, h, z0], [0, h, z0 + 0.05], r * 1.25, BLACK, seg=16, inner=r * 1.05)
    m.cyl([0, h, z0 + 0.05], [0, h, z1 - 0.06], r, BLACK, seg=16, inner=r * 0.85)
    m.cyl([0, h, z1 - 0.06], [0, h, z1], r, BLACK, seg=16, r2=r * bell, inner=r * 0.85)
    m.cyl([0.0, h, z0 + length * 0.45], [r * 1.6, h, z0 + length * 0.45], 0.007, BLACK, seg=8)  # turret
    m.cyl([0, h + r, z0 + length * 0.45], [0, h + r * 1.6, z0 + length * 0.45], 0.007, BLACK, seg=8)
    c = r * bell * 0.85
    m.box([0, h, z1 - 0.002], [2 * c, 0.0012, 0.001], RUBBER)  # the cross
    m.box([0, h, z1 - 0.002], [0.0012, 2 * c, 0.001], RUBBER)
    for zz in (z0 + length * 0.3, z0 + length * 0.7):
        m.box([0, h - r - 0.01, zz], [0.02, 0.022, 0.018], BLACK)
    m.anchor("sight", [0, h, z0])
    m.anchor("front", [0, h, z1])


def irons(m, h_rear, z_rear, h_front, z_front, base_front=None, material=BLACK):
    """A rear notch and a front post whose tops are on one line."""
    m.box([0.009, h_rear - 0.006, z_rear], [0.007, 0.016, 0.012], material)
    m.box([-0.009, h_rear - 0.006, z_rear], [0.007, 0.016, 0.012], material)
    m.box([0, h_rear - 0.016, z_rear], [0.026, 0.008, 0.014], material)
    base = h_front - 0.02 if base_front is None else base_front
    m.box([0, (h_front + base) / 2, z_front], [0.004, h_front - base, 0.006], material)
    m.anchor("sight", [0, h_rear, z_rear])
    m.anchor("front", [0, h_rear, z_front])


def grip(m, material, at=(0, -0.045, -0.005), angle=14, size=(0.03, 0.1, 0.042)):
    """A pistol grip, raked back."""
    m.box(list(at), list(size), material, rot=rot_x(-angle))


def trigger_guard(m, z, material, y=-0.005):
    m.box([0, y - 0.016, z + 0.02], [0.01, 0.005, 0.05], material)
    m.box([0, y - 0.008, z + 0.046], [0.01, 0.02, 0.005], material)
    m.box([0, y - 0.004, z + 0.018], [0.003, 0.014, 0.004], material, rot=rot_x(20))  # trigger


def curved_mag(m, z, y, material, count=4, depth=0.12):
    """A banana magazine: stacked segments each tilted a little further forward."""
    seg = depth / count
    pos = [0, y, z]
    for i in range(count):
        ang = -8 - 10 * i
        r = rot_x(ang)
        m.box(pos, [0.026, seg + 0.004, 0.05], material, rot=r)
        pos = add(pos, apply(r, [0, -seg, 0]))


def drum(m, z, y, material):
    m.cyl([-0.04, y, z], [0.04, y, z], 0.055, material, seg=16)
    m.cyl([-0.042, y, z], [0.042, y, z], 0.02, STEEL, seg=10)


def bipod(m, z, y, material, spread=0.05, length=0.17):
    for s in (-1, 1):
        m.rod([s * 0.008, y, z], [s * spread, y - length, z + 0.05], 0.005, material)
        m.box([s * spread, y - length, z + 0.05], [0.014, 0.008, 0.02], RUBBER)
    m.box([0, y, z], [0.03, 0.016, 0.03], material)


# --- the classes -------------------------------------------------------------------------------

def pistol(metal, frame, length=1.0, revolver=False, extended=False):
    m = Model()
    L = length
    if revolver:
        m.box([0, 0.035, 0.02], [0.032, 0.05, 0.08], metal)  # frame
        m.cyl([0, 0.045, -0.005], [0, 0.045, 0.045], 0.022, metal, seg=6, smooth=False)  # the cylinder
        m.cyl([0, 0.047, 0.045], [0, 0.047, 0.06 + 0.17 * L], 0.01, metal, seg=12)  # barrel
        m.box([0, 0.062, 0.05 + 0.08 * L], [0.008, 0.01, 0.17 * L], metal)  # rib
        m.box([0, -0.04, -0.03], [0.032, 0.09, 0.042], frame, rot=rot_x(-20))
        m.box([0, 0.06, -0.03], [0.01, 0.012, 0.02], metal, rot=rot_x(30))  # hammer
        trigger_guard(m, -0.005, metal)
        irons(m, 0.072, -0.02, 0.074, 0.05 + 0.16 * L, base_front=0.058, material=metal)
        m.anchor("muzzle", [0, 0.047, 0.06 + 0.17 * L])
        m.anchor("mag", [0, 0.045, 0.02])
    else:
        sl = 0.19 * L
        m.box([0, 0.045, -0.035 + sl / 2], [0.03, 0.034, sl], metal)  # slide
        for i in range(5):  # serrations
            m.box([0, 0.045, -0.03 + i * 0.007], [0.031, 0.03, 0.003], RUBBER)
        m.box([0, 0.018, 0.04], [0.028, 0.022, 0.15 * L], frame)  # frame
        grip(m, frame, at=(0, -0.03, -0.01), angle=16, size=(0.03, 0.09, 0.042))
        if extended:
            m.box([0, -0.1, -0.03], [0.022, 0.07, 0.03], BLACK, rot=rot_x(-16))
        trigger_guard(m, -0.005, frame)
        irons(m, 0.07, -0.03, 0.071, -0.035 + sl - 0.008, base_front=0.062, material=metal)
        m.cyl([0, 0.047, -0.035 + sl], [0, 0.047, -0.034 + sl], 0.005, RUBBER, seg=8)  # bore
        m.anchor("muzzle", [0, 0.047, -0.035 + sl])
        m.anchor("mag", [0, -0.06, -0.02])
    m.anchor("support", [-0.025, -0.035, -0.005])
    return m


def smg(metal, furniture, length=1.0, silencer=False, stock="fold", mag="straight", optic="dot", layout="normal"):
    m = Model()
    L = length
    if layout == "top":  # a compact bullpup whose magazine lies on top
        m.box([0, 0.02, 0.0], [0.05, 0.07, 0.34 * L], furniture, taper=(0.9, 0.96))
        m.box([0, 0.065, 0.0], [0.04, 0.02, 0.3 * L], GLASS)  # the clear magazine on top
        m.box([0, -0.035, 0.07], [0.03, 0.07, 0.035], furniture, rot=rot_x(-8))  # grip in the shell
        m.box([0, -0.02, 0.11], [0.036, 0.03, 0.02], furniture)
        m.cyl([0, 0.03, 0.17 * L], [0, 0.03, 0.21 * L], 0.009, metal)
        red_dot(m, 0.1, 0.0, 0.05)
        m.anchor("muzzle", [0, 0.03, 0.21 * L])
        m.anchor("support", [-0.01, -0.005, 0.12])
        m.anchor("mag", [0, 0.07, 0.0])
        return m
    m.box([0, 0.035, 0.06], [0.045, 0.058, 0.24 * L], metal)  # receiver
    m.box([0, 0.066, 0.06], [0.02, 0.008, 0.2 * L], RUBBER)  # rail
    end = 0.18 * L + 0.09
    m.cyl([0, 0.045, 0.18 * L], [0, 0.045, end], 0.011, metal, seg=10)
    if silencer:
        m.cyl([0, 0.045, end - 0.02], [0, 0.045, end + 0.13], 0.022, RUBBER, seg=14)
        end += 0.13
    grip(m, furniture)
    trigger_guard(m, 0.0, metal)
    if mag == "grip":  # in the grip, like a pistol
        m.box([0, -0.11, -0.015], [0.024, 0.05, 0.03], metal, rot=rot_x(-14))
        mag_at = [0, -0.1, -0.015]
    elif mag == "long":
        m.box([0, -0.07, 0.09], [0.026, 0.17, 0.034], furniture, rot=rot_x(-4))
        mag_at = [0, -0.08, 0.09]
    else:
        m.box([0, -0.05, 0.09], [0.026, 0.12 * L, 0.034], furniture, rot=rot_x(-6))
        mag_at = [0, -0.06, 0.09]
    if stock == "fold":
        m.box([0.0, 0.035, -0.08], [0.02, 0.012, 0.12], metal)
        m.box([0.0, 0.0, -0.08], [0.02, 0.012, 0.12], metal)
        m.box([0, 0.015, -0.145], [0.024, 0.06, 0.014], RUBBER)
    elif stock == "solid":
        m.box([0, 0.02, -0.13], [0.036, 0.05, 0.16], furniture, taper=(1.0, 1.0))
        m.box([0, 0.005, -0.215], [0.04, 0.08, 0.016], RUBBER)
    m.box([0, 0.035, 0.19 * L], [0.04, 0.045, 0.07], furniture)  # fore-grip
    if optic == "dot":
        red_dot(m, 0.09, 0.03, 0.05)
    else:
        irons(m, 0.08, -0.04, 0.082, 0.17 * L, base_front=0.062, material=metal)
    m.anchor("muzzle", [0, 0.045, end])
    m.anchor("support", [0, 0.0, 0.19 * L])
    m.anchor("mag", mag_at)
    return m


def rifle(metal, furniture, length=1.0, mag="straight", optic="dot", stock="solid", bullpup=False, handle=False,
          mag_colour=None):
    m = Model()
    L = length
    mc = mag_colour or furniture
    if bullpup:
        m.box([0, 0.03, 0.0], [0.05, 0.085, 0.5 * L], furniture, taper=(0.9, 0.97))  # the shell
        m.box([0, 0.0, -0.27 * L], [0.05, 0.12, 0.03], RUBBER)  # butt pad
        grip(m, furniture, at=(0, -0.045, 0.06))
        trigger_guard(m, 0.06, furniture)
        if mag == "curved":
            curved_mag(m, -0.1, -0.02, mc, count=3, depth=0.1)
        else:
            m.box([0, -0.05, -0.1], [0.026, 0.1, 0.05], mc, rot=rot_x(-8))
        m.cyl([0, 0.045, 0.24 * L], [0, 0.045, 0.42 * L], 0.011, metal, seg=10)
        muzzle = [0, 0.045, 0.42 * L]
        if handle:  # a carrying handle with the sight along it
            m.box([0, 0.1, 0.06], [0.016, 0.012, 0.32 * L], furniture)
            for zz in (-0.08, 0.2 * L):
                m.box([0, 0.085, zz], [0.016, 0.03, 0.02], furniture)
            irons(m, 0.125, -0.09, 0.126, 0.2 * L, base_front=0.108, material=furniture)
        else:
            if optic == "dot":
                red_dot(m, 0.1, -0.02, 0.05)
            else:
                holo(m, 0.1, -0.02)
        m.anchor("support", [0, 0.0, 0.18 * L])
        m.anchor("mag", [0, -0.07, -0.1])
        m.anchor("muzzle", muzzle)
        return m
    m.box([0, 0.035, 0.08], [0.05, 0.065, 0.3 * L], metal)  # receiver
    m.box([0, 0.075, 0.1], [0.022, 0.012, 0.26 * L], RUBBER)  # rail
    m.box([0, 0.04, 0.3 * L], [0.05, 0.055, 0.18 * L], furniture, taper=(0.9, 1.0))  # handguard
    for i in range(4):  # cooling slots
        m.box([0.026, 0.045, 0.25 * L + i * 0.03 * L], [0.002, 0.015, 0.015], RUBBER)
        m.box([-0.026, 0.045, 0.25 * L + i * 0.03 * L], [0.002, 0.015, 0.015], RUBBER)
    m.cyl([0, 0.045, 0.39 * L], [0, 0.045, 0.58 * L], 0.011, metal, seg=10)
    m.cyl([0, 0.045, 0.55 * L], [0, 0.045, 0.6 * L], 0.016, metal, seg=10)  # flash hider
    grip(m, furniture)
    trigger_guard(m, 0.005, metal)
    if mag == "curved":
        curved_mag(m, 0.12, -0.025, mc)
    elif mag == "drum":
        drum(m, 0.12, -0.06, mc)
    else:
        m.box([0, -0.045, 0.12], [0.028, 0.11, 0.05], mc, rot=rot_x(-6))
    if stock == "solid":
        m.box([0, 0.022, -0.16], [0.04, 0.07, 0.2], furniture, taper=(1.0, 1.0))
        m.box([0, 0.0, -0.265], [0.042, 0.12, 0.016], RUBBER)
    elif stock == "tube":
        m.cyl([0, 0.04, -0.07], [0, 0.04, -0.2], 0.014, metal, seg=10)
        m.box([0, 0.02, -0.22], [0.04, 0.085, 0.06], furniture, taper=(1.0, 0.7))
    if handle:
        m.box([0, 0.1, 0.08], [0.016, 0.012, 0.22], furniture)
        for zz in (-0.01, 0.17):
            m.box([0, 0.085, zz], [0.016, 0.03, 0.02], furniture)
        irons(m, 0.125, -0.01, 0.126, 0.18, base_front=0.108, material=furniture)
    elif optic == "dot":
        red_dot(m, 0.1, 0.05, 0.05)
    elif optic == "holo":
        holo(m, 0.1, 0.05)
    elif optic == "scope":
        scope(m, 0.11, 0.0, 0.2, r=0.018, bell=1.3)
    else:  # iron sights: the rear on the receiver, the post near the muzzle
        irons(m, 0.075, -0.01, 0.076, 0.5 * L, base_front=0.05, material=metal)
    m.anchor("muzzle", [0, 0.045, 0.6 * L])
    m.anchor("support", [0, 0.005, 0.3 * L])
    m.anchor("mag", [0, -0.07, 0.13])
    return m


def shotgun(metal, furniture, length=1.0):
    m = Model()
    L = length
    m.box([0, 0.035, 0.07], [0.05, 0.065, 0.22], metal)
    m.cyl([0, 0.052, 0.15], [0, 0.052, 0.62 * L], 0.016, metal, seg=12)
    m.cyl([0, 0.052, 0.615 * L], [0, 0.052, 0.62 * L], 0.011, RUBBER, seg=10)  # bore
    m.cyl([0, 0.017, 0.15], [0, 0.017, 0.52 * L], 0.014, metal, seg=10)  # magazine tube
    for i in range(6):  # the pump's grooves
        m.box([0, 0.017, 0.3 * L + i * 0.022], [0.05, 0.042, 0.014], furniture)
    m.box([0, 0.017, 0.355 * L], [0.046, 0.038, 0.14], furniture)
    grip(m, furniture, at=(0, -0.04, -0.02), angle=22)
    trigger_guard(m, 0.0, metal)
    m.box([0, 0.0, -0.2], [0.045, 0.075, 0.26], furniture, taper=(1.0, 1.0), rot=rot_x(-4))
    m.box([0, -0.01, -0.335], [0.047, 0.12, 0.018], RUBBER)
    m.box([0.026, 0.045, 0.08], [0.004, 0.03, 0.06], STEEL)  # ejection port
    irons(m, 0.075, 0.02, 0.076, 0.59 * L, base_front=0.066, material=metal)
    m.ball([0, 0.076, 0.59 * L], 0.004, STEEL, seg=6, rings=4)
    m.anchor("muzzle", [0, 0.052, 0.62 * L])
    m.anchor("support", [0, -0.005, 0.355 * L])
    m.anchor("mag", [0, 0.0, 0.15])
    return m


def sniper(metal, furniture, length=1.0, brake=False, bipod_on=False, wood=False, big=False):
    m = Model()
    L = length
    m.box([0, 0.035, 0.08], [0.05, 0.062, 0.32], metal)
    m.cyl([0, 0.045, 0.24], [0, 0.045, 0.82 * L], 0.013 * (1.2 if big else 1.0), metal, seg=12, r2=0.011)
    end = 0.82 * L
    if brake:
        m.box([0, 0.045, end + 0.03], [0.05, 0.03, 0.06], metal)
        for s in (-1, 1):
            m.box([s * 0.026, 0.045, end + 0.03], [0.003, 0.02, 0.035], RUBBER)
        end += 0.06
    # The stock runs from the butt to the fore-end in one piece.
    m.box([0, 0.01, 0.26], [0.056, 0.05, 0.28], furniture, taper=(0.9, 1.0))
    m.box([0, 0.02, -0.18], [0.05, 0.075, 0.26], furniture)
    m.box([0, -0.005, -0.06], [0.03, 0.08, 0.06], furniture, rot=rot_x(-20))  # grip
    m.box([0, 0.055, -0.19], [0.04, 0.02, 0.14], furniture)  # cheek rest
    m.box([0, -0.005, -0.32], [0.052, 0.12, 0.018], RUBBER)
    trigger_guard(m, 0.0, metal)
    m.box([0, -0.03, 0.1], [0.03, 0.05, 0.07], metal)  # box magazine
    m.cyl([0.025, 0.045, -0.0], [0.06, 0.035, -0.0], 0.005, metal, seg=6)  # bolt handle
    m.ball([0.062, 0.035, 0.0], 0.009, metal, seg=8, rings=6)
    if wood:
        m.box([0, -0.01, 0.29], [0.05, 0.012, 0.22], BLACK)  # checkering band
    scope(m, 0.12, 0.0, 0.3 if big else 0.26, r=0.022 if big else 0.019, bell=1.5)
    if bipod_on:
        bipod(m, 0.36, 0.0, BLACK)
    m.anchor("muzzle", [0, 0.045, end])
    m.anchor("support", [0, -0.01, 0.3])
    m.anchor("mag", [0, -0.05, 0.1])
    return m


def machine_gun(metal, furniture):
    m = Model()
    m.box([0, 0.04, 0.08], [0.07, 0.085, 0.34], metal)
    m.box([0, 0.09, 0.04], [0.066, 0.016, 0.16], metal)  # feed cover
    m.cyl([0, 0.045, 0.25], [0, 0.045, 0.72], 0.016, metal, seg=12)
    m.cyl([0, 0.045, 0.68], [0, 0.045, 0.74], 0.022, metal, seg=12)
    m.cyl([0, 0.045, 0.25], [0, 0.045, 0.42], 0.026, furniture, seg=10, smooth=False)  # heat shield
    m.box([0.065, -0.03, 0.1], [0.08, 0.09, 0.12], furniture)  # ammo box
    for i in range(5):  # the belt into the feed
        m.box([0.03, 0.04 + i * 0.003, 0.07 + i * 0.012], [0.03, 0.006, 0.01], BRASS)
    grip(m, metal)
    trigger_guard(m, 0.0, metal)
    m.box([0, 0.02, -0.18], [0.05, 0.085, 0.22], furniture)
    m.box([0, 0.0, -0.295], [0.052, 0.12, 0.016], RUBBER)
    m.box([-0.06, 0.08, 0.1], [0.012, 0.02, 0.16], metal)  # carry handle, on the left clear of the sights
    for zz in (0.03, 0.17):
        m.box([-0.045, 0.08, zz], [0.03, 0.012, 0.016], metal)
    irons(m, 0.095, -0.04, 0.096, 0.6, base_front=0.06, material=metal)
    bipod(m, 0.62, 0.03, metal, spread=0.06, length=0.16)
    m.anchor("muzzle", [0, 0.045, 0.74])
    m.anchor("support", [0, 0.005, 0.32])
    m.anchor("mag", [0.065, -0.03, 0.1])
    return m


def minigun(metal, furniture):
    m = Model()
    m.box([0, 0.03, 0.02], [0.11, 0.11, 0.22], metal)  # motor housing
    m.cyl([0, 0.04, 0.13], [0, 0.04, 0.16], 0.055, metal, seg=16)
    for b in range(6):
        a = b * math.pi / 3
        x, y = math.cos(a) * 0.035, 0.04 + math.sin(a) * 0.035
        m.cyl([x, y, 0.1], [x, y, 0.64], 0.009, GUNMETAL, seg=8)
    m.cyl([0, 0.04, 0.5], [0, 0.04, 0.53], 0.05, metal, seg=16)  # barrel clamps
    m.cyl([0, 0.04, 0.3], [0, 0.04, 0.32], 0.05, metal, seg=16)
    m.box([0.1, -0.07, 0.0], [0.1, 0.12, 0.16], OLIVE)  # ammo can
    m.cyl([0.06, 0.0, 0.05], [0.02, 0.01, 0.1], 0.008, BRASS, seg=6)  # the feed chute
    m.box([0, 0.11, 0.02], [0.03, 0.012, 0.14], furniture)  # handle
    for zz in (-0.04, 0.08):
        m.box([0, 0.095, zz], [0.03, 0.03, 0.016], furniture)
    grip(m, furniture, at=(0, -0.06, -0.04))
    m.anchor("muzzle", [0, 0.04, 0.64])
    m.anchor("support", [0, 0.115, 0.02])
    m.anchor("sight", [0, 0.14, -0.05])
    m.anchor("front", [0, 0.14, 0.3])
    m.anchor("mag", [0.1, -0.07, 0.0])
    return m


def launcher(metal, furniture):
    m = Model()
    m.cyl([0, 0.05, -0.3], [0, 0.05, 0.45], 0.045, metal, seg=16, inner=0.038)  # the tube, open
    m.cyl([0, 0.05, 0.42], [0, 0.05, 0.47], 0.05, metal, seg=16, inner=0.038)
    m.cyl([0, 0.05, -0.3], [0, 0.05, -0.36], 0.045, metal, seg=16, r2=0.06, inner=0.038)  # blast cone
    m.cyl([0, 0.05, 0.45], [0, 0.05, 0.5], 0.036, WARHEAD, seg=12)  # the rocket's nose
    m.cyl([0, 0.05, 0.5], [0, 0.05, 0.6], 0.036, WARHEAD, seg=12, r2=0.004)
    m.box([0, 0.0, 0.05], [0.05, 0.05, 0.18], furniture)
    grip(m, furniture, at=(0, -0.045, 0.0))
    grip(m, furniture, at=(0, -0.04, 0.17), angle=0)
    trigger_guard(m, 0.0, BLACK)
    m.box([0.05, 0.1, 0.1], [0.01, 0.05, 0.04], BLACK)  # the sight beside the tube
    m.box([0.05, 0.13, 0.1], [0.024, 0.026, 0.026], BLACK)
    m.anchor("muzzle", [0, 0.05, 0.47])
    m.anchor("support", [0, -0.03, 0.17])
    m.anchor("sight", [0.05, 0.13, 0.087])
    m.anchor("front", [0.05, 0.13, 0.113])
    m.anchor("mag", [0, 0.05, -0.3])
    return m


def crossbow(metal, furniture):
    m = Model()
    m.box([0, 0.02, 0.12], [0.04, 0.045, 0.48], furniture)  # stock and rail
    m.box([0, 0.0, -0.16], [0.042, 0.08, 0.14], furniture, rot=rot_x(-6))
    grip(m, furniture, at=(0, -0.04, 0.0))
    trigger_guard(m, 0.0, metal)
    # The limbs sweep forward from the riser.
    for s in (-1, 1):
        m.box([s * 0.07, 0.05, 0.345], [0.14, 0.022, 0.03], metal, rot=rot_y(s * 12))
        m.box([s * 0.19, 0.05, 0.315], [0.11, 0.018, 0.026], metal, rot=rot_y(s * 28))
        m.rod([s * 0.24, 0.05, 0.29], [0, 0.05, 0.16], 0.002, STRING, seg=4)
    m.box([0, 0.05, 0.35], [0.05, 0.04, 0.05], metal)  # riser
    m.cyl([0, 0.055, 0.16], [0, 0.055, 0.47], 0.005, TAN, seg=6)  # the bolt
    m.cyl([0, 0.055, 0.47], [0, 0.055, 0.5], 0.008, STEEL, seg=6, r2=0.001)
    for a in (0, 120, 240):
        d = apply(rot_z(a), [0, 0.012, 0])
        m.box(add([0, 0.055, 0.19], d), [0.002, 0.012, 0.04], FLETCH, rot=rot_z(a))
    scope(m, 0.11, 0.0, 0.16, r=0.016, bell=1.3)
    m.anchor("muzzle", [0, 0.055, 0.5])
    m.anchor("support", [0, -0.005, 0.2])
    m.anchor("mag", [0, 0.05, 0.16])
    return m


def knife(metal, furniture):
    m = Model()
    m.box([0, 0.002, 0.1], [0.005, 0.03, 0.14], STEEL)  # blade
    m.prism([(-0.013, 0.17), (0.017, 0.17), (0.017, 0.2), (0.0, 0.235)], 0.0025, STEEL)  # the point
    m.box([0, 0.016, 0.1], [0.006, 0.006, 0.13], metal)  # spine
    m.box([0, 0.0, 0.025], [0.014, 0.055, 0.012], metal)  # guard
    m.box([0, -0.004, -0.035], [0.024, 0.028, 0.11], furniture)
    for i in range(4):
        m.box([0, -0.004, -0.075 + i * 0.025], [0.026, 0.03, 0.006], RUBBER)
    m.box([0, -0.004, -0.094], [0.026, 0.03, 0.01], metal)
    m.anchor("muzzle", [0, 0.005, 0.23])
    m.anchor("support", [0, -0.004, -0.035])
    m.anchor("mag", [0, 0, 0])
    return m


def sword():
    m = Model()
    m.box([0, 0.0, 0.44], [0.006, 0.042, 0.76], STEEL)
    m.prism([(-0.021, 0.82), (0.021, 0.82), (0.0, 0.92)], 0.003, STEEL)  # the point
    m.box([0, 0.012, 0.44], [0.007, 0.006, 0.7], ("#C8CCD2", 1.0, 0.2))  # the edge
    m.box([0, 0.0, 0.05], [0.024, 0.15, 0.022], GOLD)  # guard
    for s in (-1, 1):
        m.ball([0, s * 0.078, 0.05], 0.014, GOLD, seg=8, rings=6)
    m.cyl([0, 0, 0.04], [0, 0, -0.14], 0.014, WOOD, seg=10)
    for i in range(5):
        m.cyl([0, 0, -0.01 - i * 0.026], [0, 0, -0.02 - i * 0.026], 0.0155, ("#4A2F22", 0.0, 0.8), seg=10)
    m.ball([0, 0, -0.15], 0.022, GOLD, seg=10, rings=6)
    m.anchor("muzzle", [0, 0, 0.92])
    m.anchor("support", [0, 0, -0.08])
    m.anchor("mag", [0, 0, 0])
    return m


def bow():
    """The arrow power: a recurve bow held upright, an arrow on the string along the sight line."""
    m = Model()
    wood = ("#6A3E1E", 0.0, 0.6)
    m.box([0, 0.0, 0.2], [0.03, 0.14, 0.035], wood)  # the riser, in the left hand
    m.box([0, 0.0, 0.2], [0.032, 0.06, 0.037], ("#2A1E14", 0.0, 0.9))  # the grip's wrap
    tip = {}
    for s in (-1, 1):
        pts = []
        for i in range(7):
            t = i / 6
            y = s * (0.07 + 0.5 * t)
            z = 0.2 + 0.16 * math.sin(t * math.pi * 0.8) - 0.12 * t * t - (0.05 * (t - 0.85) / 0.15 if t > 0.85 else 0)
            pts.append([0, y, z])
        for a, b in zip(pts, pts[1:]):
            m.cyl(a, b, 0.01 - 0.0005 * abs(a[1]) * 10, wood, seg=6)
        tip[s] = pts[-1]
    nock = [0, 0.0, -0.02]
    m.rod(tip[1], nock, 0.0015, STRING, seg=4)
    m.rod(tip[-1], nock, 0.0015, STRING, seg=4)
    # The arrow: shaft, head, fletching.
    m.cyl([0.0, 0.0, -0.04], [0.0, 0.0, 0.5], 0.004, ("#C8A870", 0.0, 0.7), seg=6)
    m.cyl([0, 0, 0.5], [0, 0, 0.54], 0.009, STEEL, seg=4, r2=0.0005, smooth=False)
    for a in (0, 120, 240):
        d = apply(rot_z(a), [0, 0.012, 0])
        m.box(add([0, 0, 0.0], d), [0.0015, 0.014, 0.07], FLETCH, rot=rot_z(a), taper=(1.0, 0.5))
    m.anchor("muzzle", [0, 0, 0.54])
    m.anchor("support", [0, 0, 0.2])
    m.anchor("sight", [0, 0.0, -0.02])
    m.anchor("front", [0, 0.0, 0.5])
    m.anchor("mag", [0, 0, 0])
    return m


def grenade():
    m = Model()
    m.ball([0, 0.02, 0.02], 0.045, GRENADE_GREEN, seg=14, rings=10, scale=(1, 1.15, 1))
    for y in (-0.01, 0.02, 0.05):  # the grooves
        r = 0.045 * math.sqrt(max(0.0, 1 - ((y - 0.02) / 0.052) ** 2)) + 0.001
        m.cyl([0, y - 0.002, 0.02], [0, y + 0.002, 0.02], r, ("#333B2A", 0.2, 0.7), seg=14)
    m.cyl([0, 0.065, 0.02], [0, 0.085, 0.02], 0.013, STEEL, seg=10)  # fuse
    m.box([0.0, 0.07, -0.02], [0.012, 0.008, 0.06], STEEL, rot=rot_x(-30))  # lever
    ring_c = [0.03, 0.08, 0.02]
    seg = 10
    for i in range(seg):  # the pull ring
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        p0 = add(ring_c, [0.012 * math.cos(a0), 0.012 * math.sin(a0), 0])
        p1 = add(ring_c, [0.012 * math.cos(a1), 0.012 * math.sin(a1), 0])
        m.cyl(p0, p1, 0.0015, STEEL, seg=4)
    m.anchor("muzzle", [0, 0.02, 0.02])
    m.anchor("support", [0, 0.02, 0.02])
    m.anchor("mag", [0, 0, 0])
    return m


def injection():
    """The health injection: an auto-injector pen, green through its window."""
    m = Model()
    m.cyl([0, 0, -0.06], [0, 0, 0.08], 0.013, ("#E8E4DA", 0.0, 0.5), seg=12)
    m.cyl([0, 0, -0.03], [0, 0, 0.04], 0.0135, GREEN_LIQUID, seg=12)  # the dose, seen through
    m.cyl([0, 0, 0.08], [0, 0, 0.1], 0.013, ("#D23A2A", 0.0, 0.6), seg=12, r2=0.01)  # the business end
    m.cyl([0, 0, 0.1], [0, 0, 0.125], 0.0012, STEEL, seg=4)  # needle
    m.cyl([0, 0, -0.06], [0, 0, -0.085], 0.011, ("#2F6FD0", 0.0, 0.6), seg=12)  # cap
    m.box([0, 0.0, -0.055], [0.04, 0.008, 0.008], ("#E8E4DA", 0.0, 0.5))  # finger flange
    m.anchor("muzzle", [0, 0, 0.125])
    m.anchor("support", [0, 0, 0])
    m.anchor("mag", [0, 0, 0])
    return m


def arm():
    """A gloved hand closed round a grip at the origin, its sleeve reaching back along -z out of
    the view."""
    m = Model()
    m.box([0.0, 0.0, 0.0], [0.05, 0.07, 0.08], GLOVE)  # palm and back of the hand
    for i in range(4):  # fingers wrapped over the grip
        m.box([-0.03, 0.022 - i * 0.017, 0.012], [0.018, 0.015, 0.06], GLOVE)
    m.box([0.012, 0.03, 0.042], [0.02, 0.018, 0.05], GLOVE, rot=rot_y(-20))  # thumb
    m.box([0.0, 0.0, -0.05], [0.05, 0.056, 0.04], ("#2E281F", 0.0, 0.9))  # the glove's cuff
    m.cyl([0, 0, -0.06], [0, 0, -0.12], 0.033, CUFF, seg=10)
    m.cyl([0, 0, -0.12], [0, 0, -0.5], 0.034, SLEEVE, seg=10, r2=0.038)
    m.anchor("muzzle", [0, 0, 0.04])
    m.anchor("support", [0, 0, 0])
    m.anchor("mag", [0, 0, 0])
    return m


# The 25 guns by number: class and finish, and the small parts that tell one gun of a class
# from another.
GUNS = {
    1: lambda: pistol(BLACK, POLYMER),
    2: lambda: smg(BLACK, POLYMER, stock="fold", optic="irons"),
    3: lambda: rifle(GUNMETAL, WOOD, mag="curved", optic="irons", mag_colour=GUNMETAL),
    4: lambda: rifle(BLACK, POLYMER, length=0.95, optic="dot", stock="tube"),
    5: lambda: smg(TAN, BLACK, length=0.9, stock="solid", optic="dot", mag="long"),
    6: lambda: shotgun(BLACK, POLYMER),
    7: lambda: rifle(TAN, TAN, length=1.1, optic="scope", mag_colour=BLACK),
    8: lambda: rifle(OLIVE, BLACK, length=1.05, handle=True, stock="solid"),
    9: lambda: pistol(STEEL, WOOD, length=1.1, revolver=True),
    10: lambda: rifle(OLIVE, OLIVE, length=0.9, bullpup=True, optic="holo", mag_colour=BLACK),
    11: lambda: smg(BLACK, GUNMETAL, length=1.0, layout="top"),
    12: lambda: sniper(GUNMETAL, WOOD, wood=True),
    13: lambda: rifle(BLACK, NAVY, length=0.95, bullpup=True, handle=True, mag="curved", mag_colour=BLACK),
    14: lambda: smg(BLACK, BLACK, length=1.0, silencer=True, stock="solid", optic="irons", mag="long"),
    15: lambda: machine_gun(BLACK, OLIVE),
    16: lambda: sniper(OLIVE, OLIVE, length=1.1, bipod_on=True),
    17: lambda: rifle(GOLD, GOLD, mag="drum", optic="irons", mag_colour=GOLD),
    18: lambda: smg(STEEL, BLACK, length=0.95, stock="solid", optic="dot", mag="long"),
    19: lambda: sniper(BLACK, TAN, length=1.3, brake=True, bipod_on=True, big=True),
    20: lambda: minigun(GUNMETAL, BLACK),
    21: lambda: knife(STEEL, BLACK),
    22: lambda: pistol(POLYMER, TAN, extended=True),
    23: lambda: smg(GUNMETAL, GUNMETAL, length=0.85, stock="none", mag="grip", optic="irons"),
    24: lambda: launcher(OLIVE, WOOD),
    25: lambda: crossbow(BLACK, TAN),
}

OTHERS = {"grenade": grenade, "sword": sword, "bow": bow, "injection": injection, "arm": arm}


# --- glTF --------------------------------------------------------------------------------------

def write_glb(model, path):
    bin_data = bytearray()
    views, accessors, primitives, materials = [], [], [], []

    def push(data, target):
        while len(bin_data) % 4:
            bin_data.append(0)
        views.append({"buffer": 0, "byteOffset": len(bin_data), "byteLength": len(data), "target": target})
        bin_data.extend(data)
        return len(views) - 1

    for finish, (pos, nrm, idx) in model.parts.items():
        colour, metal, rough = finish[0], finish[1], finish[2]
        mat = {"name": colour.lstrip("#") + ("e" if len(finish) > 3 else ""),
               "pbrMetallicRoughness": {"baseColorFactor": [round(c, 5) for c in lin(colour)] + [1.0],
                                        "metallicFactor": metal, "roughnessFactor": rough}}
        if len(finish) > 3:
            mat["emissiveFactor"] = [round(min(1.0, c * finish[3]), 5) for c in lin(colour)]
        materials.append(mat)
        rounded = [[round(c, 5) for c in p] for p in pos]
        pv = push(b"".join(struct.pack("<3f", *p) for p in rounded), 34962)
        nv = push(b"".join(struct.pack("<3f", *[round(c, 5) for c in n]) for n in nrm), 34962)
        big = len(pos) > 65535
        iv = push(b"".join(struct.pack("<I" if big else "<H", i) for i in idx), 34963)
        lo = [min(p[k] for p in rounded) for k in range(3)]
        hi = [max(p[k] for p in rounded) for k in range(3)]
        accessors.append({"bufferView": pv, "componentType": 5126, "count": len(pos), "type": "VEC3", "min": lo,
                          "max": hi})
        accessors.append({"bufferView": nv, "componentType": 5126, "count": len(nrm), "type": "VEC3"})
        accessors.append({"bufferView": iv, "componentType": 5125 if big else 5123, "count": len(idx),
                          "type": "SCALAR"})
        primitives.append({"attributes": {"POSITION": len(accessors) - 3, "NORMAL": len(accessors) - 2},
                           "indices": len(accessors) - 1, "material": len(materials) - 1})
    name = os.path.splitext(os.path.basename(path))[0]
    nodes = [{"name": name, "mesh": 0}]
    for key in sorted(model.anchors):
        nodes.append({"name": key, "translation": [round(c, 5) for c in model.anchors[key]]})
    doc = {
        "asset": {"version": "2.0", "generator": "fireteam tools/assets/guns.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": [{"name": name, "primitives": primitives}],
        "materials": materials,
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(bin_data)}],
    }
    js = json.dumps(doc, separators=(",", ":")).encode()
    js += b" " * ((4 - len(js) % 4) % 4)
    while len(bin_data) % 4:
        bin_data.append(0)
    total = 12 + 8 + len(js) + 8 + len(bin_data)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(js), b"JSON"))
        f.write(js)
        f.write(struct.pack("<I4s", len(bin_data), b"BIN\0"))
        f.write(bin_data)
    return sum(len(i) for _, _, i in model.parts.values()) // 3


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "models", "guns")
    os.makedirs(out, exist_ok=True)
    items = [("gun_%d" % n, make) for n, make in sorted(GUNS.items())] + sorted(OTHERS.items())
    for name, make in items:
        model = make()
        for need in ("muzzle", "support", "mag"):
            assert need in model.anchors, (name, need)
        path = os.path.join(out, name + ".glb")
        tris = write_glb(model, path)
        print("%-12s %5d triangles %6d bytes" % (name, tris, os.path.getsize(path)))


if __name__ == "__main__":
    main()
