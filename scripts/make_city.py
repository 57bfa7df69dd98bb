#!/usr/bin/env python3
# Writes the robot mode's city: the root object "City" at the end of scenes/gameplay.scene.json.
#
# The city is a grid of streets with blocks of buildings between them, a highway, two harbours
# with water, docks and ships, and the landmarks the levels play at. It is built around what the
# levels already hold: every object under LevelHandler (starts, pick-up and final spots, enemies,
# cameras, the points of the paths cars and walkers drive) keeps a clear zone, and a building
# that would stand in one is trimmed or left out. Run it again after moving a level's objects:
#   scripts/make_city.py [scene file]        (default scenes/gameplay.scene.json)
# It prints every landmark that still stands in a clear zone; it exits with status 1 if any does.
#
# What is only drawn (streets, marks, pavements, roof slabs, vents, signs, trees' parks, piers) is
# written as the pieces of one StaticScenery component, on the object City/Scenery, instead of an
# object each; whatever bodies stand on or bump into stays an object with its BoxCollider.
import json, math, os, random, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes', 'gameplay.scene.json')

GROUND = -1.0                       # the top of Environment/Ground: a spot of height 0 stands on it
LAND_X = (-312.0, 292.0)            # the quays; water beyond on both sides
LAND_Z = (-430.0, 450.0)
STREETS_X = [-250, -200, -120, -60, 0, 60, 100, 150, 200, 250]          # streets along z
STREETS_Z = [-400, -330, -260, -200, -140, -80, -20, 20, 70, 120, 240, 300, 360, 420]  # along x
HIGHWAY_Z = 178                     # the highway of the crash, along x
STREET_WIDTH, HIGHWAY_WIDTH, SIDEWALK = 12.0, 24.0, 3.0
# Heights of the drawn surfaces, a few centimetres apart so none flickers through another.
Y_WATER, Y_STREET_X, Y_STREET_Z, Y_MARK, Y_CROSSING, Y_PAVEMENT = -0.985, -0.97, -0.955, -0.94, -0.93, -0.9

rng = random.Random(20240611)


# ---------------------------------------------------------------- what the levels hold

def yaw_rotate(v, yaw):
    a = math.radians(yaw)
    return [v[0] * math.cos(a) + v[2] * math.sin(a), v[1], -v[0] * math.sin(a) + v[2] * math.cos(a)]


def world_objects(objects, parent=(0.0, 0.0, 0.0), yaw=0.0, path=''):
    """(path, world position, object) for every object, turned by its parents' yaw."""
    for o in objects:
        local = yaw_rotate(o.get('position', [0, 0, 0]), yaw)
        pos = [parent[i] + local[i] for i in range(3)]
        name = path + '/' + o['name'] if path else o['name']
        yield name, pos, o
        turn = yaw + o.get('rotation', [0, 0, 0])[1]
        yield from world_objects(o.get('children', []), pos, turn, name)


