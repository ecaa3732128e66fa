#!/usr/bin/env python3
"""Writes the four bike templates (DirtBike, ElectroBike, TrialBike, BmxBike) from one description
of each: geometry, masses, tyre grip, suspension, motor tuning and colours. The bikes share their
structure, so the structure lives here once; run this after changing a bike and commit the JSON:

    python3 tools/bikes/generate_bikes.py
"""
import json
import math
import os

BIKE_LAYER = 8
PLANAR = ["FreezePositionX", "FreezeRotationY", "FreezeRotationZ"]
# Most of a locked joint axis's error corrected per sub-step: heavy wheels stay in their hubs on
# hard landings (Bullet's own fifth lets them pull out by centimetres).
HOLD = 0.9
# The bar's height above the frame's centre: high enough that the grips sit within the rider's reach.
BAR_HEIGHT = 0.44

BIKES = {
    "DirtBike": {
        "index": 0, "bicycle": False,
        "wheelRadius": 0.34, "wheelbase": 1.42, "frameHeight": 0.80, "seat": [0.0, 1.04, -0.25],
        "masses": {"frame": 9.0, "wheel": 1.2, "fork": 1.6},
        "grip": 0.85, "fork": {"spring": 900, "damper": 60, "travel": 0.10}, "swing": {"spring": 1040, "damper": 56, "travel": 0.06},
        "motor": {"maxTorque": 50, "minTorque": 10, "force": 44, "maxSpeed": 22, "maxAngularVelocity": 75,
                  "maxLeanFront": 10, "maxLeanBack": 10, "maxLeanAir": 14, "maxLeanVelocity": 300,
                  "maxLeanAutoStop": 1.5, "oppositeLeanKoef": 2, "generalSpeedLimit": 40, "boostLevel": 0},
        "colors": {"frame": [0.86, 0.36, 0.12, 1], "trim": [0.16, 0.15, 0.15, 1], "metal": [0.72, 0.72, 0.70, 1],
                   "tyre": [0.10, 0.10, 0.10, 1]},
        "wheels": [{"tyre": 0.083, "spokes": 12, "rim": [0.75, 0.75, 0.72, 1]}, {"tyre": 0.066, "spokes": 18, "rim": [0.55, 0.58, 0.62, 1]},
                   {"tyre": 0.072, "spokes": 24, "rim": [0.95, 0.76, 0.22, 1]}],
        "body": "tank",
    },
    "ElectroBike": {
        "index": 1, "bicycle": False,
        "wheelRadius": 0.33, "wheelbase": 1.38, "frameHeight": 0.78, "seat": [0.0, 1.02, -0.25],
        "masses": {"frame": 10.0, "wheel": 1.1, "fork": 1.6},
        "grip": 1.05, "fork": {"spring": 1000, "damper": 70, "travel": 0.09}, "swing": {"spring": 1200, "damper": 64, "travel": 0.06},
        "motor": {"maxTorque": 90, "minTorque": 6, "force": 70, "maxSpeed": 19, "maxAngularVelocity": 70,
                  "maxLeanFront": 10, "maxLeanBack": 11, "maxLeanAir": 13, "maxLeanVelocity": 320,
                  "maxLeanAutoStop": 1.5, "oppositeLeanKoef": 2, "generalSpeedLimit": 40, "boostLevel": 0},
        "colors": {"frame": [0.20, 0.62, 0.78, 1], "trim": [0.92, 0.92, 0.90, 1], "metal": [0.60, 0.62, 0.66, 1],
                   "tyre": [0.09, 0.09, 0.10, 1]},
        "wheels": [{"tyre": 0.072, "spokes": 5, "rim": [0.85, 0.86, 0.88, 1]}, {"tyre": 0.061, "spokes": 3, "rim": [0.25, 0.28, 0.32, 1]},
                   {"tyre": 0.066, "spokes": 6, "rim": [0.35, 0.95, 0.60, 1]}],
        "body": "battery",
    },
    "TrialBike": {
        "index": 2, "bicycle": False,
        "wheelRadius": 0.35, "wheelbase": 1.42, "frameHeight": 0.78, "seat": [0.0, 1.00, -0.25],
        "masses": {"frame": 8.0, "wheel": 1.0, "fork": 1.4},
        "grip": 2.2, "fork": {"spring": 1000, "damper": 70, "travel": 0.09}, "swing": {"spring": 880, "damper": 48, "travel": 0.06},
        "motor": {"maxTorque": 80, "minTorque": 10, "force": 34, "maxSpeed": 16, "maxAngularVelocity": 60,
                  "maxLeanFront": 20, "maxLeanBack": 12, "maxLeanAir": 18, "maxLeanVelocity": 380,
                  "maxLeanAutoStop": 1.5, "oppositeLeanKoef": 2, "generalSpeedLimit": 40, "boostLevel": 0},
        "colors": {"frame": [0.92, 0.78, 0.18, 1], "trim": [0.18, 0.20, 0.24, 1], "metal": [0.78, 0.78, 0.76, 1],
                   "tyre": [0.11, 0.10, 0.10, 1]},
        "wheels": [{"tyre": 0.088, "spokes": 16, "rim": [0.78, 0.78, 0.76, 1]}, {"tyre": 0.077, "spokes": 20, "rim": [0.86, 0.22, 0.20, 1]},
                   {"tyre": 0.072, "spokes": 8, "rim": [0.14, 0.14, 0.15, 1]}],
        "body": "trial",
    },
    "BmxBike": {
        "index": 3, "bicycle": True, "centerOfMass": [0, -0.2, 0.3],
        "wheelRadius": 0.27, "wheelbase": 1.02, "frameHeight": 0.62, "seat": [0.0, 0.84, -0.25],
        "masses": {"frame": 3.5, "wheel": 0.6, "fork": 0.8},
        "grip": 1.1, "fork": {"spring": 1400, "damper": 60, "travel": 0.02}, "swing": {"spring": 3600, "damper": 160, "travel": 0.06},
        "motor": {"maxTorque": 28, "minTorque": 5, "force": 20, "maxSpeed": 10, "maxAngularVelocity": 45,
                  "maxLeanFront": 6, "maxLeanBack": 6, "maxLeanAir": 9, "maxLeanVelocity": 250,
                  "maxLeanAutoStop": 1.0, "oppositeLeanKoef": 2, "generalSpeedLimit": 30, "boostLevel": 0,
                  "jiggleAngle": 10, "jiggleDistance": 0.04},
        "colors": {"frame": [0.62, 0.24, 0.70, 1], "trim": [0.15, 0.15, 0.16, 1], "metal": [0.80, 0.80, 0.80, 1],
                   "tyre": [0.12, 0.11, 0.10, 1]},
        "wheels": [{"tyre": 0.044, "spokes": 28, "rim": [0.82, 0.82, 0.82, 1]}, {"tyre": 0.050, "spokes": 5, "rim": [0.20, 0.20, 0.22, 1]}],
        "body": "bmx",
    },
}

