"""Makes the battlefields' props as low-poly glTF binaries in assets/models/. Run headless:

    blender -b --python tools/assets/props.py -- [OUT_DIR]

Every prop is built from a few primitives in metres, +Y up (the exporter turns Blender's +Z up
into glTF's +Y), standing on the origin, facing +Z. Flat faces and solid colours (the game's
stylized look); a few props carry the shared surface textures from assets/textures, embedded.
"""
import math
import os
import sys
import tempfile

import bpy
import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEX = os.path.join(ROOT, "assets", "textures")


def lin(hex_colour):
    """#RRGGBB (sRGB) to a linear RGBA tuple."""
    h = hex_colour.lstrip("#")
    c = [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
    return tuple(((v + 0.055) / 1.055) ** 2.4 if v > 0.04045 else v / 12.92 for v in c) + (1.0,)


_materials = {}
_bake = tempfile.mkdtemp(prefix="fireteam-props-")


def tinted(texture, colour):
    """The shared detail texture (mid-grey on average) times twice the colour, as its own image:
    the exporter writes a linked texture with no colour factor, so the colour goes into the pixels."""
    src = bpy.data.images.load(os.path.join(TEX, texture + ".png"))
    w, h = src.size
    px = np.array(src.pixels[:], dtype=np.float32).reshape(-1, 4)
    rgb = np.where(px[:, :3] <= 0.04045, px[:, :3] / 12.92, ((px[:, :3] + 0.055) / 1.055) ** 2.4)
    rgb = np.clip(rgb * np.array(lin(colour)[:3]) * 2.0, 0, 1)
    px[:, :3] = np.where(rgb <= 0.0031308, rgb * 12.92, 1.055 * rgb ** (1 / 2.4) - 0.055)
    out = bpy.data.images.new(texture + colour, w, h)
    out.pixels = px.reshape(-1).tolist()
    out.filepath_raw = os.path.join(_bake, texture + colour.strip("#") + ".png")
    out.file_format = "PNG"
    out.save()
    bpy.data.images.remove(src)
    return out


def mat(name, colour, rough=0.85, metal=0.0, texture=None, emit=0.0):
    key = (name, colour, texture)
    if key in _materials:
        return _materials[key]
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    nodes, links = m.node_tree.nodes, m.node_tree.links
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = lin(colour)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Metallic"].default_value = metal
    if emit > 0:
        bsdf.inputs["Emission"].default_value = lin(colour)
        bsdf.inputs["Emission Strength"].default_value = emit
    if texture:
        img = nodes.new("ShaderNodeTexImage")
        img.image = tinted(texture, colour)
        links.new(img.outputs["Color"], bsdf.inputs["Base Color"])
        nimg = nodes.new("ShaderNodeTexImage")
        nimg.image = bpy.data.images.load(os.path.join(TEX, texture + "_n.png"))
        nimg.image.colorspace_settings.name = "Non-Color"
        nmap = nodes.new("ShaderNodeNormalMap")
        links.new(nimg.outputs["Color"], nmap.inputs["Color"])
        links.new(nmap.outputs["Normal"], bsdf.inputs["Normal"])
    _materials[key] = m
    return m


def clear():
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.object.delete()
    for block in (bpy.data.meshes, bpy.data.images):
        for b in list(block):
            if b.users == 0:
                block.remove(b)
    _materials.clear()
    for m in list(bpy.data.materials):
        bpy.data.materials.remove(m)


def _finish(obj, material, rot=(0, 0, 0)):
    obj.rotation_euler = rot
    if material is not None:
        obj.data.materials.append(material)
    return obj


# Positions and sizes are given game-style (x right, y up, z forward); Blender is z-up with y
# back-to-front, so (x, y, z) game -> (x, -z, y) Blender.
def G(x, y, z):
    return (x, -z, y)


def box(size, at, material, rot=(0, 0, 0)):
    bpy.ops.mesh.primitive_cube_add(size=1, location=G(*at))
    o = bpy.context.object
    o.scale = (size[0], size[2], size[1])
    return _finish(o, material, rot)


def cyl(radius, height, at, material, verts=8, rot=(0, 0, 0), radius2=None):
    """A cylinder (or cone with radius2) standing on `at` along +Y unless rotated."""
    if radius2 is None:
        bpy.ops.mesh.primitive_cylinder_add(vertices=verts, radius=radius, depth=height, location=G(*at))
    else:
        bpy.ops.mesh.primitive_cone_add(vertices=verts, radius1=radius, radius2=radius2, depth=height, location=G(*at))
    return _finish(bpy.context.object, material, rot)


def ball(radius, at, material, sub=1, scale=(1, 1, 1)):
    bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=sub, radius=radius, location=G(*at))
    o = bpy.context.object
    o.scale = (scale[0], scale[2], scale[1])
    return _finish(o, material)