def clear_zones(scene):
    """Circles (x, z, radius, height) no building may cover below `height` - 1."""
    zones, segments = [], []
    for name, pos, o in world_objects(scene['objects']):
        if not name.startswith('LevelHandler/'):
            continue
        leaf = name.rsplit('/', 1)[1]
        radius = 3.0
        if leaf == 'StartPoint':
            radius = 9.0
        elif leaf in ('PickPoint', 'PickUpPoint', 'PickUpPoint2', 'FinalSpot', 'DropPoint', 'WalkPoint'):
            radius = 7.0
        elif leaf == 'BattleCenter':
            radius = 48.0
        elif leaf.startswith('Spawn'):
            radius = 6.0
        zones.append((pos[0], pos[2], radius, pos[1]))
        # a camera of a cut scene keeps the first stretch of its view clear
        if any(c.get('type') == 'Camera' for c in o.get('components', [])):
            yaw = math.radians(o.get('rotation', [0, 0, 0])[1])
            ahead = [pos[0] + 30 * math.sin(yaw), pos[1], pos[2] + 30 * math.cos(yaw)]
            segments.append((pos, ahead, 6.0))
        children = o.get('children', [])
        # the points of a path, in order: a car or walker drives the line between them
        if leaf.endswith('Road') or leaf == 'Crossing':
            pts = [yaw_rotate(c.get('position', [0, 0, 0]), 0) for c in children]
            pts = [[pos[i] + p[i] for i in range(3)] for p in pts]
            segments += [(a, b, 5.0) for a, b in zip(pts, pts[1:])]
    # each level's start looks down the line its thugs stand on and its tutorial points
    levels = {}
    for name, pos, o in world_objects(scene['objects']):
        parts = name.split('/')
        if len(parts) >= 3 and parts[0] == 'LevelHandler':
            levels.setdefault(parts[1], {})['/'.join(parts[2:])] = pos
    for level, objs in levels.items():
        start = objs.get('StartPoint')
        if not start:
            continue
        for key, pos in objs.items():
            if key.startswith('Enemies/') or key in ('WalkPoint', 'SecondWalkPoint', 'PickPoint', 'FinalSpot'):
                if key in ('PickPoint', 'FinalSpot') and (math.dist(start, pos) > 60 or abs(pos[1] - start[1]) > 2):
                    continue
                segments.append((start, pos, 4.0))
    return zones, segments


def rect_hits_circle(r, x, z, radius):
    nx = min(max(x, r[0]), r[1])
    nz = min(max(z, r[2]), r[3])
    return (nx - x) ** 2 + (nz - z) ** 2 < radius ** 2


def rect_hits_segment(r, a, b, radius):
    steps = max(1, int(math.dist((a[0], a[2]), (b[0], b[2])) / 2.0))
    for i in range(steps + 1):
        t = i / steps
        if rect_hits_circle(r, a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t, radius):
            return True
    return False


def blocked(r, top, zones, segments):
    """Whether a building over rect r (x0, x1, z0, z1) with its roof at `top` stands in a zone."""
    for x, z, radius, y in zones:
        if top > y - 1.0 + 0.01 and rect_hits_circle(r, x, z, radius):
            return True
    for a, b, radius in segments:
        if top > min(a[1], b[1]) - 1.0 + 0.01 and rect_hits_segment(r, a, b, radius):
            return True
    return False


def fit(r, top, zones, segments, depth=0):
    """The largest part of r clear of every zone, or None when nothing worth building is left."""
    if r[1] - r[0] < 7 or r[3] - r[2] < 7:
        return None
    if not blocked(r, top, zones, segments):
        return r
    if depth >= 3:
        return None
    best = None
    for cut in (0.35, 0.5, 0.65):
        wx = r[0] + (r[1] - r[0]) * cut
        wz = r[2] + (r[3] - r[2]) * cut
        for part in ((r[0], wx - 1, r[2], r[3]), (wx + 1, r[1], r[2], r[3]),
                     (r[0], r[1], r[2], wz - 1), (r[0], r[1], wz + 1, r[3])):
            got = fit(part, top, zones, segments, depth + 1)
            if got and (best is None or area(got) > area(best)):
                best = got
    return best


def area(r):
    return (r[1] - r[0]) * (r[3] - r[2])


# ---------------------------------------------------------------- objects of the city

def r1(v):
    return round(v, 2)


def box_object(name, centre, size, material, collider=True, tag='Envirenment'):
    """A drawn box whose collider is exactly what is drawn (the renderer draws the collider box)."""
    o = {'name': name, 'position': [r1(centre[0]), r1(centre[1] - size[1] / 2), r1(centre[2])]}
    if collider:
        o['tag'] = tag
        o['components'] = [{'type': 'BoxCollider', 'center': [0, r1(size[1] / 2), 0], 'size': [r1(s) for s in size]},
                           {'type': 'MeshRenderer', 'material': material}]
    else:
        o['scale'] = [r1(s) for s in size]
        o['position'][1] = r1(centre[1])
        o['components'] = [{'type': 'MeshRenderer', 'material': material}]
    return o


