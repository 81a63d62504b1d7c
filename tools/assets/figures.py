"""Makes the soldiers, the villager and the animals as skinned low-poly glTF binaries in
assets/models/. Plain Python, no Blender needed:

    python3 tools/assets/figures.py [OUT_DIR]

A humanoid is built on the window's one 20-bone skeleton (hips, spine, chest, neck, head,
shoulders, arms, forearms, hands, thighs, shins, feet, a weapon bone in the right hand) standing
in its rest pose: metres, +Y up, facing +Z, 1.8 m tall. Each bone's frame is the one the game
poses: Y along the bone, X to the body's right, Z = X cross Y. Parts are flat-shaded prisms,
boxes and domes, each bound to its bone (a few rings shared with the parent so joints bend
smoothly); colours are vertex colours, so a figure is one mesh and one draw. Animals have a
four-legged skeleton of their own (body, neck, head, tail, two bones a leg).
"""
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# --- small vector kit --------------------------------------------------------------------------


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    m = math.sqrt(dot(a, a))
    return mul(a, 1.0 / m) if m > 1e-9 else (0.0, 1.0, 0.0)


def lerp(a, b, t):
    return add(a, mul(sub(b, a), t))


U, R, F = (0.0, 1.0, 0.0), (1.0, 0.0, 0.0), (0.0, 0.0, 1.0)


def srgb(hex_or_rgb):
    """A display colour (#RRGGBB or 0..1 triple) to linear light, as COLOR_0 wants."""
    if isinstance(hex_or_rgb, str):
        h = hex_or_rgb.lstrip("#")
        c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    else:
        c = list(hex_or_rgb)
    return tuple(v ** 2.2 for v in c)


# --- a skeleton: bone frames in the rest pose ----------------------------------------------------


class Skeleton:
    def __init__(self):
        self.names, self.parents, self.frames = [], [], []  # frame: (origin, x, y, z)

    def bone(self, name, parent, origin, along, side=R):
        y = norm(along)
        x = sub(side, mul(y, dot(side, y)))
        x = norm(x) if dot(x, x) > 1e-6 else norm(cross(y, F))
        z = cross(x, y)
        self.names.append(name)
        self.parents.append(self.names.index(parent) if parent else -1)
        self.frames.append((origin, x, y, z))
        return len(self.names) - 1

    def index(self, name):
        return self.names.index(name)


def frame_matrix(f):
    """Column-major 4x4 of a frame (origin, x, y, z)."""
    o, x, y, z = f
    return [x[0], x[1], x[2], 0, y[0], y[1], y[2], 0, z[0], z[1], z[2], 0, o[0], o[1], o[2], 1]


def inverse_frame(f):
    """The inverse of a rigid frame: the transpose of its rotation, the origin taken back."""
    o, x, y, z = f
    return [x[0], y[0], z[0], 0, x[1], y[1], z[1], 0, x[2], y[2], z[2], 0, -dot(x, o), -dot(y, o), -dot(z, o), 1]


