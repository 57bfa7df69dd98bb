#!/usr/bin/env python3
# Writes scenes/flying_models.json: the flying mode's models built from primitives (the garage's
# bikes and cars, traffic, passengers, route markers, the island's pieces), their materials and
# their procedural textures. A shared assets file of the build, so both flying scenes find them.
# Run it after changing a model here: scripts/make_flying_models.py
import json, math, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'scenes', 'flying_models.json')

textures, materials, models = [], [], []


def texture(name, pattern, colors, tiles, seed=None):
    t = {"name": name, "pattern": pattern, "colors": colors, "tiles": tiles}
    if seed is not None:
        t["seed"] = seed
    textures.append(t)


def material(name, color, emission=None, tex=None):
    m = {"name": name, "color": color}
    if emission:
        m["emission"] = emission
    if tex:
        m["texture"] = tex
    materials.append(m)


def part(prim, size, at=(0, 0, 0), turn=None, mat=None):
    """A primitive of full extents `size`, centred at `at`, turned (pitch, yaw, roll) in degrees;
    with no material it takes the renderer's (the vehicle's paint)."""
    p = {"primitive": prim, "size": [round(v, 3) for v in size], "position": [round(v, 3) for v in at]}
    if turn:
        p["rotation"] = list(turn)
    if mat:
        p["material"] = mat
    return p


def model(name, parts):
    models.append({"name": name, "parts": parts})


def tyre(x, y, z, diameter, width, mat="FlyTyre"):
    """A wheel standing on its rim, axle along x."""
    return part("cylinder", (diameter, width, diameter), (x, y, z), (0, 0, 90), mat)


def ring(radius, thickness, segments, centre=(0, 0, 0), mat=None, upright=True):
    """A ring of boxes: upright faces along z (a gate to pass through), else flat on the ground."""
    out = []
    chord = 2 * radius * math.sin(math.pi / segments) * 1.08
    for i in range(segments):
        a = 2 * math.pi * i / segments
        if upright:
            at = (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a), centre[2])
            out.append(part("box", (thickness, chord, thickness), at, (0, 0, round(math.degrees(a), 2)), mat))
        else:
            at = (centre[0] + radius * math.cos(a), centre[1], centre[2] + radius * math.sin(a))
            out.append(part("box", (thickness, thickness * 0.4, chord), at, (0, round(-math.degrees(a), 2), 0), mat))
    return out


# ---------------------------------------------------------------- surfaces

texture("FlyGrass", "noise", [[0.27, 0.5, 0.2], [0.36, 0.6, 0.25]], [80, 80], 21)
texture("FlySand", "noise", [[0.8, 0.72, 0.52], [0.9, 0.84, 0.66]], [40, 40], 5)
texture("FlySeaBed", "noise", [[0.62, 0.58, 0.42], [0.74, 0.7, 0.52]], [120, 120], 9)
texture("FlyRoad", "noise", [[0.2, 0.2, 0.22], [0.26, 0.26, 0.28]], [1, 20], 3)
texture("FlyRockFace", "noise", [[0.42, 0.38, 0.34], [0.55, 0.5, 0.44]], [6, 3], 13)
texture("FlySeaWater", "noise", [[0.05, 0.35, 0.55], [0.1, 0.48, 0.66]], [200, 200], 7)
texture("FlyLakeWater", "noise", [[0.1, 0.4, 0.45], [0.16, 0.52, 0.56]], [8, 8], 17)
texture("FlyChecker", "checker", [[0.95, 0.95, 0.95], [0.08, 0.08, 0.08]], [6, 1])
texture("FlyGarageTiles", "checker", [[0.32, 0.33, 0.36], [0.26, 0.27, 0.3]], [10, 10])
texture("FlyPlanks", "stripes", [[0.52, 0.38, 0.24], [0.44, 0.31, 0.2]], [16, 1])
texture("FlyWindows", "windows", [[1, 1, 1], [0.3, 0.36, 0.48]], [4, 3])

for name, tex, color in [("FlyGround", "FlyGrass", [1, 1, 1]), ("FlyBeach", "FlySand", [1, 1, 1]),
                         ("FlySeaFloor", "FlySeaBed", [1, 1, 1]), ("FlyAsphalt", "FlyRoad", [1, 1, 1]),
                         ("FlyCliff", "FlyRockFace", [1, 1, 1]), ("FlyFinishChecks", "FlyChecker", [1, 1, 1]),
                         ("FlyGarageFloor", "FlyGarageTiles", [1, 1, 1]), ("FlyDeck", "FlyPlanks", [1, 1, 1])]:
    material(name, color, tex=tex)