def slab(name, x0, x1, z0, z1, top, thickness, material):
    """A flat surface drawn with no collider (the ground under it carries the bodies)."""
    return box_object(name, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2), (x1 - x0, thickness, z1 - z0),
                      material, collider=False)


def model_object(name, pos, mesh, material=None, yaw=0, collider=None):
    o = {'name': name, 'position': [r1(p) for p in pos]}
    if yaw:
        o['rotation'] = [0, yaw, 0]
    comps = []
    if collider:
        o['tag'] = 'Envirenment'
        comps.append({'type': 'BoxCollider', 'center': [r1(c) for c in collider[0]], 'size': [r1(s) for s in collider[1]]})
    renderer = {'type': 'MeshRenderer', 'mesh': mesh}
    if material:
        renderer['material'] = material
    comps.append(renderer)
    o['components'] = comps
    return o


WINDOWS_ACROSS, WINDOWS_UP = [3, 5, 8, 12], [3, 5, 8, 12, 17]  # the grids scripts/make_models.py makes


def window_grid(width, height):
    """The facade's window grid nearest a window every 4 m across and a storey every 3.5 m up."""
    across = min(WINDOWS_ACROSS, key=lambda n: abs(n - width / 4.0))
    up = min(WINDOWS_UP, key=lambda n: abs(n - height / 3.5))
    return '%dx%d' % (across, up)


FACADES = ['Sand', 'Brick', 'Slate', 'Cream', 'Teal', 'Ochre', 'White']


def building(name, r, height, facade=None):
    w, d = r[1] - r[0], r[3] - r[2]
    cx, cz = (r[0] + r[1]) / 2, (r[2] + r[3]) / 2
    if facade is None:
        facade = 'Facade' + rng.choice(FACADES)
    facade += window_grid((w + d) / 2, height)
    o = box_object(name, (cx, GROUND + height / 2, cz), (w, height, d), facade)
    roof = {'name': 'Roof', 'position': [0, r1(height - 0.15), 0], 'scale': [r1(w + 0.5), 0.4, r1(d + 0.5)],
            'components': [{'type': 'MeshRenderer', 'material': 'Roof'}]}
    o['children'] = [roof]
    if w > 12 and d > 12 and rng.random() < 0.6:
        hx, hz = r1(w / 2 - 3), r1(d / 2 - 3)
        o['children'].append(model_object('RoofHut', (rng.choice([-hx, hx]), height, rng.choice([-hz, hz])), 'RoofHut',
                                          collider=([0, 1.35, 0], [3.3, 2.7, 3.3])))
    if w > 10 and d > 10 and rng.random() < 0.5:
        o['children'].append(model_object('Vents', (0, height, 0), 'RoofVents'))
    return o


# ---------------------------------------------------------------- streets

def dashes(name, at, along, span, crossings, length, width, material):
    """Dashes down the line `at` along x or z, one every span[2] m from span[0] to span[1], left
    out where a street crosses."""
    out = []
    t, end, step = span
    while t < end:
        if all(abs(t - c) > STREET_WIDTH for c in crossings):
            if along == 'z':
                out.append(slab(name, at - width / 2, at + width / 2, t - length / 2, t + length / 2, Y_MARK, 0.02, material))
            else:
                out.append(slab(name, t - length / 2, t + length / 2, at - width / 2, at + width / 2, Y_MARK, 0.02, material))
        t += step
    return out


