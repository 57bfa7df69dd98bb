#!/usr/bin/env python3
# Puts the looks in motion in the scene "GamePlay": the robot's split body and its clips (idle,
# walk, run, fly, land, pick-up), the form change rigs and their folding clips, enemies that fall
# when they die, the vault door, and the particle effects (muzzle flashes, explosions, jet flames,
# landing dust, the meteors' trails), and the flying bike's camera following it. It touches only those objects' renderers, clip players,
# particle systems and look components, and the clips' curves; the game's fields stay as they are.
# Running it again changes nothing; run it again after a merge or after objects are added:
#   scripts/animate_gameplay.py [scene file]        (default scenes/gameplay.scene.json)
import json, os, subprocess, sys

import scene_edit
from scene_edit import component

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes', 'gameplay.scene.json')

# The robot's joints under its body (the same as PIVOTS in make_models.py).
PIVOTS = {'Head': [0, 0.7, 0], 'ArmL': [-0.6, 0.62, 0], 'ArmR': [0.6, 0.62, 0], 'LegL': [-0.24, -0.1, 0],
          'LegR': [0.24, -0.1, 0]}
UPPER = ('Head', 'ArmL', 'ArmR')  # ride on the torso, so a lean carries them

# --- particle looks ---------------------------------------------------------------------------
def look(**fields):
    return dict({'type': 'ParticleSystem'}, **fields)

MUZZLE = dict(rate=30, lifetime=0.08, speed=22, direction=[0, 0, 1], spread=0.06, startSize=0.7, endSize=0.25,
              startColor=[1, 0.92, 0.55, 1], endColor=[1, 0.5, 0.1, 0], additive=True, maxParticles=8)
SPARK = dict(burst=10, rate=0, lifetime=0.3, speed=5, spread=1, gravity=6, startSize=0.18, endSize=0.05,
             startColor=[1, 0.95, 0.6, 1], endColor=[1, 0.5, 0.1, 0], additive=True, maxParticles=10)
EXPLOSION = dict(burst=40, rate=0, lifetime=0.9, speed=6, spread=1, gravity=-1.5, startSize=1.0, endSize=3.2,
                 startColor=[1, 0.9, 0.5, 1], endColor=[0.55, 0.15, 0.05, 0], additive=True, maxParticles=40)
SMALL_BLAST = dict(EXPLOSION, burst=20, speed=3, startSize=0.5, endSize=1.6, maxParticles=20)
BIG_BLAST = dict(burst=60, rate=20, duration=2.0, lifetime=1.5, speed=9, spread=1, gravity=-2, startSize=2,
                 endSize=6, startColor=[1, 0.85, 0.45, 1], endColor=[0.4, 0.12, 0.05, 0], additive=True,
                 maxParticles=96)
DUST = dict(burst=24, rate=0, lifetime=1.2, speed=2.5, direction=[0, 0.25, 0], spread=0.85, gravity=-0.4,
            startSize=0.4, endSize=1.8, startColor=[0.62, 0.57, 0.48, 0.7], endColor=[0.55, 0.52, 0.46, 0],
            maxParticles=24)
FALL_DUST = dict(DUST, burst=12, maxParticles=12)
ROBOT_JET = dict(rate=50, lifetime=0.3, speed=8, direction=[0, -1, 0], spread=0.1, startSize=0.55, endSize=0.15,
                 startColor=[1, 0.85, 0.45, 0.95], endColor=[1, 0.25, 0.05, 0], additive=True, maxParticles=16)
BIKE_JET = dict(ROBOT_JET, direction=[0, 0, -1], speed=9, startSize=0.45)
METEOR_TRAIL = dict(rate=30, lifetime=0.8, speed=1.5, direction=[0, 1, 0], spread=0.5, startSize=1.4, endSize=3,
                    startColor=[1, 0.6, 0.2, 0.9], endColor=[0.35, 0.3, 0.3, 0], additive=True, maxParticles=24)
FLARES = dict(rate=24, lifetime=0.7, speed=4, direction=[0, 1, 0], spread=0.7, gravity=5, startSize=0.25,
              endSize=0.08, startColor=[1, 0.9, 0.5, 1], endColor=[1, 0.4, 0.1, 0], additive=True,
              maxParticles=20)