# See-through water: the sea floor shows under the sea, the bed under the lake.
material("FlySea", [1, 1, 1, 0.72], [0.0, 0.04, 0.07], "FlySeaWater")
material("FlyLake", [1, 1, 1, 0.75], [0.0, 0.04, 0.05], "FlyLakeWater")
for name, wall in [("FlyHouseWhite", [0.93, 0.92, 0.88]), ("FlyHouseSand", [0.88, 0.78, 0.6]),
                   ("FlyHouseCoral", [0.9, 0.55, 0.45]), ("FlyHouseSky", [0.55, 0.72, 0.86]),
                   ("FlyHouseMint", [0.6, 0.82, 0.7])]:
    material(name, wall, tex="FlyWindows")

for name, color in [
        ("FlyLaneMark", [0.95, 0.92, 0.78]), ("FlyKerb", [0.72, 0.72, 0.7]), ("FlyTyre", [0.07, 0.07, 0.08]),
        ("FlyChrome", [0.75, 0.77, 0.8]), ("FlyMetal", [0.2, 0.21, 0.23]), ("FlySeat", [0.12, 0.1, 0.09]),
        ("FlyGlass", [0.2, 0.3, 0.4]), ("FlyRoofRed", [0.7, 0.22, 0.16]), ("FlyRoofSlate", [0.3, 0.33, 0.38]),
        ("FlyRoofTeal", [0.2, 0.45, 0.45]), ("FlyTrunk", [0.4, 0.28, 0.17]), ("FlyLeaves", [0.16, 0.42, 0.16]),
        ("FlyPine", [0.1, 0.32, 0.18]), ("FlyPalmLeaves", [0.3, 0.56, 0.2]), ("FlyRock", [0.46, 0.43, 0.4]),
        ("FlyConcrete", [0.66, 0.66, 0.63]), ("FlyWood", [0.5, 0.35, 0.22]), ("FlyReeds", [0.45, 0.55, 0.25]),
        ("FlySkin", [0.86, 0.66, 0.5]), ("FlyHair", [0.22, 0.14, 0.08]), ("FlyShirtA", [0.85, 0.3, 0.25]),
        ("FlyShirtB", [0.3, 0.55, 0.9]), ("FlyTrousers", [0.25, 0.27, 0.35]), ("FlyBag", [0.55, 0.4, 0.25]),
        ("FlyLorryCab", [0.85, 0.45, 0.1]), ("FlyLorryBox", [0.9, 0.9, 0.88]), ("FlyVanBody", [0.25, 0.45, 0.7]),
        ("FlySedanBody", [0.7, 0.15, 0.2]), ("FlyHullWhite", [0.92, 0.92, 0.9]), ("FlyHullBlue", [0.15, 0.25, 0.5]),
        ("FlyShowroomWall", [0.2, 0.22, 0.27]), ("FlyShowroomPanel", [0.28, 0.31, 0.38]),
        ("FlyPlinth", [0.14, 0.15, 0.17]), ("FlyBillboard", [0.95, 0.78, 0.2])]:
    material(name, color)
for name, color, glow in [
        ("FlyHeadlight", [1, 0.95, 0.8], [0.8, 0.75, 0.55]), ("FlyTailLight", [0.9, 0.1, 0.1], [0.6, 0.05, 0.05]),
        ("FlyFlame", [1, 0.6, 0.15], [1, 0.5, 0.1]), ("FlyNeonBlue", [0.3, 0.75, 1], [0.25, 0.7, 1]),
        ("FlyNeonPink", [1, 0.35, 0.7], [0.9, 0.25, 0.6]), ("FlyShowroomLight", [1, 0.97, 0.9], [1, 0.95, 0.85]),
        ("FlyLampGlow", [1, 0.92, 0.7], [0.9, 0.8, 0.5]), ("FlyBeaconRed", [1, 0.2, 0.15], [1, 0.15, 0.1])]:
    material(name, color, glow)
# The route's glow, see-through so the road shows through the beams: waypoints cyan, pick-ups
# green, drop-offs yellow, the finish orange, charging blue.
for name, c in [("FlyMarkWaypoint", [0.2, 0.95, 1]), ("FlyMarkPickUp", [0.25, 1, 0.35]),
                ("FlyMarkDropOff", [1, 0.85, 0.2]), ("FlyMarkFinish", [1, 0.45, 0.1]),
                ("FlyMarkCharge", [0.3, 0.55, 1])]:
    material(name, c + [0.85], c)
    material(name + "Beam", c + [0.3], [v * 0.8 for v in c])