def streets():
    out = []
    x0, x1 = LAND_X
    z0, z1 = LAND_Z
    for x in STREETS_X:
        out.append(slab('StreetX%d' % x, x - STREET_WIDTH / 2, x + STREET_WIDTH / 2, z0, z1, Y_STREET_Z, 0.04, 'Asphalt'))
    for z in STREETS_Z:
        out.append(slab('StreetZ%d' % z, x0, x1, z - STREET_WIDTH / 2, z + STREET_WIDTH / 2, Y_STREET_X, 0.04, 'Asphalt'))
    # centre line dashes, left out where streets cross
    marks = []
    crossings_z = STREETS_Z + [HIGHWAY_Z]
    for x in STREETS_X:
        marks += dashes('Dash', x, 'z', (z0 + 5, z1 - 5, 10), crossings_z, 3, 0.24, 'LaneMark')
    for z in STREETS_Z:
        marks += dashes('Dash', z, 'x', (x0 + 5, x1 - 5, 10), STREETS_X, 3, 0.24, 'LaneMark')
    # zebra crossings on the four sides of every crossing
    zebras = []
    for x in STREETS_X:
        for z in crossings_z:
            half = (HIGHWAY_WIDTH if z == HIGHWAY_Z else STREET_WIDTH) / 2
            for side in (-1, 1):
                zc = z + side * (half + 2.5)
                zebras.append(slab('Zebra', x - STREET_WIDTH / 2, x + STREET_WIDTH / 2, zc - 2, zc + 2, Y_CROSSING, 0.02,
                                   'Crosswalk'))
                xc = x + side * (STREET_WIDTH / 2 + 2.5)
                zebra = slab('Zebra', xc - 2, xc + 2, z - half, z + half, Y_CROSSING, 0.02, 'Crosswalk')
                zebra['rotation'] = [0, 90, 0]
                zebra['scale'] = [2 * half, 0.02, 4]
                zebras.append(zebra)
    return ({'name': 'Streets', 'children': out},
            {'name': 'LaneMarks', 'children': marks},
            {'name': 'Crossings', 'children': zebras})


def highway():
    x0, x1 = LAND_X
    h = HIGHWAY_WIDTH / 2
    parts = [slab('Carriageway', x0 - 400, x1 + 400, HIGHWAY_Z - h, HIGHWAY_Z + h, Y_STREET_X + 0.005, 0.04, 'Asphalt')]
    for lane in (-h + 6, 0, h - 6):
        parts += dashes('Lane', HIGHWAY_Z + lane, 'x', (x0 + 4, x1, 9), STREETS_X, 4, 0.2 if lane else 0.35,
                        'LaneMark' if lane else 'Hazard')
    # bridges carry the highway over both harbours, on pillars standing in the water
    for x in list(range(int(x1) + 30, int(x1) + 400, 40)) + list(range(int(x0) - 30, int(x0) - 400, -40)):
        parts.append(box_object('Pillar', (x, GROUND + 4, HIGHWAY_Z), (3, 8, 3), 'Concrete'))
    return {'name': 'Highway', 'children': parts}


# ---------------------------------------------------------------- blocks

def blocks():
    xs = [LAND_X[0]] + STREETS_X + [LAND_X[1]]
    zs = sorted([LAND_Z[0]] + STREETS_Z + [HIGHWAY_Z, LAND_Z[1]])
    cells = []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            def edge(v, lo):
                width = HIGHWAY_WIDTH if v == HIGHWAY_Z else (STREET_WIDTH if v not in (LAND_X + LAND_Z) else 0)
                return v + (1 if lo else -1) * width / 2
            x0, x1 = edge(xs[i], True), edge(xs[i + 1], False)
            z0, z1 = edge(zs[j], True), edge(zs[j + 1], False)
            if x1 - x0 > 4 and z1 - z0 > 4:
                cells.append((x0, x1, z0, z1))
    return cells


def lots(cell):
    """A block's pavement inset by its sidewalk, cut into one to four lots."""
    x0, x1, z0, z1 = cell[0] + SIDEWALK, cell[1] - SIDEWALK, cell[2] + SIDEWALK, cell[3] - SIDEWALK
    xs = [x0, x1] if x1 - x0 < 45 else [x0, (x0 + x1) / 2 - 1.5, (x0 + x1) / 2 + 1.5, x1]
    zs = [z0, z1] if z1 - z0 < 45 else [z0, (z0 + z1) / 2 - 1.5, (z0 + z1) / 2 + 1.5, z1]
    out = []
    for i in range(0, len(xs), 2):
        for j in range(0, len(zs), 2):
            out.append((xs[i], xs[i + 1], zs[j], zs[j + 1]))
    return out


