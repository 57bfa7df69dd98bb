#!/usr/bin/env python3
# Dresses the scene "GamePlay" in the shared models of scenes/models.json: every renderer that
# draws a marker, the robot, the bikes or a prop names its model, and the people, cars and props
# of the levels that have no renderer get one. The robot selection's paints and models go on the
# gameplay controller. Running it again changes nothing; run it after objects are added:
#   scripts/dress_gameplay.py [scene file]        (default scenes/gameplay.scene.json)
import json, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes', 'gameplay.scene.json')

# A marker's model by the spot it marks (the marker is the spot's child "Marker").
MARKERS = {'WalkPoint': 'WalkPointMarker', 'SecondWalkPoint': 'WalkPointMarker', 'PickUpPoint': 'PickUpMarker',
           'PickUpPoint2': 'PickUpMarker', 'DropPoint': 'DropOffMarker', 'FinalSpot': 'FinalSpotMarker'}
# Renderers the scene already has, by path.
EXISTING = {'WeaponPrefabs/Missile': 'MissileModel', 'Bike/Body': 'BikeModel',
            'FlyingBikeRig/FlyingBike/Body': 'FlyingBikeModel', 'Robot/MiniGun/Rotator/Flash': 'MuzzleFlashModel',
            'Robot/MiniGun2/Rotator/Flash': 'MuzzleFlashModel'}
CAR_PAINTS = ['CarPaintBlue', 'CarPaintYellow', 'CarPaintGreen', 'CarPaintSilver']
ROBOT_PAINTS = {'RobotSkin0': [0.85, 0.22, 0.16], 'RobotSkin1': [0.2, 0.45, 0.85], 'RobotSkin2': [0.95, 0.75, 0.15],
                'BikeSkin0': [0.15, 0.35, 0.8], 'BikeSkin1': [0.85, 0.2, 0.15], 'BikeSkin2': [0.2, 0.2, 0.22]}
ROBOT_MODELS = ['RobotModel', 'RobotHeavyModel', 'RobotScoutModel']
RENDERERS = ('MeshRenderer', 'SkinnedMeshRenderer')


def model_for(path, o, cars):
    """The model (and material) an object with no renderer should draw, or None."""
    leaf = o['name']
    parent = path.rsplit('/', 1)[0] if '/' in path else ''
    if (leaf.startswith('Thug') and parent.endswith('/Enemies')) or leaf in ('Runner1', 'Runner2', 'Lookout'):
        return 'ThugModel', None
    if leaf == 'EnemyRobot':
        return 'EnemyRobotModel', 'EnemyArmour'
    if leaf.startswith('LyingPerson'):
        return 'LyingPersonModel', None
    if parent == 'Robot/Carry':
        return 'CarriedPersonModel', None
    if leaf in ('Driver', 'WalkingPerson', 'Residents', 'Victim', 'Bystander'):
        return 'PersonModel', None
    if leaf in ('FastCar', 'SlowCar', 'HitCar', 'TrafficCar', 'Car', 'Traffic', 'GroundCar'):
        cars[0] += 1
        return 'CarModel', CAR_PAINTS[(cars[0] - 1) % len(CAR_PAINTS)]
    if leaf in ('DamagedCar', 'BurntCar'):
        return 'WreckedCarModel', None
    if 'Ambulance' in leaf and leaf != 'AmbulanceScene':
        return 'AmbulanceModel', None
    if leaf in ('DummyFireCar', 'RealFireCar'):
        return 'FireEngineModel', None
    if path == 'WeaponPrefabs/Shell':
        return 'ShellModel', None
    if leaf == 'MeteorSwarm':
        return 'MeteorModel', None
    if path == 'Robot/JetFlame':
        return 'JetFlameModel', None
    if leaf == 'BoostFlame':
        return 'FlameModel', None
    if o.get('tag') == 'conversion':
        return 'LandingZoneMarker', None
    return None


def drawn_by_body(o):
    """An enemy drawn by its child "Body" (which its fall clip tips over) needs no renderer of its own."""
    return any(c['name'] == 'Body' and any(k['type'] in RENDERERS for k in c.get('components', []))
               for c in o.get('children', []))


def dress(o, path, cars, counts):
    path = path + '/' + o['name'] if path else o['name']
    parent_leaf = path.rsplit('/', 2)[-2] if path.count('/') >= 1 else ''
    renderers = [c for c in o.get('components', []) if c['type'] in RENDERERS]
    if o['name'] == 'Marker' and parent_leaf in MARKERS and renderers:
        renderers[0]['mesh'] = MARKERS[parent_leaf]
    elif path in EXISTING and renderers:
        renderers[0]['mesh'] = EXISTING[path]
    elif not renderers and not drawn_by_body(o):
        found = model_for(path, o, cars)
        if found:
            renderer = {'type': 'MeshRenderer', 'mesh': found[0]}
            if found[1]:
                renderer['material'] = found[1]
            o.setdefault('components', []).append(renderer)
            counts[found[0]] = counts.get(found[0], 0) + 1
    for child in o.get('children', []):
        dress(child, path, cars, counts)


def dress_assets(assets):
    """The robot's model and its trim live in the shared models; the paints are the textures'."""
    assets['models'] = [m for m in assets.get('models', []) if m['name'] != 'RobotModel']
    if not assets['models']:
        del assets['models']
    assets['materials'] = [m for m in assets.get('materials', []) if m['name'] not in ('RobotTrim', 'RobotVisor')]
    assets['textures'] = [{'name': t, 'colors': [ROBOT_PAINTS[t]]} if isinstance(t, str) and t in ROBOT_PAINTS else t
                          for t in assets.get('textures', [])]
    for m in assets['materials']:
        if m['name'] in ('RobotPaint', 'BikePaint'):
            m['color'] = [1, 1, 1]


def dress_controller(objects):
    """The controller's robot models and body renderer, next to its robot paint."""
    for o in objects:
        comps = o.get('components', [])
        for i, c in enumerate(comps):
            if c['type'] != 'GamePlayManager':
                continue
            dressed = {}
            for key, value in c.items():
                if key not in ('robotBodyModel', 'robotBodyRenderer'):
                    dressed[key] = value
                if key == 'robotBody':
                    dressed['robotBodyModel'] = ROBOT_MODELS
                    dressed['robotBodyRenderer'] = 'Robot/Body'
            comps[i] = dressed


def main():
    scene = json.load(open(SCENE))
    dress_assets(scene.setdefault('assets', {}))
    dress_controller(scene['objects'])
    cars, counts = [0], {}
    for o in scene['objects'] + scene.get('templates', []):
        if o['name'] != 'City':
            dress(o, '', cars, counts)
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    print('%s: renderers added: %s' % (SCENE, ', '.join('%s %d' % kv for kv in sorted(counts.items())) or 'none'))
    return 0


if __name__ == '__main__':
    sys.exit(main())
