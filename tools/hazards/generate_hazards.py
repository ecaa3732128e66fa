#!/usr/bin/env python3
"""Writes the hazard templates (assets/Objects/Hazards): spikes, the lava strip, the jump-off zone, the
boost pad, the fan, the saw and the bouncy ball. Edit the numbers here, not the JSON; run this after a
change and commit both:

    python3 tools/hazards/generate_hazards.py
"""
import json
import math
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Objects", "Hazards")
PLAYER = (1 << 8) | (1 << 9) | (1 << 10)   # bike parts, the rider's collider, the ragdoll bones
BONES = 1 << 10
GRAVITY_LAYER = 3
PLAYER_ONLY_LAYER = 12

STEEL = [0.66, 0.64, 0.6, 1]
DARK = [0.24, 0.21, 0.2, 1]
RUST = [0.5, 0.3, 0.2, 1]
STRIPE = [0.96, 0.74, 0.18, 1]
LAVA = [1.0, 0.45, 0.08, 1]
CRUST = [0.33, 0.15, 0.08, 1]
BOOST = [1.0, 0.6, 0.12, 1]
TEAL = [0.22, 0.5, 0.52, 1]
AIR = [0.75, 0.92, 1.0, 0.22]
DANGER = [0.9, 0.2, 0.15, 0.3]
RED = [0.85, 0.22, 0.16, 1]
CREAM = [0.97, 0.92, 0.8, 1]


def comp(kind, **fields):
    return {"type": kind, "fields": fields}


def node(name, components=(), children=(), **placement):
    n = {"name": name}
    n.update(placement)
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def box(name, size, color, **placement):
    return node(name, [comp("ProceduralMesh", shape="bevelBox", size=size, bevel=min(0.04, min(size) / 4), bevelSegments=1),
                       comp("MeshRenderer", color=color)], **placement)


def settings(kind="LevelObjectSettings", **fields):
    fields.setdefault("parent", {"ref": ""})
    return comp(kind, **fields)


def spike(z, height=0.6, radius=0.13):
    return node(f"Spike{z:+.2f}", [comp("ProceduralMesh", shape="lathe", profile=[[radius, 0], [radius * 0.35, height * 0.7], [0, height]],
                                        sides=6, axis="y"),
                                   comp("MeshRenderer", color=STEEL)], position=[0, 0, z])


def spikes(name, plate_rotation, plate_position=(0, 0, 0)):
    length, count = 3.0, 8
    step = length / count
    spikes_row = [spike(-length / 2 + step * (i + 0.5)) for i in range(count)]
    stripes = [box(f"Stripe{i}", [1.02, 0.12, step * 0.5], STRIPE if i % 2 == 0 else DARK, position=[0, 0.06, -length / 2 + step * (i + 0.5)])
               for i in range(count)]
    plate = node("Plate", [comp("BoxCollider", size=[1, 0.3, length], center=[0, 0.15, 0])],
                 [box("Base", [1, 0.24, length], RUST, position=[0, 0.12, 0]),
                  node("Stripes", [], stripes, position=[0, 0.24, 0]),
                  node("Spikes", [], spikes_row, position=[0, 0.3, 0], scale=[1, 0.5, 1]),
                  node("Impale", [comp("BoxCollider", size=[0.9, 0.9, length], center=[0, 0.75, 0], isTrigger=True)], active=False)],
                 rotation=plate_rotation, position=list(plate_position))
    return node(name, [settings(useGravity=False),
                       comp("Rigidbody", mass=50, isKinematic=True, useGravity=False),
                       comp("SpikedPlaneCustomObject", layerMask=PLAYER, layerMaskPin=BONES, direction="All",
                            elementsParent={"ref": "Plate/Spikes"}, target={"ref": "Plate", "component": "BoxCollider"},
                            trigger={"ref": "Plate/Impale"}, baseScale=0.5, maxScale=1.2, scaleSpeed=5)],
                [plate])