def export(name, out):
    bpy.ops.object.select_all(action="SELECT")
    objs = bpy.context.selected_objects
    bpy.context.view_layer.objects.active = objs[0]
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    if len(objs) > 1:
        bpy.ops.object.join()
    bpy.ops.export_scene.gltf(filepath=os.path.join(out, name + ".glb"), export_format="GLB", export_apply=True,
                              export_texcoords=True, export_normals=True, export_materials="EXPORT",
                              export_colors=False, export_cameras=False, export_lights=False, export_yup=True)
    clear()


# --- the props -------------------------------------------------------------------------------

def crate():
    wood = mat("CratePlanks", "#9A7448", texture="planks")
    frame = mat("CrateFrame", "#5E4427")
    box((1, 1, 1), (0, 0.5, 0), wood)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box((0.1, 1.02, 0.1), (sx * 0.46, 0.5, sz * 0.46), frame)
    for y in (0.04, 0.96):
        box((1.02, 0.08, 0.1), (0, y, 0.46), frame)
        box((1.02, 0.08, 0.1), (0, y, -0.46), frame)


def sandbags():
    bag = mat("Sandbag", "#8F8062", rough=0.95)
    # Three courses of bags, each course offset by half a bag, over a 1 x 1 x 1 footprint.
    for row in range(3):
        n = 4 if row % 2 == 0 else 3
        for i in range(n):
            x = -0.5 + (i + 0.5) / n if row % 2 == 0 else -0.33 + i * 0.33
            for z in (-0.22, 0.22) if row < 2 else (0.0,):
                ball(0.5, (x, 0.17 + row * 0.32, z), bag, sub=1, scale=(0.27 if n == 4 else 0.34, 0.17, 0.28))


def barrel():
    red = mat("BarrelPaint", "#A8321F", rough=0.5, metal=0.4)
    band = mat("BarrelBand", "#3A3A3A", rough=0.4, metal=0.8)
    warn = mat("BarrelHazard", "#D9A826", rough=0.5)
    cyl(0.5, 1.0, (0, 0.5, 0), red, verts=12)
    for y in (0.2, 0.8):
        cyl(0.515, 0.05, (0, y, 0), band, verts=12)
    cyl(0.505, 0.16, (0, 0.5, 0), warn, verts=12)


def container():
    steel = mat("ContainerSteel", "#9A4E2A", rough=0.6, metal=0.5, texture="metal")
    frame = mat("ContainerFrame", "#5A2E1A", rough=0.6, metal=0.5)
    box((1, 1, 1), (0, 0.5, 0), steel)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box((0.04, 1.01, 0.04), (sx * 0.49, 0.5, sz * 0.49), frame)
    for y in (0.01, 0.99):
        box((1.01, 0.03, 0.04), (0, y, 0.49), frame)
        box((1.01, 0.03, 0.04), (0, y, -0.49), frame)
        box((0.04, 0.03, 1.01), (0.49, y, 0), frame)
        box((0.04, 0.03, 1.01), (-0.49, y, 0), frame)


def watchtower():
    wood = mat("TowerWood", "#6B4A2E")
    roof = mat("TowerRoof", "#5B6B3A")
    for sx in (-1, 1):
        for sz in (-1, 1):
            box((0.25, 7.0, 0.25), (sx * 1.4, 3.5, sz * 1.4), wood, rot=(0, 0, 0))
    box((3.4, 0.2, 3.4), (0, 5.0, 0), wood)
    for s in (-1, 1):
        box((3.4, 1.0, 0.12), (0, 5.6, s * 1.65), wood)
        box((0.12, 1.0, 3.4), (s * 1.65, 5.6, 0), wood)
        box((0.12, 4.6, 0.12), (s * 1.4, 2.4, 0), wood, rot=(0, 0.5, 0))
    cyl(2.6, 1.0, (0, 7.5, 0), roof, verts=4, radius2=0.1, rot=(0, 0, math.pi / 4))


