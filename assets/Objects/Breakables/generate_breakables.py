#!/usr/bin/env python3
"""Writes the breakables' templates: glass panes, wooden crates, the plank that gives way, the
explosive barrel, the TNT crate, their pieces and the two pooled effects. Run from this folder."""
import json

PLAYER_LAYERS = (1 << 8) | (1 << 9) | (1 << 10)
PLANE = ["FreezePositionX", "FreezeRotationY", "FreezeRotationZ"]
GLASS = [0.66, 0.86, 0.95, 0.5]
GLASS_CRACKED = [0.86, 0.94, 0.98, 0.72]
GLASS_FRAME = [0.42, 0.45, 0.5, 1]
WOOD = [0.78, 0.55, 0.32, 1]
WOOD_DARK = [0.5, 0.32, 0.18, 1]
WOOD_CRACKED = [0.6, 0.42, 0.25, 1]
PLANK = [0.9, 0.76, 0.52, 1]
WARNING = [0.93, 0.34, 0.2, 1]


def box(name, pos, size, color, children=None, extra=None):
    node = {"name": name, "position": pos,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Box", "size": size, "color": color}}]}
    if extra:
        node["components"] += extra
    if children:
        node["children"] = children
    return node


def cylinder(name, pos, size, color, children=None):
    node = {"name": name, "position": pos,
            "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "size": size, "color": color}}]}
    if children:
        node["children"] = children
    return node


def settings(kind="LevelObjectSettings", gravity=False, type_=None, extra=None):
    fields = {"useGravity": True, "gravity": gravity, "parent": {"ref": ""}, "rend": {"ref": "Body", "component": "MeshRenderer"}}
    if type_:
        fields["useType"] = True
        fields["type"] = type_
    if extra:
        fields.update(extra)
    return {"type": kind, "fields": fields}


def body(mass):
    return {"type": "Rigidbody", "fields": {"mass": mass, "isKinematic": True, "constraints": PLANE}}


def freeze():
    return {"type": "FreezeConstraints", "fields": {"rotateChildren": [{"ref": "Body"}]}}


def box_collider(center, size):
    return {"type": "BoxCollider", "fields": {"center": center, "size": size}}


def breakable(color, cracked, time_color, timing_color, force, crack, brk, pieces, keep, time_to_break=2.0):
    return {"type": "Breakable", "fields": {
        "breakableColor": color, "timeBreakableColor": time_color, "crackedColor": cracked,
        "timeBreakColor": timing_color, "crackSound": crack, "breakSound": brk,
        "brokenObjectTemplate": pieces, "brokenObjectRotationFix": [0, 0, 0], "keepVelocity": keep,
        "breakForce": force, "timeToBreak": time_to_break, "layerMask": PLAYER_LAYERS,
        "rend": {"ref": "Body", "component": "MeshRenderer"}}}


def glass(name, height, force):
    half = height / 2
    return {"name": name, "components": [
        settings(type_="Breakable"), body(10), freeze(), box_collider([0, half, 0], [3, height, 0.12]),
        breakable(GLASS, GLASS_CRACKED, [0.72, 0.9, 0.86, 0.55], [0.98, 0.7, 0.55, 0.7], force,
                  "GlassCrack", "GlassBreak", "Objects/Breakables/Parts/" + name + "Shards", False)],
        "children": [
            box("Body", [0, half, 0], [3, height, 0.12], GLASS, children=[
                box("Sill", [0, -half + 0.04, 0], [3.02, 0.08, 0.2], GLASS_FRAME),
                box("Rail", [0, half - 0.04, 0], [3.02, 0.08, 0.2], GLASS_FRAME),
                box("Glint", [1.52, height * 0.15, 0], [0.01, height * 0.5, 0.04], [1, 1, 1, 0.6])])]}


def crate(name, edge, force, mass):
    half = edge / 2
    band = [edge * 1.04, edge * 1.04, edge * 0.14]
    return {"name": name, "components": [
        settings(gravity=True, type_="Breakable"), body(mass), freeze(), box_collider([0, half, 0], [edge] * 3),
        breakable(WOOD, WOOD_CRACKED, PLANK, WARNING, force, "WoodCrack", "Debris",
                  "Objects/Breakables/Parts/" + name + "Splinters", True)],
        "children": [box("Body", [0, half, 0], [edge] * 3, WOOD, children=[
            box("BandA", [0, 0, edge * 0.38], band, WOOD_DARK),
            box("BandB", [0, 0, -edge * 0.38], band, WOOD_DARK),
            {"name": "Brace", "position": [edge * 0.52, 0, 0], "rotation": [45, 0, 0], "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [0.02, edge * 0.14, edge * 1.3],
                                                    "color": WOOD_DARK}}]}])]}


