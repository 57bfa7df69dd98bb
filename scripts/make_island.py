#!/usr/bin/env python3
# Writes the flying mode's island: the root object "Island" of scenes/gameplay_flying.scene.json
# (roads, the lake's look, cliffs, the coast and the sea, the harbour, buildings, trees and rocks,
# the shelters and houses by the doors) and the scene's lighting.
#
# The island is built around what the run already holds: the ground, lake, lake bed and sea floor
# of "World" (their colliders stay as they are: the island draws them), every route node, spawn
# and station under "Chapters", the traffic's roads, and the places the flying scenarios and tests
# put a vehicle. Roads follow the levels' routes; nothing solid stands within reach of a road or a
# node. Run it again after moving a level's objects:
#   scripts/make_island.py [scene file]       (default scenes/gameplay_flying.scene.json)
# It prints every solid piece that would stand on a road or a node and exits with status 1 if any does.
import json, math, os, random, re, subprocess, sys, glob

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..')
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'scenes', 'gameplay_flying.scene.json')

HALF = 200.0                        # the island's ground runs from -200 to 200 in x and z, top at y = 0
SEA_LEVEL = -6.0                    # the top of the sea's trigger (the controller's box): the drawn water
SEA_FLOOR = -9.0                    # the top of World/SeaFloor
LAKE = (-75.0, -45.0, 45.0, 75.0)   # the lake's basin: x from, x to, z from, z to
LAKE_LEVEL = -0.6                   # the lake's drawn water, inside its trigger (y -4.5..0.5)
BEACH = 12.0                        # sand along the coast
ROAD_WIDTH, HIGHWAY_WIDTH = 8.0, 11.0
# Heights of the drawn surfaces, a little apart so none flickers through another.
Y_BEACH, Y_QUAY, Y_ROAD, Y_MARK = 0.01, 0.02, 0.03, 0.045

# The roads: the levels' routes from node to node, the traffic's roads and a few links.
ROADS = [
    ("MainStreet", [(0, -185), (0, 180)]),
    ("CrossStreet", [(-150, 0), (160, 0)]),
    ("SouthStreet", [(-150, -150), (160, -150)]),
    ("HarbourRoad", [(-60, -185), (160, -185)]),
    ("Level1Road", [(40, 0), (40, 40), (70, 80), (70, 130), (40, 170), (0, 170)]),
    ("LakeRoadSouth", [(-60, -20), (-60, 40)]),
    ("LakeRoadNorth", [(-60, 80), (-60, 110), (0, 110)]),
    ("Level3Road", [(0, -30), (30, 0), (60, 30), (30, 90)]),
    ("GorgeRoad", [(100, -150), (100, 20), (100, 0)]),
    ("WestShoreRoad", [(-150, -150), (-150, 0), (-170, 40), (-150, 80), (-150, 100)]),
    ("NorthWestLoop", [(-120, 100), (-120, 130), (-150, 160), (-180, 130), (-180, 100), (-120, 100)]),
    ("EastCliffRoad", [(120, 0), (120, 130), (100, 160), (120, 185)]),
    ("EndlessRing", [(-40, -20), (40, -20), (40, 100), (-40, 100), (-40, -20)]),
    ("StationLaneNorth", [(0, 60), (25, 60)]),
    ("StationLaneSouth", [(0, -60), (25, -60)]),
    ("LandingPad", [(-150, -170), (-130, -170)]),
    ("NorthWestLink", [(-120, 100), (-60, 100)]),
]
HIGHWAY = ("Highway", [(160, -195), (160, 195)])
# Flights between nodes in the air: nothing tall stands near them.
AIR_ROUTES = [[(-160, -195), (-160, -160), (-140, -130), (-140, -170)], [(-60, 10), (-60, 110)]]
# Rock walls: x from, x to, z from, z to, height. The gorge of the cliff road (level 4) rises
# toward its top; the east cliffs stand over level 8's road; the west cliffs over the shore.
CLIFFS = [
    (82, 92, -92, -64, 9), (82, 92, -64, -36, 13), (82, 92, -36, -8, 18),
    (108, 118, -92, -64, 10), (108, 118, -64, -36, 15), (108, 118, -36, -8, 20),
    (134, 148, 30, 70, 12), (134, 148, 70, 115, 18), (134, 148, 115, 165, 24),
    (-198, -188, -110, -60, 10), (-198, -188, -60, -10, 15), (-198, -188, -10, 55, 12),
    (-130, -100, 186, 198, 9), (40, 75, 186, 198, 11),
]
LANDMARKS = [  # model, x, z, footprint (x, z), height
    ("LighthouseModel", -185, 185, (5, 5), 26.6),
    ("LighthouseModel", 186, -186, (5, 5), 26.6),
]