# Paints of the seven vehicles (the renderer's material: parts without one take it).
for name, color in [("BikePaint0", [0.12, 0.36, 0.85]), ("BikePaint1", [0.8, 0.12, 0.1]),
                    ("BikePaint2", [0.95, 0.75, 0.1]), ("CarPaint3", [0.2, 0.65, 0.3]),
                    ("CarPaint4", [0.95, 0.45, 0.05]), ("CarPaint5", [0.78, 0.8, 0.82]),
                    ("CarPaint6", [0.45, 0.2, 0.65])]:
    material(name, color)

# ---------------------------------------------------------------- the garage's bikes
# A bike's box is 0.8 x 1 x 2 about its centre: wheels touch y = -0.5, the front looks along +z.

model("HawkBikeModel", [  # a sport bike: low, wrapped in a fairing, the rider tucked behind a screen
    tyre(0, -0.16, 0.68, 0.68, 0.16), tyre(0, -0.16, -0.7, 0.68, 0.22),
    part("box", (0.36, 0.36, 1.1), (0, 0.12, -0.05)),
    part("wedge", (0.42, 0.42, 0.7), (0, 0.22, 0.45), (0, 180, 0)),
    part("box", (0.3, 0.22, 0.28), (0, 0.42, 0.52), (-30, 0, 0), "FlyGlass"),
    part("wedge", (0.34, 0.22, 0.6), (0, 0.38, -0.55)),
    part("box", (0.26, 0.08, 0.4), (0, 0.35, -0.25), mat="FlySeat"),
    part("box", (0.2, 0.1, 0.05), (0, 0.22, 0.82), mat="FlyHeadlight"),
    part("box", (0.16, 0.06, 0.04), (0, 0.4, -0.86), mat="FlyTailLight"),
    part("cylinder", (0.1, 0.5, 0.1), (0.14, -0.2, -0.6), (80, 0, 0), "FlyChrome")])
model("ViperBikeModel", [  # a chopper: a long raked fork, tall bars, a fat back wheel, a back rest
    tyre(0, -0.2, 0.85, 0.6, 0.12), tyre(0, -0.13, -0.62, 0.74, 0.3),
    part("cylinder", (0.06, 0.95, 0.06), (-0.06, 0.18, 0.62), (-38, 0, 0), "FlyChrome"),
    part("cylinder", (0.06, 0.95, 0.06), (0.06, 0.18, 0.62), (-38, 0, 0), "FlyChrome"),
    part("cylinder", (0.05, 0.7, 0.05), (0, 0.72, 0.38), (0, 0, 90), "FlyChrome"),
    part("cylinder", (0.05, 0.3, 0.05), (-0.33, 0.6, 0.38), mat="FlyChrome"),
    part("cylinder", (0.05, 0.3, 0.05), (0.33, 0.6, 0.38), mat="FlyChrome"),
    part("sphere", (0.34, 0.26, 0.55), (0, 0.2, 0.15)),
    part("box", (0.3, 0.3, 0.35), (0, -0.1, -0.05), mat="FlyChrome"),
    part("box", (0.34, 0.08, 0.5), (0, 0.02, -0.35), mat="FlySeat"),
    part("box", (0.3, 0.5, 0.05), (0, 0.3, -0.62), mat="FlyChrome"),
    part("box", (0.4, 0.1, 0.55), (0, 0.24, -0.62)),
    part("sphere", (0.16, 0.16, 0.1), (0, 0.45, 0.72), mat="FlyHeadlight"),
    part("cylinder", (0.08, 0.8, 0.08), (0.2, -0.3, -0.55), (85, 0, 0), "FlyChrome")])
model("CometBikeModel", [  # a trail bike: tall, knobbly wheels, a beak fender, boxes either side
    tyre(0, -0.12, 0.72, 0.76, 0.16), tyre(0, -0.12, -0.72, 0.76, 0.2),
    part("cylinder", (0.07, 0.8, 0.07), (0, 0.25, 0.62), (-22, 0, 0), "FlyMetal"),
    part("wedge", (0.24, 0.1, 0.5), (0, 0.38, 0.78), (0, 180, 0)),
    part("box", (0.32, 0.4, 0.7), (0, 0.35, 0.05)),
    part("box", (0.24, 0.1, 0.8), (0, 0.58, -0.25), mat="FlySeat"),
    part("box", (0.6, 0.06, 0.06), (0, 0.75, 0.5), mat="FlyMetal"),
    part("box", (0.22, 0.34, 0.5), (-0.3, 0.3, -0.55), mat="FlyMetal"),
    part("box", (0.22, 0.34, 0.5), (0.3, 0.3, -0.55), mat="FlyMetal"),
    part("box", (0.2, 0.16, 0.06), (0, 0.55, 0.62), mat="FlyHeadlight"),
    part("box", (0.12, 0.06, 0.04), (0, 0.5, -0.7), mat="FlyTailLight")])