def lava_strip():
    length = 4.0
    crust = [box(f"Crust{i}", [0.5, 0.08, 0.35 + 0.1 * (i % 3)], CRUST, position=[0.15 * (-1) ** i, 0.04, -1.5 + i * 0.75],
                 rotation=[0, 20 * i, 0]) for i in range(5)]
    bubbles = [node(f"Bubble{i}", [comp("MeshRenderer", mesh="Sphere", size=[0.18, 0.18, 0.18], color=[1.0, 0.75, 0.3, 1])],
                    position=[0.2 * (-1) ** i, 0.02, -1.2 + i * 0.8]) for i in range(4)]
    glow = box("Glow", [1, 0.2, length], LAVA, position=[0, -0.1, 0])
    rim = [box("RimBack", [1.1, 0.3, 0.2], DARK, position=[0, -0.1, -length / 2 - 0.1]),
           box("RimFront", [1.1, 0.3, 0.2], DARK, position=[0, -0.1, length / 2 + 0.1])]
    return node("LavaStrip", [settings(useGravity=False),
                              comp("BoxCollider", size=[1, 0.2, length], center=[0, -0.1, 0]),
                              comp("KillOnCollision", layerMask=PLAYER, direction="Top")],
                [glow, node("Surface", [comp("MaterialColorBlink", rend={"ref": "Surface/Skin", "component": "MeshRenderer"},
                                             newCol=[1.0, 0.72, 0.2, 1])],
                            [box("Skin", [0.96, 0.04, length - 0.1], LAVA, position=[0, 0.0, 0])] + crust + bubbles)] + rim)


def jump_off_zone():
    size = [1, 4, 4]
    post = lambda name, z: node(name, [], [box(f"{name}{i}", [0.22, 0.3, 0.22], RED if i % 2 == 0 else CREAM, position=[0, 0.15 + 0.3 * i, 0])
                                           for i in range(4)], position=[-0.7, 0, z])
    # A warning tape between the posts, behind the track, so the zone reads in play too.
    tape = [box(f"Tape{i}", [0.04, 0.14, 0.5], RED if i % 2 == 0 else CREAM, position=[-0.7, 1.05, -size[2] / 2 + 0.25 + 0.5 * i])
            for i in range(int(size[2] / 0.5))]
    return node("JumpOffZone", [settings(useGravity=False),
                                comp("BoxCollider", size=size, center=[0, size[1] / 2, 0], isTrigger=True),
                                comp("JumpOff", layerMask=PLAYER, triggerMesh={"ref": "Volume", "component": "MeshRenderer"})],
                [node("Volume", [comp("MeshRenderer", mesh="Box", size=size, color=DANGER)], position=[0, size[1] / 2, 0]),
                 post("PostBack", -size[2] / 2), post("PostFront", size[2] / 2), node("Tape", [], tape)])


def chevron(name, z):
    arm = lambda side: box(f"Arm{side}", [0.7, 0.06, 0.18], BOOST, position=[0, 0, 0.16 * side], rotation=[0, 40 * side, 0])
    return node(name, [], [arm(-1), arm(1)], position=[0, 0.13, z], rotation=[0, 90, 0])


def boost_pad():
    return node("BoostPad", [settings("LevelObjectSettingsBoost", useGravity=False, timeKoef=1, forceKoef=1),
                             comp("BoxCollider", size=[1, 1.4, 1.8], center=[0, 0.7, 0], isTrigger=True),
                             comp("Boost", layerMask=PLAYER)],
                [box("Base", [1, 0.1, 1.8], DARK, position=[0, 0.05, 0]),
                 node("Arrows", [], [chevron(f"Chevron{i}", -0.5 + 0.5 * i) for i in range(3)]),
                 node("Glow", [comp("ParticleSystem", emissionRate=12, startSize=0.12, endSizeFactor=0.2,
                                    startColor=[1.0, 0.8, 0.3, 0.9], startLifetime=0.6, startSpeed=1.2, direction=[0, 1, 0],
                                    spread=0.25, shapeRadius=0.5, blend="Additive", seed=21)], position=[0, 0.15, 0])])