def local_trs(parent, child):
    """The child's frame in its parent's: a translation and a unit quaternion (x, y, z, w)."""
    po, px, py, pz = parent
    co, cx, cy, cz = child
    t = sub(co, po)
    t = (dot(t, px), dot(t, py), dot(t, pz))
    # Columns of the local rotation: each child axis in the parent's terms.
    cols = [(dot(a, px), dot(a, py), dot(a, pz)) for a in (cx, cy, cz)]
    m = [[cols[c][r] for c in range(3)] for r in range(3)]
    tr = m[0][0] + m[1][1] + m[2][2]
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = ((m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25 * s)
    elif m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        s = math.sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2
        q = (0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s)
    elif m[1][1] > m[2][2]:
        s = math.sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2
        q = ((m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s)
    else:
        s = math.sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2
        q = ((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s)
    n = math.sqrt(sum(v * v for v in q))
    return t, tuple(v / n for v in q)


# --- a mesh of flat faces, each vertex bound to up to four bones --------------------------------


class Mesh:
    def __init__(self):
        self.pos, self.nrm, self.col, self.joints, self.weights, self.idx = [], [], [], [], [], []

    def face(self, pts, colour, binds):
        """A flat convex polygon; `binds` gives each point's [(bone, weight)] (or one list for all)."""
        # Newell's normal: sound for any flat convex polygon, whichever corner is thin.
        n = [0.0, 0.0, 0.0]
        for i, p in enumerate(pts):
            q = pts[(i + 1) % len(pts)]
            n[0] += (p[1] - q[1]) * (p[2] + q[2])
            n[1] += (p[2] - q[2]) * (p[0] + q[0])
            n[2] += (p[0] - q[0]) * (p[1] + q[1])
        n = norm(tuple(n))
        base = len(self.pos)
        for i, p in enumerate(pts):
            b = binds[i] if isinstance(binds[0], list) else binds
            j = [bb for bb, _ in b] + [0] * (4 - len(b))
            w = [ww for _, ww in b] + [0.0] * (4 - len(b))
            total = sum(w)
            self.pos.append(p)
            self.nrm.append(n)
            self.col.append(colour)
            self.joints.append(j)
            self.weights.append([v / total for v in w])
        for i in range(1, len(pts) - 1):
            self.idx += [base, base + i, base + i + 1]

    def tris(self):
        return len(self.idx) // 3


def ring(centre, a, b, r, sides, phase=0.0):
    """Points round `centre` in the plane of unit vectors a and b."""
    out = []
    for i in range(sides):
        t = 2 * math.pi * (i + phase) / sides
        out.append(add(centre, add(mul(a, math.cos(t) * r[0]), mul(b, math.sin(t) * r[1]))))
    return out


def basis(axis):
    y = norm(axis)
    a = norm(cross(y, F)) if abs(dot(y, F)) < 0.9 else norm(cross(y, R))
    b = cross(y, a)
    return a, b


def prism(mesh, p0, p1, r0, r1, colour, bind0, bind1=None, sides=8, caps=(True, True)):
    """A tapered prism from p0 to p1 (radii may be (rx, ry) pairs), its ends bound as given."""
    bind1 = bind1 or bind0
    r0 = r0 if isinstance(r0, tuple) else (r0, r0)
    r1 = r1 if isinstance(r1, tuple) else (r1, r1)
    a, b = basis(sub(p1, p0))
    lo, hi = ring(p0, a, b, r0, sides, 0.5), ring(p1, a, b, r1, sides, 0.5)
    for i in range(sides):
        k = (i + 1) % sides
        mesh.face([lo[i], lo[k], hi[k], hi[i]], colour, [bind0, bind0, bind1, bind1])
    if caps[0]:
        mesh.face(lo[::-1], colour, bind0)
    if caps[1]:
        mesh.face(hi, colour, bind1)


def box(mesh, centre, hx, hy, hz, colour, bind, top=None):
    """A box of half-extent vectors; `top` (sx, sz) narrows or widens its +hy face."""
    sx, sz = top or (1.0, 1.0)
    c = []
    for y in (-1, 1):
        for z in (-1, 1):
            for x in (-1, 1):
                kx, kz = (sx, sz) if y > 0 else (1.0, 1.0)
                c.append(add(centre, add(add(mul(hx, x * kx), mul(hy, y)), mul(hz, z * kz))))
    # Corner index: x + 2z + 4y (each -1 -> 0, 1 -> 1).
    for quad in ((0, 2, 6, 4), (1, 5, 7, 3), (0, 4, 5, 1), (2, 3, 7, 6), (0, 1, 3, 2), (4, 6, 7, 5)):
        pts = [c[i] for i in quad]
        n = cross(sub(pts[1], pts[0]), sub(pts[3], pts[0]))
        out = sub(add(pts[0], pts[2]), mul(centre, 2))
        mesh.face(pts if dot(n, out) > 0 else pts[::-1], colour, bind)


def dome(mesh, centre, up, fwd, r, colour, bind, sides=8, rings=4, start=0.0, end=1.0):
    """Part of an ellipsoid (radii rx, ry, rz about right, up, forward) from latitude `start` (0 is
    the top) to `end` (1 is the bottom), closed below when it stops short."""
    right = cross(up, fwd)
    pts = []
    for k in range(rings + 1):
        th = math.pi * (start + (end - start) * k / rings)
        y, s = math.cos(th), math.sin(th)
        row = []
        for i in range(sides):
            ph = 2 * math.pi * (i + 0.5 * (k % 2)) / sides
            row.append(add(centre, add(add(mul(right, s * math.cos(ph) * r[0]), mul(up, y * r[1])),
                                       mul(fwd, s * math.sin(ph) * r[2]))))
        pts.append(row)
    for k in range(rings):
        for i in range(sides):
            j = (i + 1) % sides
            a, b, c, d = pts[k][i], pts[k][j], pts[k + 1][j], pts[k + 1][i]
            if start + (end - start) * k / rings < 1e-6:  # the top: triangles
                mesh.face(orient([a, c, d], centre), colour, bind)
            elif abs(start + (end - start) * (k + 1) / rings - 1.0) < 1e-6:
                mesh.face(orient([a, b, c], centre), colour, bind)
            else:
                mesh.face(orient([a, b, c, d], centre), colour, bind)
    if end < 1.0:
        mesh.face(orient(pts[-1], centre), colour, bind)


def orient(pts, centre):
    n = cross(sub(pts[1], pts[0]), sub(pts[-1], pts[0]))
    mid = mul(pts[0], 1.0)
    for p in pts[1:]:
        mid = add(mid, p)
    mid = mul(mid, 1.0 / len(pts))
    return pts if dot(n, sub(mid, centre)) >= 0 else pts[::-1]


# --- the humanoid ----------------------------------------------------------------------------------

# Rest pose, matching the lengths the game poses (metres at 1.8 m).
HIPS = (0.0, 0.98, 0.0)


def humanoid_skeleton():
    s = Skeleton()
    h = HIPS
    spine, chest = add(h, (0, 0.02, 0)), add(h, (0, 0.12, 0))
    neck = add(chest, (0, 0.27, 0))
    head = add(neck, (0, 0.08, 0))
    s.bone("hips", None, h, U)
    s.bone("spine", "hips", spine, U)
    s.bone("chest", "spine", chest, U)
    s.bone("neck", "chest", neck, U)
    s.bone("head", "neck", head, U)
    arm_dir = {-1: norm((-0.12, -1, 0.02)), 1: norm((0.12, -1, 0.02))}
    for side, tag in ((-1, "l"), (1, "r")):
        root = add(neck, (0.05 * side, -0.05, 0))
        arm = add(neck, (0.19 * side, -0.06, 0.04 if side < 0 else -0.02))
        fore = add(arm, mul(arm_dir[side], 0.28))
        hand = add(fore, mul(arm_dir[side], 0.26))
        s.bone("shoulder_" + tag, "chest", root, sub(arm, root))
        s.bone("arm_" + tag, "shoulder_" + tag, arm, sub(fore, arm))
        s.bone("forearm_" + tag, "arm_" + tag, fore, sub(hand, fore))
        s.bone("hand_" + tag, "forearm_" + tag, hand, sub(hand, fore))
    for side, tag in ((-1, "l"), (1, "r")):
        thigh = add(h, (0.1 * side, -0.03, 0))
        shin = add(thigh, (0, -0.44, 0))
        foot = add(shin, (0, -0.43, 0))
        s.bone("thigh_" + tag, "hips", thigh, (0, -1, 0))
        s.bone("shin_" + tag, "thigh_" + tag, shin, (0, -1, 0))
        s.bone("foot_" + tag, "shin_" + tag, foot, sub(F, mul(U, 0.15)))
    s.bone("weapon", "hand_r", s.frames[s.index("hand_r")][0], F)
    return s


OUTFITS = {
    # jacket, trousers, vest, boots, gloves, skin, headgear, hat, vested, coat, bulk
    "rifleman": dict(jacket=(0.36, 0.4, 0.24), trousers=(0.33, 0.36, 0.22), vest=(0.28, 0.3, 0.18),
                     headgear=(0.3, 0.34, 0.2), hat="helmet", vested=False, coat=False, bulk=1.0),
    "swat": dict(jacket=(0.12, 0.15, 0.22), trousers=(0.14, 0.17, 0.24), vest=(0.08, 0.09, 0.12),
                 headgear=(0.1, 0.11, 0.14), hat="full", vested=True, coat=False, bulk=1.12),
    "deathsparrow": dict(jacket=(0.1, 0.1, 0.1), trousers=(0.12, 0.11, 0.1), vest=(0.55, 0.25, 0.12),
                         headgear=(0.08, 0.08, 0.08), hat="mask", vested=True, coat=False, bulk=0.92),
    "commander": dict(jacket=(0.28, 0.26, 0.2), trousers=(0.22, 0.2, 0.16), vest=(0.5, 0.42, 0.2),
                      headgear=(0.55, 0.1, 0.1), hat="beret", vested=False, coat=True, bulk=1.2),
    "villager": dict(jacket=(0.85, 0.8, 0.7), trousers=(0.55, 0.48, 0.38), vest=(0.85, 0.8, 0.7),
                     headgear=(0.9, 0.88, 0.82), hat="cap", vested=False, coat=False, bulk=1.0,
                     skin=(0.7, 0.52, 0.38), robe=True),
}
SKIN = (0.80, 0.62, 0.48)
BOOTS = (0.16, 0.13, 0.1)
GLOVES = (0.14, 0.13, 0.12)
ALLY_BAND, ENEMY_BAND = (0.2, 0.45, 0.95), (0.85, 0.15, 0.12)


def humanoid(kind, ally):
    o = dict(OUTFITS[kind])
    if ally:  # the player's side wears blue
        o["jacket"], o["trousers"] = (0.2, 0.3, 0.52), (0.18, 0.24, 0.4)
        if o["hat"] == "helmet":
            o["headgear"] = (0.18, 0.26, 0.45)
    skin = srgb(o.get("skin", SKIN))
    jacket, trousers, vest = srgb(o["jacket"]), srgb(o["trousers"]), srgb(o["vest"])
    hat, boots, gloves = srgb(o["headgear"]), srgb(BOOTS), srgb(GLOVES)
    band = srgb(ALLY_BAND if ally else ENEMY_BAND)
    b = o["bulk"]
    sk = humanoid_skeleton()
    m = Mesh()
    J = lambda name: [(sk.index(name), 1.0)]  # noqa: E731
    JB = lambda a, bb, w: [(sk.index(a), 1.0 - w), (sk.index(bb), w)]  # noqa: E731
    at = lambda name: sk.frames[sk.index(name)][0]  # noqa: E731

    # Trunk: pelvis and belt, the torso wider at the shoulders, a vest or a greatcoat.
    h = at("hips")
    box(m, add(h, (0, 0.0, 0)), (0.165 * b, 0, 0), (0, 0.1, 0), (0, 0, 0.11 * b), trousers, J("hips"), top=(1.05, 1.0))
    box(m, add(h, (0, 0.1, 0)), (0.17 * b, 0, 0), (0, 0.025, 0), (0, 0, 0.115 * b), srgb((0.12, 0.1, 0.08)), J("hips"))
    spine, neck = at("spine"), at("neck")
    mid = lerp(spine, neck, 0.5)
    half = (neck[1] - spine[1]) * 0.5 + 0.02
    box(m, mid, (0.17 * b, 0, 0), (0, half, 0), (0, 0, 0.11 * b), jacket, J("chest"), top=(1.22, 1.08))
    if o["vested"]:
        box(m, add(mid, (0, 0.03, 0)), (0.2 * b, 0, 0), (0, 0.15, 0), (0, 0, 0.135 * b), vest, J("chest"), top=(1.04, 1.0))
        # Pouches on the front.
        for x in (-0.09, 0.0, 0.09):
            box(m, add(mid, (x * b, -0.06, 0.14 * b)), (0.035, 0, 0), (0, 0.045, 0), (0, 0, 0.02), vest, J("chest"))
    if o["coat"]:
        box(m, add(h, (0, -0.2, 0)), (0.21 * b, 0, 0), (0, 0.22, 0), (0, 0, 0.14 * b), jacket, J("hips"), top=(0.9, 0.9))
        box(m, add(mid, (0.06 * b, 0.06, 0.125 * b)), (0.04, 0, 0), (0, 0.05, 0), (0, 0, 0.012), vest, J("chest"))
        # The collar turned up.
        box(m, add(neck, (0, -0.01, 0)), (0.13 * b, 0, 0), (0, 0.04, 0), (0, 0, 0.1 * b), jacket, J("chest"))
    if o.get("robe"):
        box(m, add(h, (0, -0.12, 0)), (0.19, 0, 0), (0, 0.14, 0), (0, 0, 0.13), jacket, J("hips"), top=(0.9, 0.9))

    # Neck and head: a face with eyes and a nose so the way he looks reads; headgear by kind.
    hd = at("head")
    prism(m, add(neck, (0, -0.03, 0)), add(hd, (0, 0.05, 0)), 0.068, 0.06, skin, J("neck"), J("head"), sides=6)
    c = add(hd, (0, 0.11, 0))
    face = hat if o["hat"] == "mask" else skin
    dome(m, c, U, F, (0.1, 0.125, 0.11), face, J("head"), sides=8, rings=5)
    dark = srgb((0.08, 0.07, 0.06))
    for x in (-0.04, 0.04):
        box(m, add(c, (x, 0.015, 0.1)), (0.018, 0, 0), (0, 0.01, 0), (0, 0, 0.012), dark, J("head"))
    box(m, add(c, (0, -0.02, 0.11)), (0.012, 0, 0), (0, 0.025, 0), (0, 0, 0.015), face, J("head"))
    kind_hat = o["hat"]
    if kind_hat == "helmet":
        dome(m, add(c, (0, 0.03, 0)), U, F, (0.13, 0.12, 0.135), hat, J("head"), sides=10, rings=3, end=0.5)
        box(m, add(c, (0, 0.03, 0.13)), (0.11, 0, 0), (0, 0.012, 0), (0, 0, 0.03), hat, J("head"))
    elif kind_hat == "full":
        dome(m, add(c, (0, 0.02, -0.005)), U, F, (0.14, 0.14, 0.145), hat, J("head"), sides=10, rings=4, end=0.62)
        box(m, add(c, (0, 0.0, 0.12)), (0.1, 0, 0), (0, 0.035, 0), (0, 0, 0.025), srgb((0.15, 0.25, 0.3)), J("head"))
    elif kind_hat == "mask":
        box(m, add(c, (0, 0.015, 0.105)), (0.085, 0, 0), (0, 0.016, 0), (0, 0, 0.015), srgb((0.85, 0.35, 0.1)), J("head"))
    elif kind_hat == "beret":
        dome(m, add(c, (0.025, 0.085, -0.005)), norm((-0.25, 1, 0)), F, (0.13, 0.05, 0.125), hat, J("head"),
             sides=10, rings=2, end=0.5)
    elif kind_hat == "cap":
        prism(m, add(c, (0, 0.06, 0)), add(c, (0, 0.13, 0)), 0.108, 0.1, hat, J("head"), sides=10)

    # Arms: shoulder, sleeve with the side's armband, elbow, forearm, glove.
    soldier = kind != "villager"
    for tag in ("l", "r"):
        arm, fore, hand = at("arm_" + tag), at("forearm_" + tag), at("hand_" + tag)
        dome(m, add(arm, (0, 0.01, 0)), U, F, (0.085 * b, 0.08, 0.085 * b), jacket, J("arm_" + tag), sides=6, rings=3)
        prism(m, arm, fore, 0.06 * b, 0.05 * b, jacket, J("arm_" + tag), sides=7)
        if soldier:
            prism(m, lerp(arm, fore, 0.3), lerp(arm, fore, 0.48), 0.066 * b, 0.063 * b, band, J("arm_" + tag), sides=7)
        dome(m, fore, U, F, (0.052 * b,) * 3, jacket, J("forearm_" + tag), sides=6, rings=3)
        prism(m, fore, hand, 0.05 * b, 0.042 * b, jacket, J("forearm_" + tag), sides=7)
        d = norm(sub(hand, fore))
        box(m, add(hand, mul(d, 0.05)), (0.028 * b, 0, 0), mul(d, 0.055), (0, 0, 0.045 * b), gloves if soldier else skin,
            J("hand_" + tag))

    # Legs: thigh (its top shared a little with the hips), knee, shin, a boot on the ground.
    for tag in ("l", "r"):
        thigh, shin, foot = at("thigh_" + tag), at("shin_" + tag), at("foot_" + tag)
        prism(m, add(thigh, (0, 0.04, 0)), shin, 0.085 * b, 0.068 * b, trousers, JB("thigh_" + tag, "hips", 0.3),
              J("thigh_" + tag), sides=8)
        dome(m, shin, U, F, (0.07 * b,) * 3, trousers, J("shin_" + tag), sides=6, rings=3)
        prism(m, shin, add(foot, (0, 0.06, 0)), 0.068 * b, 0.055 * b, trousers, J("shin_" + tag), sides=8)
        prism(m, add(foot, (0, 0.0, 0)), add(foot, (0, 0.09, 0)), 0.06, 0.058, boots, J("foot_" + tag), sides=8)
        # The sole reaches the ground 8 cm under the ankle, the toe 19 cm ahead of it.
        box(m, (foot[0], 0.04, foot[2] + 0.06), (0.055 * b, 0, 0), (0, 0.04, 0), (0, 0, 0.13), boots, J("foot_" + tag),
            top=(1.0, 0.85))
    return sk, m


# --- animals -------------------------------------------------------------------------------------


def animal(kind):
    camel = kind == "camel"
    hide = srgb((0.72, 0.58, 0.38) if camel else (0.88, 0.86, 0.8))
    dark = srgb((0.5, 0.38, 0.24) if camel else (0.35, 0.3, 0.26))
    leg, body_len, body_h, half_w = (1.0, 1.3, 0.6, 0.3) if camel else (0.42, 0.8, 0.35, 0.17)
    hx = 0.22 if camel else 0.12
    sk = Skeleton()
    body = (0.0, leg + body_h * 0.5, 0.0)
    sk.bone("body", None, body, F, R)
    neck0 = add(body, (0, body_h * 0.2, body_len * 0.45))
    head0 = add(neck0, (0, 0.75 if camel else 0.3, 0.35 if camel else 0.18))
    sk.bone("neck", "body", neck0, sub(head0, neck0))
    sk.bone("head", "neck", head0, F)
    tail0 = add(body, (0, body_h * 0.25, -body_len * 0.5))
    sk.bone("tail", "body", tail0, (0, -1, -0.4))
    for fz, fname in ((0.4, "f"), (-0.4, "b")):
        for sx, sname in ((-1, "l"), (1, "r")):
            hip = add(body, (sx * hx, -body_h * 0.4, fz * body_len))
            knee = (hip[0], hip[1] * 0.5, hip[2])
            sk.bone("leg_%s%s" % (fname, sname), "body", hip, (0, -1, 0))
            sk.bone("shin_%s%s" % (fname, sname), "leg_%s%s" % (fname, sname), knee, (0, -1, 0))
    m = Mesh()
    J = lambda name: [(sk.index(name), 1.0)]  # noqa: E731
    box(m, body, (half_w, 0, 0), (0, body_h * 0.5, 0), (0, 0, body_len * 0.5), hide, J("body"), top=(0.85, 0.9))
    if camel:
        dome(m, add(body, (0, body_h * 0.45, -0.05)), U, F, (0.26, 0.32, 0.36), hide, J("body"), sides=8, rings=3, end=0.5)
    prism(m, neck0, head0, 0.13 if camel else 0.08, 0.1 if camel else 0.07, hide, J("neck"), sides=6)
    hl = (0.42 if camel else 0.26)
    box(m, add(head0, (0, 0, hl * 0.35)), (0.1 if camel else 0.07, 0, 0), (0, 0.1 if camel else 0.075, 0), (0, 0, hl * 0.5),
        hide, J("head"), top=(0.9, 0.8))
    for x in (-1, 1):
        box(m, add(head0, (x * (0.1 if camel else 0.072), 0.03, hl * 0.45)), (0.01, 0, 0), (0, 0.015, 0), (0, 0, 0.015),
            srgb((0.05, 0.05, 0.05)), J("head"))
        if camel:
            prism(m, add(head0, (x * 0.07, 0.09, -0.02)), add(head0, (x * 0.09, 0.16, -0.05)), 0.025, 0.015, dark, J("head"),
                  sides=4)
        else:  # horns swept back
            prism(m, add(head0, (x * 0.04, 0.06, 0.0)), add(head0, (x * 0.09, 0.2, -0.12)), 0.022, 0.006, dark, J("head"),
                  sides=5)
    if not camel:
        prism(m, add(head0, (0, -0.07, hl * 0.6)), add(head0, (0, -0.16, hl * 0.55)), 0.025, 0.012, hide, J("head"), sides=4)
    prism(m, tail0, add(tail0, mul(norm((0, -1, -0.4)), 0.35 if camel else 0.12)), 0.04, 0.02, dark, J("tail"), sides=4)
    for fname in ("f", "b"):
        for sname in ("l", "r"):
            name = fname + sname
            hip, knee = sk.frames[sk.index("leg_" + name)][0], sk.frames[sk.index("shin_" + name)][0]
            r = 0.08 if camel else 0.045
            prism(m, add(hip, (0, 0.08, 0)), knee, r * 1.2, r, hide, J("leg_" + name), sides=6)
            prism(m, knee, (knee[0], 0.06, knee[2]), r, r * 0.75, hide, J("shin_" + name), sides=6)
            box(m, (knee[0], 0.03, knee[2] + 0.01), (r * 1.1, 0, 0), (0, 0.03, 0), (0, 0, r * 1.3), dark, J("shin_" + name))
    return sk, m


# --- the file --------------------------------------------------------------------------------------


def write_glb(path, name, sk, mesh):
    n = len(mesh.pos)
    assert n < 65536
    blobs, views, accessors = [], [], []

    def put(data, target=None):
        while sum(len(b) for b in blobs) % 4:
            blobs.append(b"\0")
        offset = sum(len(b) for b in blobs)
        blobs.append(data)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(data)}
        if target:
            view["target"] = target
        views.append(view)
        return len(views) - 1

    def accessor(view, ctype, count, kind, normalized=False, lo=None, hi=None):
        a = {"bufferView": view, "componentType": ctype, "count": count, "type": kind}
        if normalized:
            a["normalized"] = True
        if lo is not None:
            a["min"], a["max"] = lo, hi
        accessors.append(a)
        return len(accessors) - 1

    flt = lambda vs: b"".join(struct.pack("<3f", *v) for v in vs)  # noqa: E731
    lo = [min(p[i] for p in mesh.pos) for i in range(3)]
    hi = [max(p[i] for p in mesh.pos) for i in range(3)]
    a_pos = accessor(put(flt(mesh.pos), 34962), 5126, n, "VEC3", lo=lo, hi=hi)
    a_nrm = accessor(put(flt(mesh.nrm), 34962), 5126, n, "VEC3")
    col = b"".join(struct.pack("<4H", *[round(min(max(c, 0.0), 1.0) * 65535) for c in v] + [65535]) for v in mesh.col)
    a_col = accessor(put(col, 34962), 5123, n, "VEC4", normalized=True)
    a_jnt = accessor(put(b"".join(struct.pack("<4B", *j) for j in mesh.joints), 34962), 5121, n, "VEC4")
    wts = []
    for w in mesh.weights:
        q = [round(v * 255) for v in w]
        q[q.index(max(q))] += 255 - sum(q)  # the quantised weights still sum to one
        wts.append(struct.pack("<4B", *q))
    a_wts = accessor(put(b"".join(wts), 34962), 5121, n, "VEC4", normalized=True)
    a_idx = accessor(put(struct.pack("<%dH" % len(mesh.idx), *mesh.idx), 34963), 5123, len(mesh.idx), "SCALAR")
    ibm = b"".join(struct.pack("<16f", *inverse_frame(f)) for f in sk.frames)
    a_ibm = accessor(put(ibm), 5126, len(sk.frames), "MAT4")

    nodes = []
    for i, bone in enumerate(sk.names):
        p = sk.parents[i]
        t, q = local_trs(sk.frames[p] if p >= 0 else ((0.0, 0.0, 0.0), R, U, F), sk.frames[i])
        node = {"name": bone, "translation": [round(v, 6) for v in t], "rotation": [round(v, 7) for v in q]}
        kids = [k for k in range(len(sk.names)) if sk.parents[k] == i]
        if kids:
            node["children"] = kids
        nodes.append(node)
    mesh_node = len(nodes)
    nodes.append({"name": name, "mesh": 0, "skin": 0})
    gltf = {
        "asset": {"version": "2.0", "generator": "fireteam tools/assets/figures.py"},
        "scene": 0,
        "scenes": [{"nodes": [0, mesh_node]}],
        "nodes": nodes,
        "skins": [{"joints": list(range(len(sk.names))), "inverseBindMatrices": a_ibm, "skeleton": 0}],
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": a_pos, "NORMAL": a_nrm, "COLOR_0": a_col, "JOINTS_0": a_jnt, "WEIGHTS_0": a_wts},
            "indices": a_idx, "material": 0}]}],
        "materials": [{"name": name, "pbrMetallicRoughness": {"baseColorFactor": [1, 1, 1, 1], "metallicFactor": 0.0,
                                                              "roughnessFactor": 0.85}}],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": 0}],
    }
    binary = b"".join(blobs)
    binary += b"\0" * ((4 - len(binary) % 4) % 4)
    gltf["buffers"][0]["byteLength"] = len(binary)
    js = json.dumps(gltf, separators=(",", ":")).encode()
    js += b" " * ((4 - len(js) % 4) % 4)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + 8 + len(js) + 8 + len(binary)))
        f.write(struct.pack("<II", len(js), 0x4E4F534A) + js)
        f.write(struct.pack("<II", len(binary), 0x004E4942) + binary)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "models")
    os.makedirs(out, exist_ok=True)
    made = []
    for kind in ("rifleman", "swat", "deathsparrow", "commander"):
        for ally in (False, True):
            name = "soldier_%s%s" % (kind, "_ally" if ally else "")
            made.append((name, *humanoid(kind, ally)))
    made.append(("villager", *humanoid("villager", False)))
    for kind in ("goat", "camel"):
        made.append((kind, *animal(kind)))
    for name, sk, mesh in made:
        path = os.path.join(out, name + ".glb")
        write_glb(path, name, sk, mesh)
        print("%-28s %5d triangles %3d bones %6d bytes" % (name + ".glb", mesh.tris(), len(sk.names), os.path.getsize(path)))


if __name__ == "__main__":
    main()