# ---------------------------------------------------------------- the garage's cars
# A car's box is 1.8 x 1.2 x 4 about its centre: wheels touch y = -0.6.


def car_wheels(half_track, axle, diameter=0.66, width=0.26):
    y = -0.6 + diameter / 2
    return [tyre(sx * half_track, y, sz * axle, diameter, width) for sx in (-1, 1) for sz in (-1, 1)]


def car_lights(half_length, y, half_gap=0.6):
    return [part("box", (0.34, 0.14, 0.05), (sx * half_gap, y, half_length), mat="FlyHeadlight") for sx in (-1, 1)] + \
           [part("box", (0.34, 0.12, 0.05), (sx * half_gap, y + 0.05, -half_length), mat="FlyTailLight") for sx in (-1, 1)]


model("SparrowCarModel", car_wheels(0.78, 1.2, 0.62) + car_lights(1.8, -0.15, 0.55) + [  # a round little hatchback
    part("box", (1.7, 0.6, 3.6), (0, -0.15, 0)),
    part("capsule", (1.55, 2.3, 1.1), (0, 0.2, -0.35), (90, 0, 0)),
    part("box", (1.58, 0.36, 1.7), (0, 0.36, -0.3), mat="FlyGlass"),
    part("box", (1.74, 0.16, 0.2), (0, -0.35, 1.8), mat="FlyChrome")])
model("KestrelCarModel", car_wheels(0.82, 1.35, 0.64, 0.3) + car_lights(2.0, -0.2, 0.62) + [  # a low coupe with a wing
    part("box", (1.8, 0.42, 4.0), (0, -0.28, 0)),
    part("wedge", (1.76, 0.3, 1.4), (0, 0.08, 1.25), (0, 0, 0)),
    part("wedge", (1.5, 0.42, 1.3), (0, 0.28, -0.1), (0, 180, 0), "FlyGlass"),
    part("box", (1.5, 0.42, 0.8), (0, 0.28, -0.95), mat="FlyGlass"),
    part("box", (1.8, 0.08, 0.4), (0, 0.42, -1.85)),
    part("box", (0.08, 0.3, 0.3), (-0.7, 0.25, -1.85), mat="FlyMetal"),
    part("box", (0.08, 0.3, 0.3), (0.7, 0.25, -1.85), mat="FlyMetal")])
model("OspreyCarModel", car_wheels(0.82, 1.3, 0.8, 0.32) + car_lights(2.0, 0.0, 0.6) + [  # a pick-up: tall cab, open bed
    part("box", (1.8, 0.65, 4.0), (0, -0.02, 0)),
    part("box", (1.7, 0.75, 1.7), (0, 0.68, 0.45)),
    part("box", (1.72, 0.45, 1.4), (0, 0.75, 0.48), mat="FlyGlass"),
    part("box", (1.6, 0.12, 1.5), (0, 1.12, 0.45), mat="FlyMetal"),
    part("box", (1.7, 0.3, 0.06), (0, 0.45, -1.95)),
    part("box", (0.06, 0.3, 1.8), (-0.85, 0.45, -1.05)),
    part("box", (0.06, 0.3, 1.8), (0.85, 0.45, -1.05)),
    part("box", (1.7, 0.18, 0.2), (0, -0.3, 2.02), mat="FlyMetal")])
model("CondorCarModel", car_wheels(0.82, 1.45, 0.6) + car_lights(2.0, -0.25, 0.62) + [  # a tall boxy van
    part("box", (1.8, 1.6, 3.3), (0, 0.3, -0.35)),
    part("wedge", (1.8, 0.9, 0.7), (0, 0.05, 1.65), (0, 0, 0)),
    part("box", (1.7, 0.55, 0.5), (0, 0.65, 1.2), (-35, 0, 0), "FlyGlass"),
    part("box", (1.82, 0.4, 2.2), (0, 0.75, -0.6), mat="FlyGlass"),
    part("box", (1.84, 0.12, 3.32), (0, -0.05, -0.35), mat="FlyChrome"),
    part("box", (1.4, 0.08, 1.8), (0, 1.15, -0.5), mat="FlyMetal")])