def renderer(mesh, size, color, **extra):
    fields = {"mesh": mesh, "size": size, "color": color}
    fields.update(extra)
    return {"type": "MeshRenderer", "fields": fields}


def visual(name, mesh, size, color, position, rotation=(0, 0, 0)):
    return {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [renderer(mesh, list(size), color)]}


def generated(name, shape, fields, color, position=(0, 0, 0), rotation=(0, 0, 0)):
    """An object whose mesh is a procedural shape, coloured by its renderer."""
    values = {"shape": shape}
    values.update(fields)
    return {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshRenderer", "fields": {"color": color}},
                           {"type": "ProceduralMesh", "fields": values}]}


def tube_along(name, points, radius, color, loop=False):
    return generated(name, "tube", {"points": [list(p) for p in points], "radius": radius, "sides": 8,
                                    "capped": not loop, "loop": loop}, color)


def wheel_mesh_fields(b, variant):
    return {"radius": b["wheelRadius"], "tyreRadius": variant["tyre"], "spokeCount": variant["spokes"],
            "spokeRadius": 0.009 if variant["spokes"] > 6 else 0.025, "hubRadius": 0.05, "hubWidth": 0.12}


def tube(name, a, b, radius, color):
    """A cylinder from a to b in the y-z plane (the primitive stands along local y)."""
    dy, dz = b[1] - a[1], b[2] - a[2]
    length = math.hypot(dy, dz)
    angle = math.degrees(math.atan2(dz, dy))
    mid = [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2]
    return visual(name, "Cylinder", (radius * 2, length, radius * 2), color, mid, (angle, 0, 0))