# --- clips ------------------------------------------------------------------------------------
def curve(path, prop, keys):
    return {'path': path, 'property': prop, 'keys': [{'time': round(t, 4), 'value': v} for t, v in keys]}

def swing(path, rest, keys):
    """A rotation curve of pitch angles (degrees) about x."""
    return curve(path, 'rotation', [(t, [a, rest[1], rest[2]]) for t, a in keys])

def limb(name):
    return ('Torso/' + name) if name in UPPER else name

def gait(length, leg, arm, bob, lean):
    """A walk or run cycle: legs and arms swing in opposition, the torso dips twice a step."""
    h, q = length / 2, length / 4
    return [
        swing(limb('LegL'), [0, 0, 0], [(0, leg), (h, -leg), (length, leg)]),
        swing(limb('LegR'), [0, 0, 0], [(0, -leg), (h, leg), (length, -leg)]),
        swing(limb('ArmL'), [0, 0, 0], [(0, -arm), (h, arm), (length, -arm)]),
        swing(limb('ArmR'), [0, 0, 0], [(0, arm), (h, -arm), (length, arm)]),
        curve('Torso', 'position', [(0, [0, 0, 0]), (q, [0, -bob, 0]), (h, [0, 0, 0]), (h + q, [0, -bob, 0]),
                                    (length, [0, 0, 0])]),
        swing('Torso', [0, 0, 0], [(0, lean), (length, lean)]),
    ]

def rest_pose(t):
    """Every part of the robot rig at rest at time t (a clip's first or last key)."""
    keys = [curve('Torso', 'position', [(t, [0, 0, 0])]), swing('Torso', [0, 0, 0], [(t, 0)])]
    return keys + [swing(limb(n), [0, 0, 0], [(t, 0)]) for n in PIVOTS]

ROBOT_CLIPS = [
    {'name': 'RobotIdle', 'length': 2.0, 'loop': True, 'curves': [
        curve('Torso', 'position', [(0, [0, 0, 0]), (1, [0, 0.025, 0]), (2, [0, 0, 0])]),
        swing('Torso', [0, 0, 0], [(0, 0), (2, 0)]),
        curve('Torso/Head', 'rotation', [(0, [0, 0, 0]), (0.5, [0, 10, 0]), (1.5, [0, -10, 0]), (2, [0, 0, 0])]),
        curve('Torso/ArmL', 'rotation', [(0, [0, 0, 3]), (1, [0, 0, -2]), (2, [0, 0, 3])]),
        curve('Torso/ArmR', 'rotation', [(0, [0, 0, -3]), (1, [0, 0, 2]), (2, [0, 0, -3])]),
        swing('LegL', [0, 0, 0], [(0, 0), (2, 0)]), swing('LegR', [0, 0, 0], [(0, 0), (2, 0)])]},
    {'name': 'RobotWalk', 'length': 1.0, 'loop': True, 'curves': gait(1.0, 25, 20, 0.04, 4)},
    {'name': 'RobotRun', 'length': 0.6, 'loop': True, 'curves': gait(0.6, 45, 40, 0.08, 14)},
    {'name': 'RobotFly', 'length': 1.2, 'loop': True, 'curves': [
        swing('Torso', [0, 0, 0], [(0, 22), (0.6, 26), (1.2, 22)]),
        curve('Torso', 'position', [(0, [0, 0, 0]), (0.6, [0, 0.06, 0]), (1.2, [0, 0, 0])]),
        curve('LegL', 'rotation', [(0, [35, 0, -6]), (0.6, [42, 0, -6]), (1.2, [35, 0, -6])]),
        curve('LegR', 'rotation', [(0, [42, 0, 6]), (0.6, [35, 0, 6]), (1.2, [42, 0, 6])]),
        curve('Torso/ArmL', 'rotation', [(0, [15, 0, -18]), (1.2, [15, 0, -18])]),
        curve('Torso/ArmR', 'rotation', [(0, [15, 0, 18]), (1.2, [15, 0, 18])]),
        swing('Torso/Head', [0, 0, 0], [(0, -15), (1.2, -15)])]},
    {'name': 'RobotLand', 'length': 0.5, 'curves': [
        curve('.', 'position', [(0, [0, 0, 0]), (0.12, [0, -0.28, 0]), (0.5, [0, 0, 0])]),
        swing('Torso', [0, 0, 0], [(0, 10), (0.12, 18), (0.5, 0)]),
        swing('LegL', [0, 0, 0], [(0, 20), (0.12, -25), (0.5, 0)]),
        swing('LegR', [0, 0, 0], [(0, 20), (0.12, -25), (0.5, 0)]),
        curve('Torso/ArmL', 'rotation', [(0, [0, 0, -25]), (0.12, [-20, 0, -30]), (0.5, [0, 0, 0])]),
        curve('Torso/ArmR', 'rotation', [(0, [0, 0, 25]), (0.12, [-20, 0, 30]), (0.5, [0, 0, 0])])]},
    {'name': 'RobotPickUp', 'length': 1.2, 'curves': [
        swing('Torso', [0, 0, 0], [(0, 0), (0.4, 35), (1.0, 5), (1.2, 0)]),
        curve('.', 'position', [(0, [0, 0, 0]), (0.4, [0, -0.3, 0]), (1.0, [0, 0, 0])]),
        swing('Torso/ArmL', [0, 0, 0], [(0, 0), (0.4, -80), (1.0, -75), (1.2, -70)]),
        swing('Torso/ArmR', [0, 0, 0], [(0, 0), (0.4, -80), (1.0, -75), (1.2, -70)]),
        swing('LegL', [0, 0, 0], [(0, 0), (0.4, -30), (1.0, 0)]),
        swing('LegR', [0, 0, 0], [(0, 0), (0.4, -30), (1.0, 0)])]},
]