rng = random.Random(20261224)


# ---------------------------------------------------------------- what the run holds

def world_objects(objects, parent=(0.0, 0.0, 0.0), path=''):
    for o in objects:
        p = o.get('position', [0, 0, 0])
        pos = tuple(parent[i] + p[i] for i in range(3))
        name = path + '/' + o['name'] if path else o['name']
        yield name, pos, o
        yield from world_objects(o.get('children', []), pos, name)


def trigger_half_size(o):
    for c in o.get('components', []):
        if c['type'] == 'BoxCollider':
            s = c.get('size', [1, 1, 1])
            return max(s[0], s[2]) / 2
    return 0.0


def protected_spots(scene):
    """(x, z, radius): the route nodes, spawns, stations and their cameras, the traffic's points,
    the parked vehicles, and every place a flying scenario or test puts a vehicle."""
    spots = []
    for name, pos, o in world_objects(scene['objects']):
        if name.startswith(('Chapters/', 'Traffic/', 'Vehicles/')) and name.count('/') <= 4:
            spots.append((pos[0], pos[2], 14.0 + trigger_half_size(o), name))
    for script in glob.glob(os.path.join(ROOT, 'tests', 'scenarios', 'flying_*.script')):
        for m in re.finditer(r'move Vehicles/\S+ (-?[\d.]+) (-?[\d.]+) (-?[\d.]+)', open(script).read()):
            x, z = float(m.group(1)), float(m.group(3))
            if abs(x) <= HALF and abs(z) <= HALF:
                spots.append((x, z, 14.0, os.path.basename(script)))
    for x, z in [(-100, -100), (0, 185), (-60, 40), (200, 200)]:  # the C++ tests' places
        spots.append((x, z, 14.0, 'tests/flying'))
    return spots


# ---------------------------------------------------------------- geometry

def dist_to_segment(px, pz, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    L2 = dx * dx + dz * dz
    t = 0.0 if L2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / L2))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def segments(points):
    return list(zip(points[:-1], points[1:]))


def box_clear_of(x, z, hx, hz, spots, lines):
    """A footprint centred at (x, z), half extents (hx, hz), keeps out of the spots and lines."""
    r = math.hypot(hx, hz)
    for sx, sz, radius, _ in spots:
        if math.hypot(x - sx, z - sz) < radius + r:
            return False
    for a, b, clearance in lines:
        if dist_to_segment(x, z, a, b) < clearance + r:
            return False
    return True


# ---------------------------------------------------------------- objects

def drawn(name, at, size, material, yaw=0, mesh="FlyUnitBox"):
    """A piece that is only drawn: a unit primitive scaled to its size."""
    o = {"name": name, "position": [round(v, 3) for v in at], "scale": [round(v, 3) for v in size],
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material}]}
    if yaw:
        o["rotation"] = [0, round(yaw, 2), 0]
    return o


def solid(name, at, size, material):
    """A solid box drawn as its own collider: what is seen is what stops a vehicle."""
    return {"name": name, "position": [round(v, 3) for v in at],
            "components": [{"type": "BoxCollider", "size": [round(v, 3) for v in size]},
                           {"type": "MeshRenderer", "material": material}]}


def placed(name, model, at, yaw, collider_size, collider_centre):
    """A model with a box collider round it (boxes do not turn: the size is given as placed)."""
    o = {"name": name, "position": [round(v, 3) for v in at],
         "components": [{"type": "BoxCollider", "size": [round(v, 3) for v in collider_size],
                         "center": [round(v, 3) for v in collider_centre]},
                        {"type": "MeshRenderer", "mesh": model}]}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def group(name, children):
    return {"name": name, "children": children}