# The flying form's wings and jets, on the vehicle's "Wings" child (shown by the conversion clip):
# wing parts take the vehicle's paint, the jets burn behind.


def wings(span, chord, y, z, jet_x, jet_size):
    half = span / 2
    return [part("wedge", (half, 0.1, chord), (-half / 2 - 0.5, y, z), (0, 0, 4)),
            part("wedge", (half, 0.1, chord), (half / 2 + 0.5, y, z), (0, 0, -4)),
            part("box", (0.08, 0.5, 0.5), (-half - 0.45, y + 0.25, z - chord / 3)),
            part("box", (0.08, 0.5, 0.5), (half + 0.45, y + 0.25, z - chord / 3)),
            part("cylinder", (jet_size, jet_size * 2.2, jet_size), (-jet_x, y, z - chord / 2), (90, 0, 0), "FlyMetal"),
            part("cylinder", (jet_size, jet_size * 2.2, jet_size), (jet_x, y, z - chord / 2), (90, 0, 0), "FlyMetal"),
            part("cone", (jet_size * 0.8, jet_size * 2.5, jet_size * 0.8), (-jet_x, y, z - chord / 2 - jet_size * 2.3),
                 (-90, 0, 0), "FlyFlame"),
            part("cone", (jet_size * 0.8, jet_size * 2.5, jet_size * 0.8), (jet_x, y, z - chord / 2 - jet_size * 2.3),
                 (-90, 0, 0), "FlyFlame")]


model("BikeWingsModel", wings(3.2, 0.9, 0.05, -0.1, 0.45, 0.26))
model("CarWingsModel", wings(5.0, 1.6, -0.05, -0.4, 1.1, 0.4))

# ---------------------------------------------------------------- traffic
# The traffic's bodies float 0.6 m up: their wheels reach down to y = -0.6.

model("LorryModel", [
    part("box", (2.4, 2.1, 1.6), (0, 0.55, 1.7), mat="FlyLorryCab"),
    part("box", (2.3, 0.7, 0.06), (0, 0.95, 2.52), mat="FlyGlass"),
    part("box", (2.5, 2.6, 3.6), (0, 1.0, -0.9), mat="FlyLorryBox"),
    part("box", (2.4, 0.3, 5.2), (0, -0.25, 0), mat="FlyMetal"),
    tyre(-1.05, -0.15, 1.7, 0.9, 0.35), tyre(1.05, -0.15, 1.7, 0.9, 0.35),
    tyre(-1.05, -0.15, -1.5, 0.9, 0.35), tyre(1.05, -0.15, -1.5, 0.9, 0.35),
    part("box", (0.4, 0.16, 0.05), (-0.8, 0.1, 2.52), mat="FlyHeadlight"),
    part("box", (0.4, 0.16, 0.05), (0.8, 0.1, 2.52), mat="FlyHeadlight")])
model("TrafficSedanModel", car_wheels(0.9, 1.5, 0.66) + car_lights(2.3, -0.1, 0.65) + [
    part("box", (2.0, 0.7, 4.6), (0, 0.0, 0), mat="FlySedanBody"),
    part("box", (1.8, 0.6, 2.3), (0, 0.65, -0.2), mat="FlySedanBody"),
    part("box", (1.82, 0.44, 2.2), (0, 0.66, -0.2), mat="FlyGlass")])
model("DeliveryVanModel", car_wheels(0.95, 1.5, 0.7) + car_lights(2.25, 0.0, 0.7) + [
    part("box", (2.2, 1.9, 3.2), (0, 0.7, -0.6), mat="FlyVanBody"),
    part("box", (2.1, 1.2, 1.3), (0, 0.3, 1.6), mat="FlyVanBody"),
    part("box", (2.0, 0.5, 0.06), (0, 0.6, 2.26), mat="FlyGlass"),
    part("box", (2.22, 0.5, 2.0), (0, 1.1, -0.6), mat="FlyBillboard")])

# ---------------------------------------------------------------- people
# 1.8 m tall from y = -1 (the ground under a node at y = 1) up; facing +z.