def wire():
    steel = mat("Wire", "#6E6E6A", rough=0.5, metal=0.9)
    post = mat("WirePost", "#4A3A2A")
    # A concertina coil along X, 4 m long, and two pickets.
    bpy.ops.mesh.primitive_torus_add(major_radius=0.45, minor_radius=0.02, major_segments=6, minor_segments=3,
                                     location=(0, 0, 0.45))
    coil = bpy.context.object
    coil.rotation_euler = (0, math.pi / 2, 0)
    coil.data.materials.append(steel)
    arr = coil.modifiers.new("rings", "ARRAY")
    arr.count = 9
    arr.relative_offset_displace = (0, 0, 0)
    arr.use_constant_offset = True
    arr.constant_offset_displace = (0, 0, 0.45)
    bpy.ops.object.modifier_apply(modifier="rings")
    coil.location = G(-1.8, 0.45, 0)
    for x in (-1.9, 1.9):
        box((0.06, 1.1, 0.06), (x, 0.55, 0), post)


def tent():
    canvas = mat("TentCanvas", "#7B7A4A", rough=0.95)
    dark = mat("TentShade", "#3F3E28", rough=0.95)
    # A ridge tent 4 x 2.4 x 5: a triangular prism.
    cyl(2.3, 5.0, (0, 1.15, 0), canvas, verts=3, rot=(math.pi / 2, 0, 0))
    box((1.0, 1.6, 0.05), (0, 0.8, 2.52), dark)


def truck():
    olive = mat("TruckOlive", "#5B6B3A", rough=0.7, metal=0.2)
    dark = mat("TruckDark", "#222222", rough=0.9)
    canvas = mat("TruckCanvas", "#6E6A45", rough=0.95)
    glass = mat("TruckGlass", "#2C3A44", rough=0.2, metal=0.3)
    # 2.6 wide, 2.2 tall (the cab; the canvas rises a bit), 6 long, cab at +Z.
    box((2.4, 0.5, 6.0), (0, 0.75, 0), olive)
    box((2.4, 1.2, 1.8), (0, 1.6, 2.0), olive)
    box((2.2, 0.5, 0.05), (0, 1.95, 2.91), glass)
    box((2.5, 1.6, 3.8), (0, 1.8, -0.9), canvas)
    for z in (1.9, -0.6, -2.0):
        for x in (-1.1, 1.1):
            cyl(0.45, 0.35, (x, 0.45, z), dark, verts=10, rot=(0, math.pi / 2, 0))


def rubble():
    conc = mat("RubbleConcrete", "#7A746C")
    dark = mat("RubbleBurnt", "#4A4540")
    import random
    r = random.Random(7)
    for i in range(9):
        s = r.uniform(0.25, 0.6)
        ball(s, (r.uniform(-1, 1), s * 0.4, r.uniform(-0.8, 0.8)), conc if i % 3 else dark, sub=1,
             scale=(1.0, r.uniform(0.4, 0.8), r.uniform(0.6, 1.2)))
    box((1.6, 0.12, 0.3), (0.2, 0.3, 0.1), dark, rot=(0.2, 0.4, 0.3))


def palm():
    trunk = mat("PalmTrunk", "#8A6A44")
    leaf = mat("PalmLeaf", "#4F7A2E", rough=0.8)
    for i in range(6):
        cyl(0.22 - i * 0.015, 1.25, (math.sin(i * 0.35) * 0.35 * i / 5, 0.62 + i * 1.2, 0), trunk, verts=6)
    top = (0.35, 7.3, 0)
    for k in range(8):
        a = k / 8 * 2 * math.pi
        o = box((0.5, 0.05, 3.0), (top[0] + math.cos(a) * 1.4, top[1] - 0.4, top[2] + math.sin(a) * 1.4), leaf)
        o.rotation_euler = (0.35, 0, -a + math.pi / 2)
        o.rotation_mode = "ZXY"
        o.rotation_euler = (math.radians(-22), 0, -a + math.pi / 2)


def awning():
    cloth = mat("AwningRed", "#B23A2E", rough=0.9)
    stripe = mat("AwningCream", "#E6D3B0", rough=0.9)
    pole = mat("AwningPole", "#4A2F22")
    # 3 m wide, sloping out 1.6 m from a wall at z=0 (the prop's back) down to 2.4 m.
    for i in range(6):
        box((0.5, 0.04, 1.7), (-1.25 + i * 0.5, 2.75, 0.8), cloth if i % 2 == 0 else stripe, rot=(math.radians(-14), 0, 0))
    for x in (-1.45, 1.45):
        box((0.06, 0.06, 1.7), (x, 2.75, 0.8), pole, rot=(math.radians(-14), 0, 0))