def rel(p, origin):
    return [round(p[i] - origin[i], 4) for i in range(3)]


def ring_collider(radius):
    """A convex ring of points for the crash-time wheel collider."""
    # Enough sides that the flats between the points sit within a few millimetres of the tyre.
    sides = 24
    verts = []
    for i in range(sides):
        a = 2 * math.pi * i / sides
        for x in (-0.06, 0.06):
            verts += [x, round(radius * math.cos(a), 4), round(radius * math.sin(a), 4)]
    # A closed drum (point 2i on the left face, 2i + 1 on the right): the collider wants whole
    # triangles even though it collides as the hull of its points.
    indices = []
    for i in range(sides):
        left, right = 2 * i, 2 * i + 1
        next_left, next_right = 2 * ((i + 1) % sides), 2 * ((i + 1) % sides) + 1
        indices += [left, next_left, right, right, next_left, next_right]
        if 0 < i < sides - 1:
            indices += [0, next_left, left, 1, right, next_right]
    return {"name": "CrashCollider", "active": True, "layer": BIKE_LAYER,
            "components": [{"type": "MeshCollider", "enabled": False,
                            "fields": {"convex": True, "vertices": verts, "indices": indices}}]}


def wheel_visual(name, b, variant):
    r = b["wheelRadius"]
    rim_outer = r - 2 * variant["tyre"] + 0.005
    wheel = generated(name, "wheel", wheel_mesh_fields(b, variant), b["colors"]["tyre"])
    wheel["children"] = [generated("Rim", "arc", {"innerRadius": rim_outer - 0.03, "outerRadius": rim_outer, "sweep": 360,
                                                  "depth": 0.05, "segments": 32}, variant["rim"])]
    return wheel


def wheel_models(b):
    """Inactive models the save game's wheel choice picks from, one per shop wheel set."""
    models = []
    for i, variant in enumerate(b["wheels"]):
        for side in ("Front", "Back"):
            models.append(generated(f"{side}{i}", "wheel", wheel_mesh_fields(b, variant), b["colors"]["tyre"]))
    return {"name": "WheelModels", "active": False, "children": models}


def wheel(name, b, z, front, connected):
    r = b["wheelRadius"]
    m = b["masses"]
    grip = b["grip"]
    children = [wheel_visual("Visual", b, b["wheels"][0]), ring_collider(r)]
    if not front:
        children.append({"name": "SmokeParticles", "position": [0, -r * 0.8, -0.1], "components": [
            {"type": "ParticleSystem", "fields": {
                "emissionRate": 40, "startSize": 0.35, "endSizeFactor": 3.0, "startColor": [0.86, 0.84, 0.80, 0.55],
                "startLifetime": 1.2, "startSpeed": 0.8, "direction": [0, 0.6, -1], "spread": 0.5,
                "shapeRadius": 0.1, "gravity": -0.05, "playOnAwake": False, "seed": 7}}]})
    return {"name": name, "layer": BIKE_LAYER, "position": [0, r, z], "components": [
        {"type": "Rigidbody", "fields": {"mass": m["wheel"], "angularDrag": 0.05, "constraints": PLANAR,
                                         "collisionDetection": "ContinuousDynamic"}},
        {"type": "SphereCollider", "fields": {"radius": r, "material": {
            "dynamicFriction": grip, "staticFriction": grip, "bounciness": 0.05, "frictionCombine": "Maximum"}}},
        {"type": "Wheel", "fields": {"front": front}},
        {"type": "HingeJoint", "fields": {"connectedBody": {"ref": connected, "component": "Rigidbody"},
                                          "axis": [1, 0, 0], "lockedAxisCorrection": HOLD}}],
        "children": children}


def slider_joint(suspension):
    """Suspension as a slide along the part's own y with a spring; no turn relative to the frame,
    so the drive's reaction torque reaches the frame (a sprung swing arm would jack the tail up)."""
    return {"type": "ConfigurableJoint", "fields": {
        "connectedBody": {"ref": "Frame", "component": "Rigidbody"}, "axis": [1, 0, 0], "secondaryAxis": [0, 1, 0],
        "lockedAxisCorrection": HOLD, "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked",
        "angularXMotion": "Locked", "angularYMotion": "Locked", "angularZMotion": "Locked",
        "linearLimit": suspension["travel"],
        "yDrive": {"positionSpring": suspension["spring"], "positionDamper": suspension["damper"]}}}