def person(shirt, at=(0, 0, 0), turn=0, with_bag=False):
    x, y, z = at
    a = math.radians(turn)

    def place(px, py, pz):
        return (x + px * math.cos(a) + pz * math.sin(a), y + py, z - px * math.sin(a) + pz * math.cos(a))

    r = (0, turn, 0) if turn else None
    out = [part("box", (0.2, 0.85, 0.22), place(-0.12, -0.57, 0), r, "FlyTrousers"),
           part("box", (0.2, 0.85, 0.22), place(0.12, -0.57, 0), r, "FlyTrousers"),
           part("box", (0.52, 0.65, 0.28), place(0, 0.18, 0), r, shirt),
           part("capsule", (0.15, 0.65, 0.15), place(-0.34, 0.12, 0), r, shirt),
           part("capsule", (0.15, 0.65, 0.15), place(0.34, 0.12, 0), r, shirt),
           part("sphere", (0.28, 0.3, 0.28), place(0, 0.68, 0), r, "FlySkin"),
           part("sphere", (0.29, 0.15, 0.29), place(0, 0.79, -0.02), r, "FlyHair")]
    if with_bag:
        out.append(part("box", (0.2, 0.4, 0.45), place(0.5, -0.45, 0), r, "FlyBag"))
    return out


model("FlyPassengerModel", person("FlyShirtA", with_bag=True))
# Seated on a vehicle: legs forward, the bike's or car's seat under it (origin at the seat).
model("SeatedPassengerModel", [
    part("box", (0.46, 0.6, 0.26), (0, 0.35, 0), mat="FlyShirtB"),
    part("sphere", (0.26, 0.28, 0.26), (0, 0.8, 0), mat="FlySkin"),
    part("sphere", (0.27, 0.14, 0.27), (0, 0.9, -0.02), mat="FlyHair"),
    part("box", (0.4, 0.18, 0.5), (0, 0.02, 0.2), mat="FlyTrousers")])
model("WalkingPassengerModel", person("FlyShirtB", with_bag=True))

# ---------------------------------------------------------------- route markers
# Nodes sit 1 m above the ground (y = -1 is the road); each has a beam 60 m high, seen from afar.


def beam(mat, height=60, width=0.8):
    return [part("cylinder", (width, height, width), (0, height / 2 - 1, 0), mat=mat)]


model("WaypointMarker", ring(3.6, 0.35, 14, (0, 2.7, 0), "FlyMarkWaypoint") +
      [part("cylinder", (7.5, 0.05, 7.5), (0, -0.97, 0), mat="FlyMarkWaypointBeam")] + beam("FlyMarkWaypointBeam", 40))
model("AirGateMarker", ring(5.5, 0.6, 16, (0, 0, 0), "FlyMarkWaypoint") + ring(4.6, 0.2, 16, (0, 0, 0), "FlyNeonBlue"))
model("FinishMarker", [
    part("box", (0.7, 6.5, 0.7), (-5.2, 2.25, 0), mat="FlyFinishChecks"),
    part("box", (0.7, 6.5, 0.7), (5.2, 2.25, 0), mat="FlyFinishChecks"),
    part("box", (11.1, 1.2, 0.7), (0, 5.5, 0), mat="FlyFinishChecks"),
    part("box", (10, 0.04, 2.0), (0, -0.97, 0), mat="FlyFinishChecks"),
    part("cylinder", (1.2, 80, 1.2), (-5.2, 39, 0), mat="FlyMarkFinishBeam"),
    part("cylinder", (1.2, 80, 1.2), (5.2, 39, 0), mat="FlyMarkFinishBeam"),
    part("box", (0.5, 0.5, 0.5), (-5.2, 5.8, 0), mat="FlyMarkFinish"),
    part("box", (0.5, 0.5, 0.5), (5.2, 5.8, 0), mat="FlyMarkFinish")])
model("PickUpMarker", ring(4.6, 0.5, 18, (0, -0.9, 0), "FlyMarkPickUp", upright=False) + beam("FlyMarkPickUpBeam") +
      [part("cone", (1.4, 1.4, 1.4), (0, 5.2, 0), (180, 0, 0), "FlyMarkPickUp")])
model("DropOffMarker", ring(4.6, 0.5, 18, (0, -0.9, 0), "FlyMarkDropOff", upright=False) + beam("FlyMarkDropOffBeam") +
      [part("cone", (1.4, 1.4, 1.4), (0, 5.2, 0), (180, 0, 0), "FlyMarkDropOff")])
# The doors: an arch over the road, green for a pick-up with its passenger waiting beside it (the
# door hides its mesh when the boarding starts, so the passenger goes with it), yellow for a
# drop-off. The island puts a shelter or a house beside each.