# The form change rigs, posed from the game's timings: the robot folds into the bike within the
# clip (1.5 s, played at 1.2 times, so it is a bike by 1.25 s of the 1.5 s the rig shows), and the
# bike into the flying bike in its 1.5 s.
SMALL = [0.02, 0.02, 0.02]
ONE = [1, 1, 1]

def robot_to_bike():
    c = []
    c.append(curve('Torso', 'position', [(0, [0, 0, 0]), (0.4, [0, -0.2, 0.05]), (0.9, [0, -0.15, 0.1]),
                                         (1.5, [0, 0, 0])]))
    c.append(swing('Torso', [0, 0, 0], [(0, 0), (0.4, 30), (0.9, 85), (1.5, 90)]))
    c.append(curve('Torso', 'scale', [(0, ONE), (0.9, [0.8, 0.8, 0.8]), (1.5, SMALL)]))
    for n in ('ArmL', 'ArmR'):
        c.append(swing('Torso/' + n, [0, 0, 0], [(0, 0), (0.4, -40), (0.9, -90), (1.5, -90)]))
    c.append(curve('Torso/Head', 'scale', [(0, ONE), (0.9, [0.5, 0.5, 0.5]), (1.5, SMALL)]))
    for n in ('LegL', 'LegR'):
        c.append(swing(n, [0, 0, 0], [(0, 0), (0.4, -30), (0.9, 90), (1.5, 90)]))
        c.append(curve(n, 'scale', [(0, ONE), (0.9, [0.7, 0.7, 0.7]), (1.5, SMALL)]))
    c.append(curve('Frame', 'scale', [(0, SMALL), (0.5, SMALL), (1.25, ONE), (1.5, ONE)]))
    for n in ('FrontWheel', 'RearWheel'):
        c.append(curve(n, 'scale', [(0, SMALL), (0.6, SMALL), (1.1, ONE), (1.5, ONE)]))
        c.append(curve(n, 'rotation', [(0, [0, 0, 0]), (1.25, [720, 0, 0]), (1.5, [720, 0, 0])]))
    return c