def height_at(x, z):
    """Downtown (around the origin) stands tallest; the edges and the harbours low."""
    d = math.hypot(x * 0.8, z * 0.5)
    tall = max(0.0, 1.0 - d / 260.0)
    return round(8 + rng.random() * 14 + tall * rng.random() * 46)


# ---------------------------------------------------------------- landmarks

def overlap(a, b):
    """Whether two footprints (x0, x1, z0, z1) share ground."""
    return a[0] < b[1] and b[0] < a[1] and a[2] < b[3] and b[2] < a[3]


def landmarks():
    """Hand-placed pieces the levels play at: (object, footprint rects they take from the blocks)."""
    out = []
    # level 7: the burning roof top, whose resident waits on the roof at height 32
    fire = building('BurningHouse', (-86, -67, 127, 145), 32.0, 'FacadeBrick')
    fire['children'] = fire['children'][:1]
    out.append((fire, [(-86, -67, 127, 145)], 32.0))
    # level 12: the bank, a hall with a vault; its door faces the street to the north
    bank = {'name': 'Bank', 'children': []}
    walls = [((108, -212), (152, -210.5)), ((108, -212), (109.5, -176)), ((150.5, -212), (152, -176)),
             ((108, -177.5), (110, -176)), ((122, -177.5), (152, -176))]
    for k, ((ax, az), (bx, bz)) in enumerate(walls):
        bank['children'].append(box_object('Wall%d' % k, ((ax + bx) / 2, GROUND + 7, (az + bz) / 2), (bx - ax, 14, bz - az),
                                           'BankStone'))
    for k, x in enumerate((111, 121)):
        bank['children'].append(box_object('Column%d' % k, (x, GROUND + 7, -174.5), (1.2, 14, 1.2), 'BankStone'))
    bank['children'].append(box_object('Pediment', (115.8, GROUND + 14.5, -175.5), (14, 1, 4), 'BankStone'))
    vault = [((124, -196), (125, -182)), ((137, -196), (138, -182)), ((124, -197), (138, -196)),
             ((124, -182), (127, -181)), ((135, -182), (138, -181))]
    for k, ((ax, az), (bx, bz)) in enumerate(vault):
        bank['children'].append(box_object('Vault%d' % k, ((ax + bx) / 2, GROUND + 2.5, (az + bz) / 2), (bx - ax, 5, bz - az),
                                           'VaultSteel'))
    bank['children'].append(slab('Floor', 109.5, 150.5, -210.5, -177.5, Y_PAVEMENT + 0.01, 0.05, 'Concrete'))
    out.append((bank, [(107, 153, -213, -171)], 0.0))
    # level 11: the signal tower at the end of the race
    out.append((model_object('SignalTower', (214, GROUND, 428), 'SignalTower', collider=([0, 26, 0], [4, 52, 4])),
                [(211, 217, 425, 431)], 52.0))
    # level 8: the petrol station by the pumps that blow up
    station = model_object('PetrolStation', (178, 0, 42), 'PetrolPumpModel')
    station['children'] = [box_object('Island%d' % k, (178 + x, GROUND + 0.85, 42), (0.8, 1.7, 0.6), 'PumpRed', tag='Envirenment')
                           for k, x in enumerate((-1.5, 1.5))]
    out.append((station, [(173, 183, 38, 46)], 5.0))
    return out


# The building nearest a level's place stands for what the level names there.
CIVIC = [('Level1', 'FinalSpot', 'Hospital'), ('Level2', 'FinalSpot', 'Hospital'), ('Level4', 'FinalSpot', 'Hospital'),
         ('Level12', 'FinalSpot', 'Hospital'), ('Level15', 'FinalSpot', 'Hospital'),
         ('Level8', 'StartPoint', 'PoliceStation'), ('Level16', 'PickPoint', 'CityHall')]