def arch(mat, half_width=5.2, height=6.0):
    return [part("box", (0.5, height, 0.5), (-half_width, height / 2 - 1, 0), mat=mat),
            part("box", (0.5, height, 0.5), (half_width, height / 2 - 1, 0), mat=mat),
            part("box", (2 * half_width + 0.5, 0.6, 0.5), (0, height - 1, 0), mat=mat)]


model("PickUpDoorModel", arch("FlyMarkPickUp") + person("FlyShirtA", (-6.6, 0, 0), 90, True))
model("DropOffDoorModel", arch("FlyMarkDropOff"))
# A level's door carries its point's ring and beam too, so they go with the door once it is served
# (a level's point stays up; the endless chapter's points go and come back with their own marker).
model("PickUpGateModel", [{"mesh": "PickUpDoorModel"}, {"mesh": "PickUpMarker"}])
model("DropOffGateModel", [{"mesh": "DropOffDoorModel"}, {"mesh": "DropOffMarker"}])
model("BusShelterModel", [  # stands on the ground, open toward +z
    part("box", (0.15, 2.8, 0.15), (-1.9, 1.4, 1.3), mat="FlyMetal"),
    part("box", (0.15, 2.8, 0.15), (1.9, 1.4, 1.3), mat="FlyMetal"),
    part("box", (4.0, 0.15, 3.0), (0, 2.88, 0), mat="FlyMarkPickUp"),
    part("box", (3.9, 2.2, 0.08), (0, 1.4, -1.4), mat="FlyGlass"),
    part("box", (3.0, 0.1, 0.5), (0, 0.5, -1.0), mat="FlyWood"),
    part("box", (1.0, 0.7, 0.08), (-1.9, 2.2, 1.3), mat="FlyMarkPickUp")])
model("ZebraCrossingModel", [part("box", (3.5, 0.02, 0.55), (0, -0.965, z / 10), mat="FlyLaneMark")
                             for z in range(-35, 36, 10)])
model("ChargingStationModel", [
    part("box", (7.5, 0.3, 7.5), (0, 4.4, 0), mat="FlyConcrete"),
    part("box", (7.6, 0.2, 7.6), (0, 4.15, 0), mat="FlyMarkCharge"),
    part("box", (0.35, 5.2, 0.35), (-3.4, 1.6, -3.4), mat="FlyConcrete"),
    part("box", (0.35, 5.2, 0.35), (3.4, 1.6, -3.4), mat="FlyConcrete"),
    part("box", (0.35, 5.2, 0.35), (-3.4, 1.6, 3.4), mat="FlyConcrete"),
    part("box", (0.35, 5.2, 0.35), (3.4, 1.6, 3.4), mat="FlyConcrete"),
    part("box", (0.7, 1.8, 0.5), (-2.4, -0.1, 0), mat="FlyHullWhite"),
    part("box", (0.5, 0.5, 0.52), (-2.4, 0.3, 0), mat="FlyMarkCharge"),
    part("box", (7.5, 0.05, 7.5), (0, -0.97, 0), mat="FlyMarkChargeBeam"),
    part("cylinder", (0.8, 50, 0.8), (0, 29, 0), mat="FlyMarkChargeBeam"),
    part("box", (3.2, 0.8, 0.2), (0, 5.1, 0), mat="FlyNeonBlue")])

# ---------------------------------------------------------------- the island's pieces
# Unscaled, standing on y = 0 (the island's ground), with box colliders the island generator gives.

model("HouseModel", [part("box", (8, 5, 7), (0, 2.5, 0)),
                     part("wedge", (8.4, 2.4, 3.8), (0, 6.2, -1.75), mat="FlyRoofRed"),
                     part("wedge", (8.4, 2.4, 3.8), (0, 6.2, 1.75), (0, 180, 0), "FlyRoofRed"),
                     part("box", (1.4, 2.3, 0.1), (0, 1.15, 3.52), mat="FlyWood")])
model("FlatRoofHouseModel", [part("box", (10, 7, 9), (0, 3.5, 0)),
                             part("box", (10.4, 0.4, 9.4), (0, 7.2, 0), mat="FlyRoofSlate"),
                             part("box", (2.5, 1.5, 2.5), (2, 8.1, -1), mat="FlyConcrete")])