def road_pieces(name, points, width):
    """The asphalt of a road, a piece per stretch, and its dashed centre line."""
    pieces, marks = [], []
    for i, (a, b) in enumerate(segments(points)):
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        yaw = math.degrees(math.atan2(dx, dz))
        mid = ((a[0] + b[0]) / 2, Y_ROAD - 0.01, (a[1] + b[1]) / 2)
        pieces.append(drawn("%s%d" % (name, i), mid, (width, 0.02, length + width * 0.5), "FlyAsphalt", yaw))
        n = int(length // 10)
        for k in range(n):
            t = (k + 0.5) / n
            at = (a[0] + dx * t, Y_MARK - 0.005, a[1] + dz * t)
            marks.append(drawn("%s%dDash%d" % (name, i, k), at, (0.25, 0.01, 4.0), "FlyLaneMark", yaw))
    return pieces, marks


def ground_of(scene):
    """The island's solid ground in World/Island, drawn as it is (its colliders, unchanged)."""
    world = next(o for o in scene['objects'] if o['name'] == 'World')
    island = next(o for o in world['children'] if o['name'] == 'Island')
    base = island.get('position', [0, 0, 0])
    out = []
    for i, c in enumerate(cc for cc in island['components'] if cc['type'] == 'BoxCollider'):
        centre = [base[k] + c.get('center', [0, 0, 0])[k] for k in range(3)]
        out.append(drawn("Ground%d" % i, centre, c['size'], "FlyGround"))
    return out


def coast():
    """Sand along the coast on top, rock walls under the edge down to the sea floor, the sea."""
    inner = HALF - BEACH
    beach = [drawn("BeachNorth", (0, Y_BEACH - 0.005, HALF - BEACH / 2), (2 * HALF, 0.01, BEACH), "FlyBeach"),
             drawn("BeachSouth", (0, Y_BEACH - 0.005, -HALF + BEACH / 2), (2 * HALF, 0.01, BEACH), "FlyBeach"),
             drawn("BeachEast", (HALF - BEACH / 2, Y_BEACH - 0.005, 0), (BEACH, 0.01, 2 * inner), "FlyBeach"),
             drawn("BeachWest", (-HALF + BEACH / 2, Y_BEACH - 0.005, 0), (BEACH, 0.01, 2 * inner), "FlyBeach")]
    # The ground is 2 m deep; under it the coast goes on down to the sea floor as rock.
    top, bottom, t = -2.0, SEA_FLOOR, 3.0
    h, y = top - bottom, (top + bottom) / 2
    walls = [solid("CoastNorth", (0, y, HALF - t / 2), (2 * HALF, h, t), "FlyCliff"),
             solid("CoastSouth", (0, y, -HALF + t / 2), (2 * HALF, h, t), "FlyCliff"),
             solid("CoastEast", (HALF - t / 2, y, 0), (t, h, 2 * HALF - 2 * t), "FlyCliff"),
             solid("CoastWest", (-HALF + t / 2, y, 0), (t, h, 2 * HALF - 2 * t), "FlyCliff")]
    sea = [drawn("Water", (0, SEA_LEVEL - 0.05, 0), (3000, 0.1, 3000), "FlySea")]
    return beach, walls, sea


def lake():
    x0, x1, z0, z1 = LAKE
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    # The basin's sides under the ground, down to the bed (World/LakeBed, top at y = -4).
    t, top, bottom = 2.0, -2.0, -4.0
    y, h = (top + bottom) / 2, top - bottom
    sides = [solid("SideSouth", (cx, y, z0 - t / 2), (w + 2 * t, h, t), "FlyCliff"),
             solid("SideNorth", (cx, y, z1 + t / 2), (w + 2 * t, h, t), "FlyCliff"),
             solid("SideWest", (x0 - t / 2, y, cz), (t, h, d), "FlyCliff"),
             solid("SideEast", (x1 + t / 2, y, cz), (t, h, d), "FlyCliff")]
    water = drawn("Water", (cx, LAKE_LEVEL - 0.05, cz), (w, 0.1, d), "FlyLake")
    shore = [drawn("Shore", (cx, Y_BEACH - 0.005, cz), (w + 8, 0.01, d + 8), "FlyBeach")]
    reeds = []
    for i in range(18):
        side = i % 4
        s = rng.uniform(-0.9, 0.9)
        if side == 0:
            x, z = cx + s * w / 2, z0 - 2.5
        elif side == 1:
            x, z = cx + s * w / 2, z1 + 2.5
        elif side == 2:
            x, z = x0 - 2.5, cz + s * d / 2
        else:
            x, z = x1 + 2.5, cz + s * d / 2
        if abs(x - (-60)) < 7:  # the road's way into the water stays open
            continue
        reeds.append({"name": "Reeds%d" % i, "position": [round(x, 2), 0, round(z, 2)],
                      "components": [{"type": "MeshRenderer", "mesh": "ReedsModel"}]})
    return group("Lake", [water] + shore + sides + [group("Reeds", reeds)])


def harbour():
    quay = drawn("Quay", (50, Y_QUAY - 0.005, -194), (260, 0.01, 12), "FlyConcrete")
    pier = {"name": "Pier", "position": [-100, 0, -215],
            "components": [{"type": "BoxCollider", "size": [6, 0.5, 30], "center": [0, -0.25, 0]},
                           {"type": "MeshRenderer", "mesh": "PierModel"}]}
    boats = []
    for i, (x, z, yaw) in enumerate([(-88, -222, 0), (-112, -208, 180), (20, -235, 90), (110, -228, 200)]):
        size = (4, 2.6, 14) if yaw in (0, 180, 200) else (14, 2.6, 4)
        boats.append(placed("Boat%d" % i, "BoatModel", (x, SEA_LEVEL + 0.2, z), yaw, size, (0, 0.5, 0.8)))
    return group("Harbour", [quay, pier] + boats)


def cliffs():
    out = []
    for i, (x0, x1, z0, z1, h) in enumerate(CLIFFS):
        out.append(solid("Cliff%d" % i, ((x0 + x1) / 2, h / 2, (z0 + z1) / 2), (x1 - x0, h, z1 - z0), "FlyCliff"))
    return out


BUILDINGS = [  # model, footprint (x, z) unturned, height of its collider, weight
    ("HouseModel", (8, 7), 7.4, 5), ("FlatRoofHouseModel", (10, 9), 8.8, 3), ("TowerBlockModel", (12, 12), 24.6, 1)]
TREES = [("PineTreeModel", 8.2, 1.0), ("RoundTreeModel", 6.5, 1.1), ("PalmTreeModel", 7.3, 0.8)]


def scatter(spots, lines, taken):
    """Buildings near the roads, trees and rocks further out, none on a road, a node or each other."""
    buildings, trees, rocks = [], [], []

    def free(x, z, hx, hz, gap):
        if not box_clear_of(x, z, hx, hz, spots, lines):
            return False
        x0, x1, z0, z1 = LAKE
        if x0 - 10 - hx < x < x1 + 10 + hx and z0 - 10 - hz < z < z1 + 10 + hz:
            return False
        for cx0, cx1, cz0, cz1, _ in CLIFFS:
            if cx0 - hx - 2 < x < cx1 + hx + 2 and cz0 - hz - 2 < z < cz1 + hz + 2:
                return False
        for tx, tz, thx, thz in taken:
            if abs(x - tx) < hx + thx + gap and abs(z - tz) < hz + thz + gap:
                return False
        return True

    limit = HALF - BEACH - 6
    weights = [b[3] for b in BUILDINGS]
    tries = 0
    while len(buildings) < 46 and tries < 6000:
        tries += 1
        model, (fx, fz), height, _ = rng.choices(BUILDINGS, weights)[0]
        yaw = rng.choice([0, 90, 180, 270])
        hx, hz = (fx / 2, fz / 2) if yaw in (0, 180) else (fz / 2, fx / 2)
        # Near a road: a building faces the street.
        road = rng.choice(ROADS[:13])[1]
        a, b = rng.choice(segments(road))
        t = rng.uniform(0.1, 0.9)
        side = rng.choice([-1, 1])
        dx, dz = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dz)
        off = ROAD_WIDTH / 2 + 7 + max(hx, hz) + rng.uniform(0, 10)
        x = a[0] + dx * t + side * dz / L * off
        z = a[1] + dz * t - side * dx / L * off
        if abs(x) > limit or abs(z) > limit or not free(x, z, hx, hz, 3):
            continue
        taken.append((x, z, hx, hz))
        mat = rng.choice(["FlyHouseWhite", "FlyHouseSand", "FlyHouseCoral", "FlyHouseSky", "FlyHouseMint"])
        o = placed("Building%d" % len(buildings), model, (x, 0, z), yaw, (2 * hx, height, 2 * hz), (0, height / 2, 0))
        o["components"][1]["material"] = mat
        buildings.append(o)
    tries = 0
    while len(trees) < 170 and tries < 8000:
        tries += 1
        x, z = rng.uniform(-limit, limit), rng.uniform(-limit, limit)
        near_coast = max(abs(x), abs(z)) > limit - 25
        model, height, _ = TREES[2] if near_coast else rng.choice(TREES[:2])
        if not free(x, z, 0.6, 0.6, 2.5):
            continue
        taken.append((x, z, 1.5, 1.5))
        trees.append(placed("Tree%d" % len(trees), model, (x, 0, z), rng.choice([0, 90, 180, 270]),
                            (1.0, height, 1.0), (0, height / 2, 0)))
    tries = 0
    while len(rocks) < 40 and tries < 4000:
        tries += 1
        x, z = rng.uniform(-limit, limit), rng.uniform(-limit, limit)
        if not free(x, z, 2.2, 2.2, 2):
            continue
        taken.append((x, z, 2.2, 2.2))
        rocks.append(placed("Rock%d" % len(rocks), "BoulderModel", (x, 0, z), 0, (4.4, 2.4, 4.2), (0.4, 1.0, 0.3)))
    return buildings, trees, rocks