def civic_buildings(scene, placed):
    """Hospitals are white with a red cross on the roof, the police station slate with a blue
    lamp, the city hall stone under a dome; each faces the place it serves."""
    where = {}
    for name, pos, o in world_objects(scene['objects']):
        parts = name.split('/')
        if len(parts) == 3 and parts[0] == 'LevelHandler':
            where[(parts[1], parts[2])] = pos
    for level, place, kind in CIVIC:
        pos = where.get((level, place))
        if not pos:
            continue
        obj, centre, height = min(placed, key=lambda b: math.dist(b[1], (pos[0], pos[2])))
        w, _, d = obj['components'][0]['size']
        grid = window_grid((w + d) / 2, height)
        facing = round(math.degrees(math.atan2(pos[0] - centre[0], pos[2] - centre[1])))
        obj['name'] = kind + level[5:]
        obj['children'] = obj['children'][:1]
        if kind == 'Hospital':
            obj['components'][1]['material'] = 'HospitalWall' + grid
            obj['children'].append(model_object('Sign', (0, height + 3, 0), 'HospitalSign', yaw=facing))
        elif kind == 'PoliceStation':
            obj['components'][1]['material'] = 'FacadeSlate' + grid
            obj['children'].append(box_object('Lamp', (0, height + 0.6, 0), (3, 1.2, 1.2), 'SirenBlue', collider=False))
        else:
            obj['components'][1]['material'] = 'BankStone'
            obj['children'].append(model_object('Dome', (0, height, 0), 'CityHallDome',
                                                collider=([0, 2.5, 0], [7, 5, 7])))


# ---------------------------------------------------------------- the harbours

def harbours(zones, segments):
    out = []
    x0, x1 = LAND_X
    out.append(slab('WaterEast', x1, x1 + 500, LAND_Z[0] - 300, LAND_Z[1] + 300, Y_WATER, 0.02, 'Water'))
    out.append(slab('WaterWest', x0 - 500, x0, LAND_Z[0] - 300, LAND_Z[1] + 300, Y_WATER, 0.02, 'Water'))
    out.append(slab('WaterSouth', x0, x1, LAND_Z[0] - 300, LAND_Z[0], Y_WATER, 0.02, 'Water'))
    out.append(slab('WaterNorth', x0, x1, LAND_Z[1], LAND_Z[1] + 300, Y_WATER, 0.02, 'Water'))
    for name, x in (('QuayEast', x1 - 1.5), ('QuayWest', x0 + 1.5)):
        out.append(slab(name, x - 1.5, x + 1.5, LAND_Z[0], LAND_Z[1], Y_PAVEMENT + 0.02, 0.1, 'Concrete'))
    docks = []
    for k, (x, z, length, side) in enumerate([(x1, -100, 40, 1), (x1, -20, 36, 1), (x1, 60, 40, 1), (x1, 220, 36, 1),
                                              (x0, 30, 40, -1), (x0, 100, 40, -1), (x0, -60, 36, -1)]):
        far = x + side * length
        docks.append(slab('Pier%d' % k, min(x, far), max(x, far), z - 5, z + 5, Y_PAVEMENT + 0.03, 0.1, 'DockPlanks'))
        for b in range(4):
            bx = x + side * (6 + b * (length - 8) / 3)
            docks.append(model_object('Bollard', (bx, GROUND, z + 4.4), 'Bollard', collider=([0, 0.4, 0], [0.5, 0.8, 0.5])))
    ships = [('Freighter', (x1 + 30, GROUND, -140), 0), ('Tanker', (x1 + 30, GROUND, 20), 180),
             ('Coaster', (x0 - 30, GROUND, 65), 0)]
    for name, pos, yaw in ships:
        docks.append(model_object(name, pos, 'ShipModel', yaw=yaw, collider=([0, 2, 0], [14, 6, 58])))
    # cranes and containers on the east quay, where the levels leave room
    for k, z in enumerate((-60, 20, 100, 200)):
        crane = model_object('Crane%d' % k, (x1 - 8, GROUND, z), 'DockCrane', yaw=90)
        crane['children'] = [box_object('Leg%d' % n, (lx, 15, lz), (1, 30, 1), 'CraneYellow', tag='Envirenment')
                             for n, (lx, lz) in enumerate(((-5, -4), (5, -4), (-5, 4), (5, 4)))]
        for leg in crane['children']:
            leg['components'][1]['enabled'] = False  # the model draws the legs; these only stop bodies
        r = (x1 - 14, x1 - 2, z - 6, z + 6)
        if not blocked(r, 31, zones, segments):
            docks.append(crane)
    colours = ['ContainerOrange', 'ContainerBlue', 'CarPaintGreen', 'CarPaintSilver']
    for k in range(14):
        z = -380 + k * 55
        r = (x1 - 24, x1 - 12, z - 7, z + 7)
        if blocked(r, 6, zones, segments):
            continue
        for layer in range(rng.randint(1, 3)):
            docks.append(model_object('Container', (x1 - 18 + layer * 0.2, GROUND + layer * 2.6, z), 'Container',
                                      rng.choice(colours), collider=([0, 1.3, 0], [2.6, 2.6, 12])))
    out.append({'name': 'Docks', 'children': docks})
    return out