def fan():
    height = 4.0
    blades = [box(f"Blade{i}", [0.16, 0.04, 0.8], CREAM, position=[0, 0, 0], rotation=[0, 60 * i, 0]) for i in range(3)]
    return node("Fan", [settings("LevelObjectSettingsFanArea", useGravity=False, force=0.15),
                        comp("FanArea", top={"ref": "Top"}, windTrigger={"ref": "Wind", "component": "BoxCollider"},
                             airflow={"ref": "Airflow", "component": "MeshRenderer"},
                             windParticles={"ref": "Particles", "component": "ParticleSystem"})],
                [node("Housing", [comp("ProceduralMesh", shape="lathe", profile=[[0.95, 0], [1.0, 0.1], [1.0, 0.45], [0.85, 0.5]],
                                       sides=16, axis="y"),
                                  comp("MeshRenderer", color=TEAL)]),
                 box("Grille", [1.9, 0.06, 0.12], DARK, position=[0, 0.42, 0]),
                 node("Blades", [comp("ObjectRotate", startRotation=[0, 0, 0], rotationSpeed=540, rotationAxis="Y", rotation="Local")],
                      blades, position=[0, 0.3, 0]),
                 node("Wind", [comp("BoxCollider", size=[1, height, 1.9], isTrigger=True),
                               comp("WindArea", layerMask=PLAYER, force=10)], position=[0, height / 2, 0]),
                 node("Airflow", [comp("MeshRenderer", mesh="Box", size=[0.6, 1, 1.7], color=AIR)],
                      position=[0, height / 2, 0], scale=[1, height, 1]),
                 node("Particles", [comp("ParticleSystem", emissionRate=30, startSize=0.14, endSizeFactor=0.6,
                                         startColor=[1, 1, 1, 0.55], startLifetime=1.0, startSpeed=height, direction=[0, 1, 0],
                                         spread=0.04, shapeRadius=0.7, seed=31)], position=[0, 0.5, 0]),
                 node("Top", [comp("MeshRenderer", mesh="Sphere", size=[0.4, 0.4, 0.4], color=STRIPE)], position=[0, height, 0],
                      active=False)])


def saw():
    radius, teeth = 1.0, 16
    section = []
    for i in range(teeth * 2):
        a = math.pi * 2 * i / (teeth * 2)
        r = radius if i % 2 == 0 else radius * 0.84
        section.append([round(r * math.cos(a), 4), round(r * math.sin(a), 4)])
    return node("Saw", [settings("LevelObjectSettingsSaw", useGravity=True, gravity=True, speed=6, collide=True),
                        comp("Rigidbody", mass=40, isKinematic=True, useGravity=False, maxAngularVelocity=60,
                             constraints=["FreezePosition", "FreezeRotationY", "FreezeRotationZ"]),
                        comp("SphereCollider", radius=radius * 0.92),
                        comp("SawBlade", collideAll=1 << GRAVITY_LAYER, collidePlayerOnly=1 << PLAYER_ONLY_LAYER, playerLayers=PLAYER),
                        comp("RigidBodyRotate"),
                        comp("KillOnCollision", layerMask=PLAYER, direction="All")],
                [node("Blade", [comp("ProceduralMesh", shape="sweep", section=section, points=[[-0.05, 0, 0], [0.05, 0, 0]],
                                     up=[0, 1, 0], capped=True),
                                comp("MeshRenderer", color=STEEL)]),
                 node("Hub", [comp("ProceduralMesh", shape="disc", radius=0.3, width=0.16, sides=12),
                              comp("MeshRenderer", color=RED)]),
                 box("Mark", [0.18, 0.12, 0.5], DARK, position=[0, 0.55, 0])],
                layer=GRAVITY_LAYER)


def bouncy_ball():
    radius = 0.5
    bands = [{"upTo": -0.15, "color": RED}, {"upTo": 0.15, "color": CREAM}, {"upTo": 1, "color": RED}]
    return node("BouncyBall", [settings(useGravity=True, gravity=True),
                               comp("Rigidbody", mass=2, isKinematic=True, constraints=["FreezePositionX"]),
                               comp("SphereCollider", radius=radius, material={"bounciness": 0.85, "bounceCombine": "Maximum",
                                                                               "dynamicFriction": 0.4}),
                               comp("ConfigurableJoint", xMotion="Limited", yMotion="Limited", zMotion="Limited", linearLimit=1.5),
                               comp("BouncyBall")],
                [node("Ball", [comp("ProceduralMesh", shape="rock", seed=3, radius=radius, roughness=0, subdivisions=3, bands=bands),
                               comp("MeshRenderer", color=[1, 1, 1, 1])])])


TEMPLATES = {
    "SpikesFloor": spikes("SpikesFloor", [0, 0, 0]),
    "SpikesWall": spikes("SpikesWall", [-90, 0, 0], (0, 1.5, 0.15)),  # standing on the ground, facing -z
    "LavaStrip": lava_strip(),
    "JumpOffZone": jump_off_zone(),
    "BoostPad": boost_pad(),
    "Fan": fan(),
    "Saw": saw(),
    "BouncyBall": bouncy_ball(),
}

if __name__ == "__main__":
    for name, template in TEMPLATES.items():
        with open(os.path.join(HERE, name + ".json"), "w") as out:
            json.dump(template, out, indent=1)
            out.write("\n")