def bike_to_flying():
    # The game shows the rig 3 m over the bike (GamePlayManager::flyingBikeLift): it rises there
    # from the road as it folds.
    c = [curve('.', 'position', [(0, [0, -3, 0]), (0.3, [0, -3, 0]), (1.5, [0, 0, 0])])]
    c.append(curve('Frame', 'scale', [(0, ONE), (0.5, ONE), (1.0, SMALL), (1.5, SMALL)]))
    wheels = {'FrontWheel': ([0, -0.35, 0.7], [-0.8, -0.1, -0.5]), 'RearWheel': ([0, -0.35, -0.7], [0.8, -0.1, -0.5])}
    for n, (down, jet) in wheels.items():
        c.append(curve(n, 'position', [(0, down), (0.3, down), (0.9, jet), (1.5, jet)]))
        c.append(curve(n, 'rotation', [(0, [0, 0, 0]), (0.3, [0, 0, 0]), (0.9, [90, 0, 0]), (1.5, [90, 0, 0])]))
        c.append(curve(n, 'scale', [(0, ONE), (0.9, [0.7, 0.7, 0.7]), (1.3, SMALL), (1.5, SMALL)]))
    c.append(curve('Hull', 'scale', [(0, SMALL), (0.4, SMALL), (1.0, ONE), (1.5, ONE)]))
    c.append(curve('Wings', 'scale', [(0, [0.02, 1, 0.02]), (0.9, [0.02, 1, 1]), (1.5, ONE)]))
    return c

def stretched(curves, factor):
    """The same fold over a longer clip."""
    return [dict(c, keys=[dict(k, time=round(k['time'] * factor, 4)) for k in c['keys']]) for c in curves]


def reverse(curves, length):
    """The same fold played backwards (the way back)."""
    out = []
    for c in curves:
        keys = sorted(({'time': round(length - k['time'], 4), 'value': k['value']} for k in c['keys']),
                      key=lambda k: k['time'])
        out.append(dict(c, keys=keys))
    return out

ENEMY_CLIPS = [
    # A thug (2 m tall) tips back onto the ground and sinks out of sight before it is removed at 1 s.
    {'name': 'EnemyFall', 'length': 1.0, 'curves': [
        curve('.', 'rotation', [(0, [0, 0, 0]), (0.5, [-90, 0, 0]), (1.0, [-90, 0, 0])]),
        curve('.', 'position', [(0, [0, 0, 0]), (0.5, [0, -0.8, -0.9]), (0.7, [0, -0.8, -0.9]),
                                (1.0, [0, -1.4, -0.9])])]},
    # An enemy robot (4 m) topples forward with a lurch and sinks before it goes at 3 s.
    {'name': 'EnemyRobotFall', 'length': 3.0, 'curves': [
        curve('.', 'rotation', [(0, [0, 0, 0]), (0.3, [-8, 0, 4]), (1.0, [85, 0, 8]), (3.0, [85, 0, 8])]),
        curve('.', 'position', [(0, [0, 0, 0]), (1.0, [0, -0.6, 1.5]), (1.8, [0, -0.6, 1.5]),
                                (3.0, [0, -2.4, 1.5])])]},
    # An aircraft rolls over and over, nose down, while it falls.
    {'name': 'AircraftSpinDown', 'length': 3.0, 'curves': [
        curve('.', 'rotation', [(0, [0, 0, 0]), (1.5, [25, 0, 540]), (3.0, [45, 0, 1080])])]},
    # The bank's vault door swings open on its hinge.
    {'name': 'VaultOpen', 'length': 2.5, 'curves': [
        curve('Hinge', 'rotation', [(0, [0, 0, 0]), (0.4, [0, 0, 0]), (2.5, [0, -110, 0])])]},
]

# How a person is lifted: the carried person rises from the ground to the robot's arms while the
# pick-up plays (it shows at 0.4 s), and rests where the robot carries it from 1 s on.
CARRY_LIFT = [curve('Carry', 'position', [(0, [0, -0.6, 1.1]), (0.4, [0, -0.6, 1.1]), (1.0, [0, 1.2, 0.7]),
                                           (1.2, [0, 1.2, 0.7])])]