# ---------------------------------------------------------------- the whole city

def city(scene):
    zones, segments = clear_zones(scene)
    marks = landmarks()
    taken = [r for _, rects, _ in marks for r in rects]
    pavements, buildings, parks, placed = [], [], [], []
    n = 0
    for cell in blocks():
        pavements.append(slab('Block', cell[0], cell[1], cell[2], cell[3], Y_PAVEMENT, 0.06, 'Pavement'))
        for lot in lots(cell):
            inset = (lot[0] + 1, lot[1] - 1, lot[2] + 1, lot[3] - 1)
            top = height_at((inset[0] + inset[1]) / 2, (inset[2] + inset[3]) / 2)
            r = fit(inset, GROUND + top, zones, segments)
            if r and any(overlap(r, t) for t in taken):
                r = None
            if r is None:
                # an empty lot is a little park if it is big enough and nothing stands there
                if area(inset) > 300 and not any(overlap(inset, t) for t in taken):
                    parks.append(slab('Park', inset[0], inset[1], inset[2], inset[3], Y_PAVEMENT + 0.01, 0.04, 'Grass'))
                    for tx in (inset[0] + 4, inset[1] - 4):
                        for tz in (inset[2] + 4, inset[3] - 4):
                            if not blocked((tx - 2, tx + 2, tz - 2, tz + 2), GROUND + 7, zones, segments):
                                parks.append(model_object('Tree', (tx, GROUND, tz), 'Tree',
                                                          collider=([0, 1.5, 0], [0.5, 3, 0.5])))
                continue
            n += 1
            b = building('Building%d' % n, r, float(top))
            buildings.append(b)
            placed.append((b, ((r[0] + r[1]) / 2, (r[2] + r[3]) / 2), float(top)))
    civic_buildings(scene, placed)
    problems = []
    for obj, rects, top in marks:
        for r in rects:
            if top and blocked(r, GROUND + top, zones, segments):
                problems.append(obj['name'])
    lamps = []
    for x in STREETS_X:
        for z in range(int(LAND_Z[0]) + 20, int(LAND_Z[1]), 40):
            lx = x + STREET_WIDTH / 2 + 1
            if not blocked((lx - 0.3, lx + 0.3, z - 0.3, z + 0.3), 7, zones, segments) and \
               all(abs(z - c) > 10 for c in STREETS_Z + [HIGHWAY_Z]):
                lamps.append(model_object('Lamp', (lx, GROUND, z), 'StreetLamp', yaw=180,
                                          collider=([0, 3.5, 0], [0.3, 7, 0.3])))
    root = {'name': 'City', 'children': list(streets()) + [highway()] +
            [{'name': 'Blocks', 'children': pavements}, {'name': 'Parks', 'children': parks},
             {'name': 'Buildings', 'children': buildings},
             {'name': 'Landmarks', 'children': [m[0] for m in marks]},
             {'name': 'StreetLamps', 'children': lamps}] + harbours(zones, segments)}
    return root, problems