def front_fork(b):
    r, wb, hf = b["wheelRadius"], b["wheelbase"], b["frameHeight"]
    axle = [0, r, wb / 2]
    top = [0, hf + 0.22, wb / 2 - 0.28]
    mid = [(axle[i] + top[i]) / 2 for i in range(3)]
    rake = math.degrees(math.atan2(top[2] - axle[2], top[1] - axle[1]))
    length = math.hypot(top[1] - axle[1], top[2] - axle[2])
    f = b["fork"]
    c = b["colors"]
    return {"name": "FrontFork", "layer": BIKE_LAYER, "position": mid, "rotation": [rake, 0, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": b["masses"]["fork"], "constraints": PLANAR}},
        {"type": "BoxCollider", "fields": {"size": [0.12, length * 0.5, 0.08], "center": [0, length * 0.2, 0]}},
        slider_joint(f)],
        "children": [
            tube_along("LegL", [(-0.09, -length / 2, 0), (-0.09, length / 2, 0)], 0.026, c["metal"]),
            tube_along("LegR", [(0.09, -length / 2, 0), (0.09, length / 2, 0)], 0.026, c["metal"]),
            visual("Crown", "Box", (0.24, 0.05, 0.07), c["trim"], (0, length * 0.42, 0))]}


def back_fork(b):
    r, wb, hf = b["wheelRadius"], b["wheelbase"], b["frameHeight"]
    axle = [0, r, -wb / 2]
    pivot = [0, hf - 0.22, -0.12]
    mid = [(axle[i] + pivot[i]) / 2 for i in range(3)]
    s = b["swing"]
    c = b["colors"]
    arm_l = tube_along("ArmL", [rel([-0.09] + axle[1:], mid), rel([-0.09] + pivot[1:], mid)], 0.025, c["metal"])
    arm_r = tube_along("ArmR", [rel([0.09] + axle[1:], mid), rel([0.09] + pivot[1:], mid)], 0.025, c["metal"])
    length = math.hypot(pivot[1] - axle[1], pivot[2] - axle[2])
    return {"name": "BackFork", "layer": BIKE_LAYER, "position": mid, "components": [
        {"type": "Rigidbody", "fields": {"mass": b["masses"]["fork"], "constraints": PLANAR}},
        {"type": "BoxCollider", "fields": {"size": [0.1, 0.06, length * 0.4]}},
        slider_joint(s)],
        "children": [arm_l, arm_r]}