def set_clips(assets):
    anims = assets.setdefault('animations', [])
    by_name = {a['name'] if isinstance(a, dict) else a: i for i, a in enumerate(anims)}

    def put(clip):
        if clip['name'] in by_name:
            old = anims[by_name[clip['name']]]
            merged = dict(old) if isinstance(old, dict) else {'name': old}
            merged.update(clip)
            anims[by_name[clip['name']]] = merged
        else:
            by_name[clip['name']] = len(anims)
            anims.append(clip)

    def add_curves(name, curves):
        i = by_name[name]
        old = anims[i] if isinstance(anims[i], dict) else {'name': anims[i], 'length': 1.0}
        anims[i] = dict(old, curves=curves)

    for c in ROBOT_CLIPS + ENEMY_CLIPS:
        put(c)
    fold = robot_to_bike()
    add_curves('converttobike', fold)
    add_curves('converttorobot', reverse(fold, 1.5))
    fly = bike_to_flying()
    add_curves('StartFly', fly)
    add_curves('CloseFly', reverse(fly, 1.5))
    add_curves('PickUp', CARRY_LIFT)
    # The free battles' own bike switch: the robot folds over its 2 s, and back in 1.5 s.
    add_curves('RobotToBike', stretched(fold, 2.0 / 1.5))
    add_curves('BikeToRobot', reverse(fold, 1.5))


# --- objects ----------------------------------------------------------------------------------
def find(objects, path):
    return scene_edit.find(objects, path, SCENE)


def put_into(items, item, key):
    """Adds the item to the list, or replaces the one with the same key."""
    for i, old in enumerate(items):
        if old[key] == item[key]:
            items[i] = item
            return
    items.append(item)


def put_component(o, comp):
    """Adds the component, or replaces the one of its type."""
    put_into(o.setdefault('components', []), comp, 'type')


def put_child(o, child):
    """Adds the child, or replaces the one of its name."""
    put_into(o.setdefault('children', []), child, 'name')


def renderer(mesh, material=None):
    r = {'type': 'MeshRenderer', 'mesh': mesh}
    if material:
        r['material'] = material
    return r


def robot_rig(base, torso_mesh_prefix, material):
    """The split robot: a torso carrying head and arms, and two legs, each drawing its limb model."""
    upper = [{'name': n, 'position': PIVOTS[n], 'components': [renderer(torso_mesh_prefix + n, material)]}
             for n in UPPER]
    torso = {'name': 'Torso', 'components': [renderer(torso_mesh_prefix + 'Torso', material)], 'children': upper}
    legs = [{'name': n, 'position': PIVOTS[n], 'components': [renderer(torso_mesh_prefix + n, material)]}
            for n in ('LegL', 'LegR')]
    parts = [base + '/Torso'] + [base + '/Torso/' + n for n in UPPER] + [base + '/' + n for n in ('LegL', 'LegR')]
    return [torso] + legs, parts


def dress_robot(objects):
    robot = find(objects, 'Robot')
    body = find(objects, 'Robot/Body')
    drawn = component(body, 'SkinnedMeshRenderer')
    # The body's renderer stays the selection's choice of model; its parts draw it.
    drawn['enabled'] = False
    children, parts = robot_rig('Robot/Body', 'RobotModel', 'RobotPaint')
    for c in children:
        put_child(body, c)
    put_component(body, {'type': 'Animation', 'clips': [c['name'] for c in ROBOT_CLIPS], 'playAutomatically': False})
    put_component(body, {'type': 'ModelParts', 'source': 'Robot/Body', 'parts': parts})
    put_component(body, {'type': 'RobotPose', 'animator': 'Robot', 'animation': 'Robot/Body'})
    for gun in ('MiniGun', 'MiniGun2'):
        tracer = find(objects, 'Robot/%s/Tracer' % gun)
        tracer['position'] = [0, 0, 0.7]
        put_component(tracer, look(emissionEnabled=False, **MUZZLE))
    jet = find(objects, 'Robot/JetFlame')
    put_child(jet, {'name': 'Exhaust', 'position': [0, -0.9, -0.25], 'components': [look(**ROBOT_JET)]})
    dust = find(objects, 'Robot/Dust')
    dust['position'] = [0, -0.9, 0]
    put_component(dust, look(**DUST))
    assert robot['name'] == 'Robot'