# ---------------------------------------------------------------- what is only drawn

def only_drawn(o):
    """Whether an object and everything under it only draws: one enabled MeshRenderer at most,
    no tag, no collider."""
    comps = o.get('components', [])
    if o.get('tag') or o.get('active') is False or len(comps) > 1:
        return False
    if comps and (comps[0]['type'] != 'MeshRenderer' or comps[0].get('enabled') is False or
                  set(comps[0]) - {'type', 'mesh', 'material'}):
        return False
    return all(only_drawn(c) for c in o.get('children', []))


def place_in(parent, o):
    """An object's world placement (position, yaw, scale) under a parent's, turned by yaw only."""
    pos, yaw, scale = parent
    rot = o.get('rotation', [0, 0, 0])
    assert rot[0] == 0 and rot[2] == 0, o['name']
    local = [pos_i * s_i for pos_i, s_i in zip(o.get('position', [0, 0, 0]), scale)]
    turned = yaw_rotate(local, yaw)
    own = o.get('scale', [1, 1, 1])
    assert yaw == 0 or own == [1, 1, 1] or scale == [1, 1, 1], o['name']
    return [r1(pos[i] + turned[i]) for i in range(3)], yaw + rot[1], [r1(scale[i] * own[i]) for i in range(3)]


def gather_scenery(root):
    """Takes every object that only draws out of the tree under `root` and returns its pieces,
    grouped by (mesh, material) in the order they first come."""
    groups = {}

    def add(o, placement):
        for comp in o.get('components', []):
            key = (comp.get('mesh'), comp.get('material'))
            pos, yaw, scale = placement
            piece = pos + ([0, yaw % 360, 0] if yaw % 360 or scale != [1, 1, 1] else []) + \
                (scale if scale != [1, 1, 1] else [])
            groups.setdefault(key, []).append(piece)
        for c in o.get('children', []):
            add(c, place_in(placement, c))

    def walk(o, placement):
        kept = []
        for c in o.get('children', []):
            at = place_in(placement, c)
            if only_drawn(c):
                add(c, at)
            else:
                walk(c, at)
                kept.append(c)
        if 'children' in o:
            o['children'] = kept
            if not kept:
                del o['children']

    walk(root, ([0, 0, 0], 0, [1, 1, 1]))
    out = []
    for (mesh, material), placements in groups.items():
        group = {}
        if mesh:
            group['mesh'] = mesh
        if material:
            group['material'] = material
        group['placements'] = placements
        out.append(group)
    return out


def main():
    scene = json.load(open(SCENE))
    scene['objects'] = [o for o in scene['objects'] if o['name'] != 'City']
    root, problems = city(scene)
    drawn_objects = sum(1 for _ in world_objects([root]))
    groups = gather_scenery(root)
    root['children'] = [c for c in root['children'] if c.get('children') or c.get('components')]
    root['children'].insert(0, {'name': 'Scenery', 'components': [{'type': 'StaticScenery', 'groups': groups}]})
    scene['objects'].append(root)
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    count = sum(1 for _ in world_objects([root]))
    pieces = sum(len(g['placements']) for g in groups)
    print('%s: City with %d objects (%d before its %d drawn-only pieces went into City/Scenery)' %
          (SCENE, count, drawn_objects, pieces))
    for p in problems:
        print('%s: landmark %s stands where a level needs room' % (SCENE, p))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