def frame_body(b):
    """Frame visuals, local to the frame's centre: tubes, tank or battery, seat, bars, chain wheel."""
    r, wb, hf = b["wheelRadius"], b["wheelbase"], b["frameHeight"]
    o = [0, hf, 0]
    c = b["colors"]
    head = [0, hf + 0.22, wb / 2 - 0.28]
    seat_end = [0, b["seat"][1] - 0.08, -0.45]
    pivot = [0, hf - 0.22, -0.12]
    low = [0, hf - 0.30, 0.12]
    seat_joint = [0, b["seat"][1] - 0.1, -0.25]
    parts = [
        tube_along("TopTube", [rel(p, o) for p in (head, seat_joint, pivot, low)], 0.036, c["frame"], loop=True),
        tube_along("SubFrame", [rel(p, o) for p in (seat_joint, seat_end)], 0.03, c["frame"]),
        visual("Seat", "Box", (0.2, 0.06, 0.5), c["trim"], rel([0, b["seat"][1] - 0.06, -0.3], o)),
    ]
    kind = b["body"]
    if kind == "tank":
        parts += [generated("Tank", "bevelBox", {"size": [0.27, 0.2, 0.44], "bevel": 0.07, "bevelSegments": 2}, c["frame"],
                            rel([0, hf + 0.13, 0.16], o), (-8, 0, 0)),
                  visual("Engine", "Box", (0.24, 0.26, 0.3), c["trim"], rel([0, hf - 0.2, 0.0], o)),
                  tube("Exhaust", rel([0.16, hf - 0.25, 0.05], o), rel([0.16, hf + 0.02, -0.62], o), 0.04, c["metal"]),
                  visual("FrontPlate", "Box", (0.2, 0.22, 0.03), c["frame"], rel([0, hf + 0.3, wb / 2 - 0.22], o), (-20, 0, 0)),
                  visual("RearFender", "Box", (0.16, 0.03, 0.42), c["frame"], rel([0, b["seat"][1] - 0.1, -0.62], o), (-12, 0, 0))]
    elif kind == "battery":
        parts += [generated("Battery", "bevelBox", {"size": [0.28, 0.3, 0.46], "bevel": 0.04, "bevelSegments": 1}, c["trim"],
                            rel([0, hf - 0.05, 0.08], o), (-8, 0, 0)),
                  visual("BatteryStripe", "Box", (0.29, 0.05, 0.47), c["frame"], rel([0, hf + 0.06, 0.09], o), (-8, 0, 0)),
                  visual("Motor", "Cylinder", (0.2, 0.26, 0.2), c["metal"], rel([0, hf - 0.26, -0.16], o), (0, 0, 90)),
                  visual("FrontPlate", "Box", (0.2, 0.2, 0.03), c["frame"], rel([0, hf + 0.3, wb / 2 - 0.22], o), (-20, 0, 0))]
    elif kind == "trial":
        parts += [generated("Tank", "bevelBox", {"size": [0.2, 0.14, 0.28], "bevel": 0.05, "bevelSegments": 2}, c["frame"],
                            rel([0, hf + 0.1, 0.14], o), (-15, 0, 0)),
                  visual("Engine", "Box", (0.2, 0.22, 0.24), c["metal"], rel([0, hf - 0.22, 0.02], o)),
                  tube("Exhaust", rel([0.14, hf - 0.2, 0.12], o), rel([0.14, hf + 0.1, -0.58], o), 0.035, c["metal"]),
                  visual("RearFender", "Box", (0.14, 0.02, 0.36), c["frame"], rel([0, b["seat"][1] - 0.14, -0.6], o), (-18, 0, 0))]
    else:
        parts += [visual("ChainStay", "Box", (0.04, 0.03, 0.5), c["frame"], rel([0.07, r + 0.02, -0.26], o))]
    bar_y = hf + BAR_HEIGHT
    parts.append({"name": "Handlebar", "position": rel([0, bar_y, wb / 2 - 0.34], o), "components": [
        {"type": "SteerWheel", "fields": {"frontFork": {"ref": "FrontFork"}}}], "children": [
        tube_along("Bar", [(-0.31, 0.03, -0.03), (-0.18, 0, 0), (0.18, 0, 0), (0.31, 0.03, -0.03)], 0.016, c["trim"]),
        tube_along("Stem", [(0, 0, 0), (0, 0.22 - BAR_HEIGHT, 0.02)], 0.022, c["metal"])]})
    return parts


def rider(b):
    """The shared rider, sitting on the seat point; its root joint holds it to the frame."""
    return {"name": "Character", "template": "Bikes/Common/Rider", "position": rel(b["seat"], [0, b["frameHeight"], 0])}


def rider_points(b):
    s = rel(b["seat"], [0, b["frameHeight"], 0])
    hand_z = b["wheelbase"] / 2 - 0.34
    bar_y = BAR_HEIGHT
    points = []
    for side, x in (("L", -1), ("R", 1)):
        points.append({"name": f"RiderHand_{side}", "position": [x * 0.22, bar_y, hand_z]})
        points.append({"name": f"RiderFoot_{side}", "position": [x * 0.14, s[1] - 0.42, s[2] + 0.3]})
    return points


def chain_wheel(b):
    c = b["colors"]
    hf = b["frameHeight"]
    centre = [0, b["wheelRadius"] + 0.04, 0.05]
    pedal = lambda side, x, y: {"name": f"Pedal_{side}", "position": [x, y, 0], "children": [
        visual("Block", "Box", (0.1, 0.025, 0.08), c["trim"], (0, 0, 0))]}
    chain = generated("ChainWheel", "disc", {"radius": 0.1, "width": 0.02, "holeRadius": 0.03, "sides": 24}, c["metal"],
                      rel(centre, [0, hf, 0]))
    chain["children"] = [
        tube("CrankL", (-0.1, 0, 0), (-0.1, -0.17, 0), 0.015, c["metal"]),
        tube("CrankR", (0.1, 0, 0), (0.1, 0.17, 0), 0.015, c["metal"]),
        pedal("L", -0.15, -0.17), pedal("R", 0.15, 0.17)]
    return chain