def arch():
    plaster = mat("ArchPlaster", "#E6D3B0", texture="plaster")
    # An arch over a 5 m gap, 3 m walls: two piers and a round-topped lintel above head height.
    for x in (-2.8, 2.8):
        box((0.7, 4.2, 0.8), (x, 2.1, 0), plaster)
    box((6.3, 0.8, 0.8), (0, 4.2, 0), plaster)
    bpy.ops.mesh.primitive_cylinder_add(vertices=12, radius=2.5, depth=0.8, location=G(0, 3.0, 0))
    c = bpy.context.object
    c.scale = (1, 1, 1)
    c.rotation_euler = (math.pi / 2, 0, 0)
    c.data.materials.append(plaster)
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    # Cut the lower half off so only the crown shows above the 3 m opening.
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.mesh.bisect(plane_co=(0, 0, 3.5), plane_no=(0, 0, 1), clear_inner=True, use_fill=True)
    bpy.ops.object.mode_set(mode="OBJECT")


def lantern():
    red = mat("LanternRed", "#B02A22", rough=0.6, emit=1.5)
    gold = mat("LanternGold", "#D4A23A", rough=0.4, metal=0.6)
    ball(0.3, (0, -0.35, 0), red, sub=1, scale=(1, 1.2, 1))
    cyl(0.16, 0.08, (0, -0.02, 0), gold, verts=8)
    cyl(0.16, 0.08, (0, -0.7, 0), gold, verts=8)
    box((0.02, 0.3, 0.02), (0, 0.15, 0), gold)


def lantern_string():
    """A sagging line of lanterns 10 m long, hung from x = -5 to 5 at its top (y = 0)."""
    red = mat("LanternRed", "#B02A22", rough=0.6, emit=1.5)
    gold = mat("LanternGold", "#D4A23A", rough=0.4, metal=0.6)
    cord = mat("Cord", "#2A1E18")
    for i in range(9):
        x = -4 + i
        sag = -0.6 * (1 - (x / 5) ** 2)
        ball(0.22, (x, sag - 0.3, 0), red, sub=1, scale=(1, 1.25, 1))
        cyl(0.12, 0.05, (x, sag - 0.05, 0), gold, verts=6)
    for i in range(10):
        x0, x1 = -5 + i, -4 + i
        y0, y1 = -0.6 * (1 - (x0 / 5) ** 2), -0.6 * (1 - (x1 / 5) ** 2)
        ang = math.atan2(y1 - y0, 1)
        box((1.02, 0.03, 0.03), ((x0 + x1) / 2, (y0 + y1) / 2, 0), cord, rot=(0, -ang, 0))


def gate_roof():
    """The tiled roof that sits on top of the temple gate's beam, 14 m wide."""
    tile = mat("GateTiles", "#2F3A3A", texture="rooftiles")
    red = mat("GateRed", "#B02A22")
    gold = mat("GateGold", "#D4A23A", metal=0.5, rough=0.4)
    box((13.0, 0.6, 1.0), (0, 0.3, 0), red)
    box((11.0, 0.25, 0.3), (0, 0.75, 0.5), gold)
    cyl(1.2, 15.0, (0, 1.45, 0), tile, verts=4, radius2=0.3, rot=(0, math.pi / 2, 0))
    for x in (-7.4, 7.4):
        box((0.6, 0.35, 0.5), (x, 1.6, 0), tile, rot=(0, 0, 0.5 if x < 0 else -0.5))


def eave():
    """A tiled eave for a shophouse front: 10 m long, hangs 1.2 m out from the wall (z=0)."""
    tile = mat("EaveTiles", "#3B4444", texture="rooftiles")
    wood = mat("EaveWood", "#4A2F22")
    box((10.4, 0.08, 1.4), (0, 0.0, 0.6), tile, rot=(math.radians(-18), 0, 0))
    for i in range(6):
        box((0.12, 0.14, 1.2), (-5 + i * 2, -0.2, 0.55), wood, rot=(math.radians(-18), 0, 0))


def shopfront():
    """A shop sign and shutter for a wall face at z=0: 4 m wide."""
    red = mat("SignRed", "#B02A22")
    gold = mat("SignGold", "#D4A23A", metal=0.4, rough=0.4)
    shutter = mat("Shutter", "#6A6E6A", metal=0.5, rough=0.5, texture="metal")
    box((3.6, 2.2, 0.06), (0, 1.1, 0.03), shutter)
    box((3.8, 0.7, 0.12), (0, 2.75, 0.08), red)
    box((3.0, 0.35, 0.14), (0, 2.75, 0.1), gold)
    box((0.6, 1.8, 0.1), (2.3, 2.2, 0.35), red, rot=(0, math.pi / 2, 0))