def door_buildings(scene, spots, lines, taken):
    """A shelter by every pick-up point and a house by every drop-off point, beside its road."""
    out = []
    for name, pos, o in world_objects(scene['objects']):
        leaf = name.rsplit('/', 1)[-1]
        if not name.startswith('Chapters/') or name.count('/') > 3:
            continue
        kind = 'PickUp' if leaf.startswith('PickUp') and leaf != 'PickUps' else \
               'DropOff' if leaf.startswith('DropOff') and leaf != 'DropOffs' else None
        if not kind:
            continue
        model, size, height = ("BusShelterModel", (4, 3), 3.0) if kind == 'PickUp' else ("HouseModel", (8, 7), 7.4)
        others = [sp for sp in spots if math.hypot(sp[0] - pos[0], sp[1] - pos[2]) > 1]
        tries = [(d * math.cos(math.radians(a)), d * math.sin(math.radians(a)))
                 for d in (12, 15, 19, 24) for a in range(0, 360, 45)]
        for dx, dz in tries:
            x, z = pos[0] + dx, pos[2] + dz
            # Turned to face the point it serves (its open side or door toward it).
            yaw = (round(math.degrees(math.atan2(-dx, -dz)) / 90) * 90) % 360
            hx, hz = (size[0] / 2, size[1] / 2) if yaw in (0, 180) else (size[1] / 2, size[0] / 2)
            if any(math.hypot(sp[0] - x, sp[1] - z) < 9 + max(hx, hz) for sp in others):
                continue
            if not box_clear_of(x, z, hx, hz, [], lines):
                continue
            if any(abs(x - tx) < hx + thx + 1 and abs(z - tz) < hz + thz + 1 for tx, tz, thx, thz in taken):
                continue
            taken.append((x, z, hx, hz))
            o = placed(name.replace('Chapters/', '').replace('/', '') + kind, model, (x, 0, z), yaw,
                       (2 * hx, height, 2 * hz), (0, height / 2, 0))
            if kind == 'DropOff':
                o["components"][1]["material"] = "FlyHouseCoral"
            out.append(o)
            break
        else:
            print("make_island: no room for the %s by %s" % (kind, name))
    return out