model("TowerBlockModel", [part("box", (12, 24, 12), (0, 12, 0)),
                          part("box", (12.4, 0.6, 12.4), (0, 24.3, 0), mat="FlyRoofTeal"),
                          part("cylinder", (0.2, 4, 0.2), (3, 26.6, 3), mat="FlyMetal"),
                          part("sphere", (0.5, 0.5, 0.5), (3, 28.7, 3), mat="FlyBeaconRed")])
model("LighthouseModel", [part("cylinder", (5, 22, 5), (0, 11, 0), mat="FlyHullWhite"),
                          part("cylinder", (5.1, 2.5, 5.1), (0, 8, 0), mat="FlyRoofRed"),
                          part("cylinder", (5.1, 2.5, 5.1), (0, 16, 0), mat="FlyRoofRed"),
                          part("cylinder", (3.4, 2.2, 3.4), (0, 23.1, 0), mat="FlyLampGlow"),
                          part("cone", (4.2, 2.4, 4.2), (0, 25.4, 0), mat="FlyRoofRed")])
model("PineTreeModel", [part("cylinder", (0.5, 2.5, 0.5), (0, 1.25, 0), mat="FlyTrunk"),
                        part("cone", (3.6, 4.5, 3.6), (0, 4.2, 0), mat="FlyPine"),
                        part("cone", (2.6, 3.5, 2.6), (0, 6.4, 0), mat="FlyPine")])
model("RoundTreeModel", [part("cylinder", (0.55, 3, 0.55), (0, 1.5, 0), mat="FlyTrunk"),
                         part("sphere", (4, 3.8, 4), (0, 4.6, 0), mat="FlyLeaves")])
model("PalmTreeModel", [part("cylinder", (0.45, 7, 0.45), (0.3, 3.5, 0), (0, 0, -5), "FlyTrunk")] +
      [part("box", (0.9, 0.12, 3.4), (0.6 + 1.4 * math.sin(math.radians(a)), 7.0, 1.4 * math.cos(math.radians(a))),
            (18, a, 0), "FlyPalmLeaves") for a in range(0, 360, 60)])
model("BoulderModel", [part("sphere", (4, 2.8, 3.4), (0, 1.1, 0), mat="FlyRock"),
                       part("sphere", (2.4, 2, 2.2), (1.3, 0.9, 0.8), mat="FlyRock")])
model("RockStackModel", [part("box", (6, 4, 5), (0, 2, 0), (0, 12, 0), "FlyCliff"),
                         part("box", (4, 3, 3.5), (0.5, 5.2, -0.3), (0, -20, 0), "FlyCliff")])
model("ReedsModel", [part("cylinder", (0.1, 1.4, 0.1), (0.3 * math.cos(a), 0.7, 0.3 * math.sin(a)), mat="FlyReeds")
                     for a in (0, 1.3, 2.5, 3.8, 5.0)])
model("StreetLightModel", [part("cylinder", (0.18, 6, 0.18), (0, 3, 0), mat="FlyMetal"),
                           part("box", (1.4, 0.12, 0.3), (0.6, 6, 0), mat="FlyMetal"),
                           part("box", (0.5, 0.1, 0.3), (1.1, 5.9, 0), mat="FlyLampGlow")])
model("BoatModel", [part("box", (4, 1.6, 10), (0, 0, 0), mat="FlyHullBlue"),
                    part("wedge", (4, 1.6, 3), (0, 0, 6.5), (0, 180, 0), "FlyHullBlue"),
                    part("box", (3.8, 0.2, 12), (0, 0.9, 0.8), mat="FlyDeck"),
                    part("box", (2.6, 1.8, 3), (0, 1.9, -2.5), mat="FlyHullWhite"),
                    part("box", (2.62, 0.5, 3.02), (0, 2.3, -2.5), mat="FlyGlass")])
model("PierModel", [part("box", (6, 0.5, 30), (0, -0.25, 0), mat="FlyDeck")] +
      [part("cylinder", (0.5, 9, 0.5), (sx * 2.6, -4.5, z), mat="FlyWood") for sx in (-1, 1) for z in (-12, -4, 4, 12)])

# ---------------------------------------------------------------- the garage's showroom

model("ShowroomTurntableModel", [part("cylinder", (5, 0.3, 5), (0, 0.15, 0), mat="FlyPlinth"),
                                 part("cylinder", (5.2, 0.08, 5.2), (0, 0.22, 0), mat="FlyNeonBlue")])

meshes = [{"name": "FlyUnitBox", "primitive": "box", "size": [1, 1, 1]}]
json.dump({"meshes": meshes, "textures": textures, "materials": materials, "models": models}, open(OUT, "w"))
subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), OUT], check=True)