def frame(b):
    m = b["motor"]
    hf = b["frameHeight"]
    children = [{"name": "CenterOfMass", "position": b.get("centerOfMass", [0, -0.12, 0.02])}, rider(b)] + rider_points(b) + frame_body(b)
    children.append({"name": "BoostParticles", "position": [0.16, 0.02, -0.64], "components": [
        {"type": "ParticleSystem", "fields": {
            "emissionRate": 60, "startSize": 0.18, "endSizeFactor": 0.3, "startColor": [1.0, 0.62, 0.18, 0.9],
            "startLifetime": 0.3, "startSpeed": 3.0, "direction": [0, 0, -1], "spread": 0.15, "playOnAwake": False,
            "blend": "Additive", "seed": 11}}]})
    if b["bicycle"]:
        children.append(chain_wheel(b))
    else:
        children.append({"name": "EngineSoundSource", "components": [
            {"type": "EngineSound", "fields": {"bicycle": False}}]})
    if b["bicycle"]:
        children.append({"name": "EngineSoundSource", "components": [{"type": "EngineSound", "fields": {"bicycle": True}}]})
    mf = b["masses"]["frame"]
    return {"name": "Frame", "layer": BIKE_LAYER, "position": [0, hf, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": mf, "angularDrag": 0.1, "constraints": PLANAR,
                                         "maxAngularVelocity": m["maxAngularVelocity"]}},
        {"type": "BoxCollider", "fields": {"size": [0.22, 0.22, 0.62], "center": [0, 0.0, 0.0],
                                           "material": {"dynamicFriction": 0.4, "staticFriction": 0.4}}}],
        "children": children}


def bike(name, b):
    wb = b["wheelbase"]
    motor_fields = dict(b["motor"])
    motor_fields["bicycle"] = b["bicycle"]
    motor_fields["frictionCurve"] = [[0, 0.4], [0.5, 0.15], [1, 0]]
    n = len(b["wheels"])
    parts = {
        "bikeIndex": b["index"], "frame": {"ref": "Frame"}, "camTarget": {"ref": "CamTarget"},
        "pelvis": {"ref": "Frame/Character/Armature/Pelvis"},
        "rend": {"ref": "Frame/TopTube", "component": "MeshRenderer"},
        "backMeshFilter": {"ref": "WheelBackPhysical/Visual", "component": "MeshRenderer"},
        "frontMeshFilter": {"ref": "WheelFront/Visual", "component": "MeshRenderer"},
        "frontMeshes": [{"ref": f"WheelModels/Front{i}"} for i in range(n)],
        "backMeshes": [{"ref": f"WheelModels/Back{i}"} for i in range(n)],
        "helmet": {"ref": "Frame/Character/Armature/Pelvis/Spine/Head/Helmet", "component": "MeshRenderer"},
        "body": {"ref": "Frame/Character/Body", "component": "SkinnedMeshRenderer"},
        "pants": {"ref": "Frame/Character/Pants", "component": "SkinnedMeshRenderer"},
        "ragdoll": {"ref": "Frame/Character", "component": "Ragdoll"},
        "characterPhysicController": {"ref": "Frame/Character", "component": "CharacterPhysicController"},
        "rigidBody": {"ref": "Frame", "component": "Rigidbody"},
    }
    return {"name": name, "components": [
        {"type": "BikeParts", "fields": parts},
        {"type": "BikeMotor", "fields": motor_fields}],
        "children": [
            frame(b), front_fork(b), back_fork(b),
            wheel("WheelFront", b, wb / 2, True, "FrontFork"),
            wheel("WheelBackPhysical", b, -wb / 2, False, "BackFork"),
            {"name": "CamTarget", "position": [0, b["frameHeight"] + 0.1, 0], "components": [
                {"type": "BikeCameraTarget", "fields": {"bikeFrame": {"ref": "Frame"},
                                                        "character": {"ref": "Frame/Character"}, "frameToChar": 0.3}}]},
            wheel_models(b)]}


def rounded(value):
    if isinstance(value, float):
        return round(value, 4)
    if isinstance(value, list):
        return [rounded(v) for v in value]
    if isinstance(value, dict):
        return {k: rounded(v) for k, v in value.items()}
    return value


def main():
    bikes = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Bikes")
    for name, b in BIKES.items():
        with open(os.path.join(bikes, name + ".json"), "w") as out:
            json.dump(rounded(bike(name, b)), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