def time_plank():
    return {"name": "TimePlank", "components": [
        settings(type_="TimeBreakable"), body(6), freeze(), box_collider([0, 0.1, 0], [1.2, 0.2, 4]),
        breakable(WOOD, WOOD_CRACKED, PLANK, WARNING, 10, "WoodCrack", "Debris",
                  "Objects/Breakables/Parts/TimePlankSplinters", False, 1.5)],
        "children": [box("Body", [0, 0.1, 0], [1.2, 0.2, 4], PLANK, children=[
            box("CrackA", [0.61, 0.0, -0.7], [0.02, 0.16, 0.06], WOOD_DARK),
            box("CrackB", [0.61, 0.0, 0.9], [0.02, 0.16, 0.06], WOOD_DARK),
            box("WarnA", [0, 0.0, -1.75], [1.22, 0.22, 0.25], WARNING),
            box("WarnB", [0, 0.0, 1.75], [1.22, 0.22, 0.25], WARNING)])]}


def barrel():
    return {"name": "ExplosiveBarrel", "components": [
        settings(gravity=True), body(12), freeze(),
        {"type": "CapsuleCollider", "fields": {"center": [0, 0.55, 0], "radius": 0.4, "height": 1.1, "direction": 1}},
        {"type": "Explosive", "fields": {"detonateForce": 8, "explosionPower": 3000, "explosionFalloff": 4,
                                         "ragdollOnPlayerMask": False, "layerMask": PLAYER_LAYERS,
                                         "ragdollLayerMask": 1 << 10, "rend": {"ref": "Body", "component": "MeshRenderer"}}},
        {"type": "ExplotionActivated"}],
        "children": [cylinder("Body", [0, 0.55, 0], [0.8, 1.1, 0.8], [0.82, 0.18, 0.14, 1], children=[
            cylinder("Stripe", [0, 0.12, 0], [0.82, 0.2, 0.82], [0.98, 0.8, 0.16, 1]),
            cylinder("RingA", [0, 0.42, 0], [0.84, 0.06, 0.84], [0.16, 0.16, 0.18, 1]),
            cylinder("RingB", [0, -0.42, 0], [0.84, 0.06, 0.84], [0.16, 0.16, 0.18, 1]),
            cylinder("Cap", [0, 0.56, 0.18], [0.16, 0.06, 0.16], [0.16, 0.16, 0.18, 1])])]}


def tnt():
    red = [0.78, 0.12, 0.1, 1]
    return {"name": "TntCrate", "components": [
        settings("LevelObjectSettingsTnt", extra={"collideBike": False, "isLethal": False, "force": 1000}),
        body(10), freeze(), box_collider([0, 0.5, 0], [1, 1, 1]),
        {"type": "TntObject", "fields": {"explosionFalloff": 5, "layerMask": PLAYER_LAYERS, "ragdollLayerMask": 1 << 10,
                                         "objectSettings": {"ref": "", "component": "LevelObjectSettingsTnt"},
                                         "rend": {"ref": "Body", "component": "MeshRenderer"}}}],
        "children": [box("Body", [0, 0.5, 0], [1, 1, 1], red, children=[
            box("Label", [0, 0.05, 0], [1.02, 0.3, 1.02], [0.96, 0.9, 0.76, 1]),
            box("Letters", [0.52, 0.05, 0], [0.02, 0.14, 0.62], [0.2, 0.08, 0.06, 1]),
            box("Fuse", [0, 0.56, 0.28], [0.06, 0.14, 0.06], [0.16, 0.16, 0.18, 1]),
            box("EdgeTop", [0, 0.47, 0], [1.04, 0.06, 1.04], [0.5, 0.08, 0.06, 1]),
            box("EdgeBottom", [0, -0.47, 0], [1.04, 0.06, 1.04], [0.5, 0.08, 0.06, 1])])]}