def stall():
    """A market stall over a 3 x 1.1 x 1.6 counter: posts and a sloping cloth roof."""
    wood = mat("StallWood", "#7A5434", texture="planks")
    cloth = mat("StallCloth", "#B23A2E", rough=0.9)
    goods = mat("StallGoods", "#D4A23A")
    box((3.0, 1.1, 1.6), (0, 0.55, 0), wood)
    for sx in (-1, 1):
        for sz in (-1, 1):
            box((0.08, 2.4, 0.08), (sx * 1.42, 1.2, sz * 0.72), wood)
    box((3.3, 0.05, 1.9), (0, 2.45, 0), cloth, rot=(math.radians(8), 0, 0))
    for i in range(4):
        ball(0.14, (-1.0 + i * 0.65, 1.22, 0.2), goods, sub=1)


def pine():
    trunk = mat("PineTrunk", "#5A3E2A")
    needles = mat("PineNeedles", "#2E4A2A", rough=0.9)
    cyl(0.35, 2.2, (0, 1.1, 0), trunk, verts=6)
    for i, (r, h, y) in enumerate(((2.4, 2.6, 2.4), (1.9, 2.4, 3.9), (1.3, 2.2, 5.3), (0.7, 1.6, 6.5))):
        cyl(r, h, (0, y, 0), needles, verts=7, radius2=0.05)


def rock():
    stone = mat("Rock", "#7E7A72")
    moss = mat("RockMoss", "#556B3A")
    ball(1.0, (0, 0.45, 0), stone, sub=1, scale=(1.5, 0.75, 1.0))
    ball(0.6, (0.8, 0.35, 0.3), stone, sub=1, scale=(1.0, 0.8, 0.9))
    ball(0.5, (-0.7, 0.8, -0.1), moss, sub=1, scale=(1.2, 0.3, 0.9))


def floodlight():
    steel = mat("FloodSteel", "#5A5E62", metal=0.8, rough=0.4)
    lamp = mat("FloodLamp", "#FFF6E0", emit=6.0)
    cyl(0.15, 12.0, (0, 6.0, 0), steel, verts=6)
    box((2.4, 1.0, 0.3), (0, 12.2, 0), steel)
    for x in (-0.8, 0, 0.8):
        for y in (11.95, 12.45):
            box((0.4, 0.35, 0.05), (x, y, 0.17), lamp)


def hills():
    """A ring of low hills 300-400 m out, for the horizon: one mesh of ~400 triangles."""
    ground = mat("HillGrass", "#6F7A52", rough=1.0)
    bpy.ops.mesh.primitive_cylinder_add(vertices=48, radius=330, depth=1, location=(0, 0, 0), end_fill_type="NOTHING")
    o = bpy.context.object
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.mesh.subdivide(number_cuts=3)
    bpy.ops.object.mode_set(mode="OBJECT")
    import random
    r = random.Random(3)
    for v in o.data.vertices:
        a = math.atan2(v.co.y, v.co.x)
        top = v.co.z > 0.0
        base = 0.5 + v.co.z  # 0 at bottom, 1 at top
        h = 18 + 14 * math.sin(a * 3 + 1) + 9 * math.sin(a * 7) + r.uniform(-3, 3)
        v.co.z = -2 + base * h
        k = 1.0 + (0.18 if not top else 0.0) * (1 - base)
        v.co.x *= k
        v.co.y *= k
    o.data.materials.append(ground)


def skyline():
    """A town's roofline 260-320 m out: blocks of many heights around the horizon."""
    wall = mat("SkylineWall", "#8C8A86", rough=1.0)
    import random
    r = random.Random(5)
    n = 64
    for i in range(n):
        a = i / n * 2 * math.pi
        d = r.uniform(260, 320)
        w, h = r.uniform(14, 30), r.uniform(10, 40)
        o = box((w, h, 12), (math.cos(a) * d, h / 2 - 1, math.sin(a) * d), wall)
        o.rotation_euler = (0, 0, -a + math.pi / 2)


PROPS = [crate, sandbags, barrel, container, watchtower, wire, tent, truck, rubble, palm, awning, arch, lantern,
         lantern_string, gate_roof, eave, shopfront, stall, pine, rock, floodlight, hills, skyline]


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = argv[0] if argv else os.path.join(ROOT, "assets", "models")
    only = set(argv[1:])
    os.makedirs(out, exist_ok=True)
    clear()
    for make in PROPS:
        if only and make.__name__ not in only:
            continue
        make()
        export(make.__name__, out)
        print("made", make.__name__)


main()