def street_lights(road_lines, spots):
    """Lamps along the main street, none at a crossing or by a node."""
    out = []
    for z in range(-170, 180, 30):
        for side in (-1, 1):
            x = side * (ROAD_WIDTH / 2 + 1.5)
            if any(math.hypot(x - s[0], z - s[1]) < 9 for s in spots):
                continue
            if any(dist_to_segment(x, z, a, b) < w / 2 + 1 for a, b, w in road_lines):
                continue
            out.append({"name": "Light%d" % len(out), "position": [x, 0, z],
                        "rotation": [0, 0 if side < 0 else 180, 0],
                        "components": [{"type": "BoxCollider", "size": [0.3, 6, 0.3], "center": [0, 3, 0]},
                                       {"type": "MeshRenderer", "mesh": "StreetLightModel"}]})
    return out


def check_solids(island, spots, roads):
    """Every solid of the island keeps off the roads and the nodes."""
    bad = []

    def walk(o, base):
        p = o.get('position', [0, 0, 0])
        pos = [base[i] + p[i] for i in range(3)]
        for c in o.get('components', []):
            if c['type'] == 'BoxCollider' and not c.get('isTrigger') and pos[1] > -1:
                s, ce = c['size'], c.get('center', [0, 0, 0])
                cx, cz = pos[0] + ce[0], pos[2] + ce[2]
                hx, hz = s[0] / 2, s[2] / 2
                for sx, sz, _, what in spots:
                    if abs(sx - cx) < hx + 2 and abs(sz - cz) < hz + 2:
                        bad.append("%s stands on %s" % (o['name'], what))
                for a, b, width in roads:
                    for k in range(21):
                        t = k / 20
                        px, pz = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
                        if abs(px - cx) < hx + width / 2 and abs(pz - cz) < hz + width / 2:
                            bad.append("%s stands on a road at (%.0f, %.0f)" % (o['name'], px, pz))
                            break
        for ch in o.get('children', []):
            walk(ch, pos)
    walk(island, [0, 0, 0])
    return bad