def pieces(name, width, height, cols, rows, thickness, color, mass, life):
    """A set of loose pieces laid out over the object's face, which fall and switch off."""
    children = []
    w, h = width / cols, height / rows
    for r in range(rows):
        for c in range(cols):
            x = -width / 2 + w * (c + 0.5)
            y = h * (r + 0.5)
            tilt = [0, 0, (13 * (r * cols + c)) % 30 - 15]
            children.append({"name": "Piece%d" % (r * cols + c), "position": [x, y, 0], "rotation": tilt, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": "Box", "size": [w * 0.9, h * 0.9, thickness], "color": color}},
                {"type": "Rigidbody", "fields": {"mass": mass, "constraints": PLANE}},
                box_collider([0, 0, 0], [w * 0.9, h * 0.9, thickness])]})
    return {"name": name, "components": [{"type": "DisableInTime", "fields": {"timeTotal": life}}], "children": children}


def effect(name, systems, life):
    return {"name": name, "components": [{"type": "DisableInTime", "fields": {"timeTotal": life}}, {"type": "EffectBurst"}],
            "children": systems}


def particles(name, seed, **fields):
    base = {"looping": False, "playOnAwake": False, "emissionRate": 0, "seed": seed}
    base.update(fields)
    return {"name": name, "components": [{"type": "ParticleSystem", "fields": base}]}


def write(path, node):
    with open(path, "w") as out:
        json.dump(node, out, indent=1)
        out.write("\n")


write("GlassSmall.json", glass("GlassSmall", 1.5, 6))
write("GlassLarge.json", glass("GlassLarge", 3.0, 8))
write("WoodCrateSmall.json", crate("WoodCrateSmall", 0.8, 7, 5))
write("WoodCrateLarge.json", crate("WoodCrateLarge", 1.4, 9, 14))
write("TimePlank.json", time_plank())
write("ExplosiveBarrel.json", barrel())
write("TntCrate.json", tnt())
write("Parts/GlassSmallShards.json", pieces("GlassSmallShards", 3, 1.5, 3, 2, 0.08, GLASS, 0.2, 2.5))
write("Parts/GlassLargeShards.json", pieces("GlassLargeShards", 3, 3, 3, 3, 0.08, GLASS, 0.2, 2.5))
write("Parts/WoodCrateSmallSplinters.json", pieces("WoodCrateSmallSplinters", 0.8, 0.8, 2, 2, 0.5, WOOD, 0.4, 3))
write("Parts/WoodCrateLargeSplinters.json", pieces("WoodCrateLargeSplinters", 1.4, 1.4, 2, 2, 0.9, WOOD, 0.8, 3))
write("Parts/TimePlankSplinters.json", pieces("TimePlankSplinters", 1.2, 0.2, 1, 1, 1.8, PLANK, 1.0, 3))
write("Parts/ExplosionFire.json", effect("ExplosionFire", [
    particles("Flash", 30, startSize=0.5, endSizeFactor=3.0, startColor=[1.0, 0.85, 0.45, 0.8], startLifetime=0.25,
              startSpeed=2.0, spread=1.0, shapeRadius=0.2, maxParticles=6, bursts=[0, 6], blend="Additive"),
    particles("Fire", 31, startSize=0.55, endSizeFactor=1.8, startColor=[1.0, 0.42, 0.08, 0.9], startLifetime=0.6,
              startSpeed=4.5, spread=1.0, shapeRadius=0.4, gravity=-0.3, maxParticles=36, bursts=[0, 36]),
    particles("Smoke", 32, startSize=0.8, endSizeFactor=2.6, startColor=[0.3, 0.27, 0.25, 0.75], startLifetime=1.6,
              startSpeed=1.6, spread=0.7, shapeRadius=0.6, gravity=-0.15, maxParticles=24, bursts=[0.1, 24])], 2.0))
write("Parts/ChipsParticles.json", effect("ChipsParticles", [
    particles("Chips", 33, startSize=0.12, endSizeFactor=0.6, startColor=[0.92, 0.9, 0.84, 1.0], endAlpha=0.6,
              startLifetime=1.0, startSpeed=3.0, spread=1.0, shapeRadius=0.3, gravity=1.0, maxParticles=24,
              bursts=[0, 24])], 1.5))