def folding_robot(objects, path):
    """The robot-to-bike rig under `path`: the robot's parts in its paint and the bike's."""
    rig = find(objects, path)
    children, parts = robot_rig(path, 'RobotModel', 'RobotPaint')
    bike = [{'name': 'Frame', 'components': [renderer('BikeFrameModel', 'BikePaint')]},
            {'name': 'FrontWheel', 'position': [0, -0.35, 0.7], 'components': [renderer('BikeWheel')]},
            {'name': 'RearWheel', 'position': [0, -0.35, -0.7], 'components': [renderer('BikeWheel')]}]
    for c in children + bike:
        put_child(rig, c)
    put_component(rig, {'type': 'ModelParts', 'source': 'Robot/Body', 'parts': parts})


def dress_battle_switches(objects):
    for level in find(objects, 'LevelHandler').get('children', []):
        switch = next((c for c in level.get('children', []) if c['name'] == 'BikeSwitch'), None)
        if switch is None:
            continue
        base = 'LevelHandler/%s/BikeSwitch' % level['name']
        folding_robot(objects, base + '/Transformer')
        bike = component(find(objects, base + '/BattleBike'), 'MeshRenderer')
        if bike is not None:
            bike['mesh'] = 'BikeModel'


def dress_form_change(objects):
    folding_robot(objects, 'FormChange/TransferRobo/Model')
    flyer = find(objects, 'FormChange/ConvertedBike/Model')
    for c in [{'name': 'Frame', 'components': [renderer('BikeFrameModel', 'BikePaint')]},
              {'name': 'FrontWheel', 'position': [0, -0.35, 0.7], 'components': [renderer('BikeWheel')]},
              {'name': 'RearWheel', 'position': [0, -0.35, -0.7], 'components': [renderer('BikeWheel')]},
              {'name': 'Hull', 'components': [renderer('FlyingBikeHull', 'BikePaint')]},
              {'name': 'Wings', 'components': [renderer('FlyingBikeWings', 'BikePaint')]}]:
        put_child(flyer, c)
    flying = find(objects, 'FlyingBikeRig/FlyingBike')
    for side, x in (('LeftJet', -0.8), ('RightJet', 0.8)):
        jet = find(objects, 'FlyingBikeRig/FlyingBike/' + side)
        jet['position'] = [x, -0.1, -1.0]
        put_component(jet, look(**BIKE_JET))
    put_child(flying, {'name': 'Blast', 'active': False, 'components': [look(**EXPLOSION)]})
    put_component(flying, {'type': 'DeathFall', 'clip': '', 'effect': 'FlyingBikeRig/FlyingBike/Blast'})


def dress_enemy(o, path, counts):
    """Moves an enemy's drawing onto its child "Body", which its fall clip tips over."""
    comps = o.get('components', [])
    own = next((c for c in comps if c['type'] == 'MeshRenderer'), None)
    body = next((c for c in o.get('children', []) if c['name'] == 'Body'), None)
    if body is None:
        body = {'name': 'Body'}
        o.setdefault('children', []).insert(0, body)
    if own is not None:
        comps.remove(own)
        body.setdefault('components', []).insert(0, own)
    drawn = component(body, 'MeshRenderer') or {}
    robot = drawn.get('mesh') == 'EnemyRobotModel'
    aircraft = component(o, 'AircraftDamage') is not None
    clip = 'AircraftSpinDown' if aircraft else 'EnemyRobotFall' if robot else 'EnemyFall'
    put_component(body, {'type': 'Animation', 'clips': [clip], 'playAutomatically': False})
    blast = EXPLOSION if (robot or aircraft) else FALL_DUST
    put_child(o, {'name': 'Blast', 'active': False, 'position': [0, -0.8 if blast is FALL_DUST else 0.5, 0],
                  'components': [look(**blast)]})
    put_component(o, {'type': 'DeathFall', 'animation': path + '/Body', 'clip': clip, 'effect': path + '/Blast'})
    counts[clip] = counts.get(clip, 0) + 1