def dress_world(scene):
    """World keeps the run's ground, lake and sea floor as they are; the island draws the ground,
    World draws its floors (a renderer with no mesh draws its object's collider)."""
    world = next(o for o in scene['objects'] if o['name'] == 'World')
    looks = {'Island': None, 'LakeBed': 'FlyBeach', 'SeaFloor': 'FlySeaFloor'}
    for o in world['children']:
        if o['name'] not in looks:
            continue
        o['components'] = [c for c in o['components'] if c['type'] != 'MeshRenderer']
        if looks[o['name']]:
            o['components'].append({"type": "MeshRenderer", "material": looks[o['name']]})


def main():
    scene = json.load(open(SCENE))
    dress_world(scene)
    spots = protected_spots(scene)
    all_roads = ROADS + [HIGHWAY]
    lines = [(a, b, (HIGHWAY_WIDTH if n == "Highway" else ROAD_WIDTH) / 2 + 6)
             for n, pts in all_roads for a, b in segments(pts)]
    lines += [(a, b, 18) for route in AIR_ROUTES for a, b in segments(route)]
    lines += [((0, 180), (0, 200), 8)]  # the drive off the north edge into the sea

    roads, marks = [], []
    for n, pts in all_roads:
        p, m = road_pieces(n, pts, HIGHWAY_WIDTH if n == "Highway" else ROAD_WIDTH)
        roads += p
        marks += m
    beach, walls, sea = coast()
    taken = []
    for model, x, z, (fx, fz), h in LANDMARKS:
        taken.append((x, z, fx / 2, fz / 2))
    landmarks = [placed("Lighthouse%d" % i, m, (x, 0, z), 0, (fx, h, fz), (0, h / 2, 0))
                 for i, (m, x, z, (fx, fz), h) in enumerate(LANDMARKS)]
    road_lines = [(a, b, (HIGHWAY_WIDTH if n == "Highway" else ROAD_WIDTH))
                  for n, pts in all_roads for a, b in segments(pts)]
    doors = door_buildings(scene, spots, [(a, b, w / 2 + 3) for a, b, w in road_lines], taken)
    buildings, trees, rocks = scatter(spots, lines, taken)

    island = group("Island", [
        group("Ground", ground_of(scene) + beach),
        group("Coast", walls),
        group("Sea", sea),
        lake(),
        group("Roads", roads),
        group("RoadMarks", marks),
        harbour(),
        group("Cliffs", cliffs()),
        group("Landmarks", landmarks),
        group("ByTheDoors", doors),
        group("Buildings", buildings),
        group("Trees", trees),
        group("Rocks", rocks),
        group("StreetLights", street_lights(road_lines, spots)),
    ])
    bad = check_solids(island, spots, road_lines)

    objects = [o for o in scene['objects'] if o['name'] != 'Island']
    at = next(i for i, o in enumerate(objects) if o['name'] == 'World') + 1
    objects.insert(at, island)
    scene['objects'] = objects
    scene['lighting'] = {
        "sun": {"direction": [-0.35, -0.62, 0.7], "color": [1, 0.94, 0.84], "intensity": 1.1},
        "ambient": [0.4, 0.45, 0.52],
        "sky": {"top": [0.18, 0.42, 0.85], "horizon": [0.72, 0.86, 0.95]},
        "fog": {"color": [0.72, 0.86, 0.95], "start": 140, "end": 760},
    }
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    count = sum(1 for _ in world_objects([island]))
    print("make_island: %d objects, %d buildings, %d trees, %d rocks" % (count, len(buildings), len(trees), len(rocks)))
    for b in bad:
        print("make_island: " + b)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