def walk_enemies(o, path, counts):
    path = path + '/' + o['name'] if path else o['name']
    kinds = {c['type'] for c in o.get('components', [])}
    if o.get('tag') == 'Enemy' and ({'EnemyDamage', 'AircraftDamage'} & kinds):
        dress_enemy(o, path, counts)
    for child in o.get('children', []):
        walk_enemies(child, path, counts)


def dress_effects(objects):
    put_component(find(objects, 'WeaponPrefabs/Spark'), look(**SPARK))
    put_component(find(objects, 'WeaponPrefabs/Explosion'), look(**EXPLOSION))
    missile = find(objects, 'WeaponPrefabs/Missile/Flame')
    missile['position'] = [0, 0, -0.9]
    put_component(missile, look(**dict(BIKE_JET, startSize=0.3, endSize=0.6, lifetime=0.45, speed=3,
                                       endColor=[0.6, 0.6, 0.6, 0], maxParticles=16)))
    put_component(find(objects, 'RobotDeathScene/Flares'), look(**FLARES))
    pump = find(objects, 'LevelHandler/Level7/PetrolPump/Explosion')
    put_component(pump, look(**BIG_BLAST))
    put_component(find(objects, 'LevelHandler/Level18/MeteorShower/Prefabs/MeteorSwarm'), look(**METEOR_TRAIL))


def dress_vault(objects):
    """The vault's round door, swung open as the robot reaches the bank's door."""
    vault = find(objects, 'LevelHandler/Level11/VaultDoor')
    # The vault's mouth (make_city.py) is 8 m wide at x 127..135 on its north wall, z -181.5.
    door = {'name': 'Door', 'position': [16, 1.4, -9.5], 'components': [
        {'type': 'Animation', 'clips': ['VaultOpen'], 'playAutomatically': False}],
        'children': [{'name': 'Hinge', 'position': [-2.4, 0, 0], 'children': [
            {'name': 'Panel', 'position': [2.4, 0, 0], 'scale': [1.3, 1.3, 1],
             'components': [renderer('VaultDoorModel')]}]}]}
    put_child(vault, door)
    binding = component(vault, 'TriggerBinding')
    calls = binding.setdefault('onEnter', [])
    opening = {'target': 'LevelHandler/Level11/VaultDoor/Door', 'component': 'Animation', 'op': 'playClip',
               'arg': 'VaultOpen'}
    if opening not in calls:
        calls.append(opening)


def follow_flying_bike(objects):
    """The flying bike's camera follows it: 9 m behind, a third of that up, easing in. The free
    battle's jet camera follows its jet rigidly (it comes on far from where it stands) and is the
    picture's camera while it is on."""
    camera = find(objects, 'FlyingBikeRig/FlyingBikeCamera')
    put_component(camera, {'type': 'FlightCamera', 'target': 'FlyingBikeRig/FlyingBike', 'offset': [9, 0.3, 5]})
    put_component(find(objects, 'LevelHandler/Level18/JetSwitch/Jet'), renderer('FlyingBikeModel', 'BikePaint'))
    jet_camera = find(objects, 'LevelHandler/Level18/JetSwitch/JetCamera')
    jet_camera['tag'] = 'MainCamera'
    put_component(jet_camera, {'type': 'FlightCamera', 'target': 'LevelHandler/Level18/JetSwitch/Jet',
                               'offset': [10, 0.3, 0]})


def main():
    scene = json.load(open(SCENE))
    objects = scene['objects']
    set_clips(scene.setdefault('assets', {}))
    dress_robot(objects)
    dress_form_change(objects)
    dress_effects(objects)
    dress_vault(objects)
    dress_battle_switches(objects)
    follow_flying_bike(objects)
    counts = {}
    walk_enemies(find(objects, 'LevelHandler'), '', counts)
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    print('%s: enemies that fall: %s' % (SCENE, ', '.join('%s %d' % kv for kv in sorted(counts.items()))))
    return 0


if __name__ == '__main__':
    sys.exit(main())
