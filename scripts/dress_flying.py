#!/usr/bin/env python3
# Gives the flying mode's 3D objects their models (scenes/flying_models.json): the vehicles in the
# run and in the garage, the traffic, the passengers, the route's markers and doors; and builds the
# garage's showroom and the menu's backdrop in "MainMenuFlying". Only renderers, the showroom's own
# objects and the vehicles' paints change; the run's and the menu's components stay as they are.
# It changes nothing when run again:  scripts/dress_flying.py
import json, math, os, subprocess, sys

from scene_edit import find

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, '..', 'scenes')
RUN = os.path.join(SCENES, 'gameplay_flying.scene.json')
MENU = os.path.join(SCENES, 'main_menu_flying.scene.json')

VEHICLE_MODELS = ["HawkBikeModel", "ViperBikeModel", "CometBikeModel",
                  "SparrowCarModel", "KestrelCarModel", "OspreyCarModel", "CondorCarModel"]
PAINTS = ["BikePaint0", "BikePaint1", "BikePaint2", "CarPaint3", "CarPaint4", "CarPaint5", "CarPaint6"]
# The paints live in flying_models.json now; the scenes' own copies (white) would hide them.
OLD_TEXTURES = ["BikeSkin0", "BikeSkin1", "BikeSkin2", "CarSkin3", "CarSkin4", "CarSkin5", "CarSkin6",
                "GarageFloor", "Sand"]
OLD_MATERIALS = PAINTS + ["GarageFloorPaint", "IslandGround"]


def set_renderer(o, mesh, material=None):
    """The object's MeshRenderer draws `mesh` (added when it has none); the rest of it is kept."""
    comps = o.setdefault('components', [])
    r = next((c for c in comps if c['type'] == 'MeshRenderer'), None)
    if r is None:
        r = {"type": "MeshRenderer"}
        comps.append(r)
    r['mesh'] = mesh
    if material:
        r['material'] = material
    elif 'material' in r and r['material'] in OLD_MATERIALS and r['material'] not in PAINTS:
        del r['material']


def drop_old_assets(scene):
    assets = scene.get('assets', {})
    assets['textures'] = [t for t in assets.get('textures', [])
                          if (t if isinstance(t, str) else t['name']) not in OLD_TEXTURES]
    assets['materials'] = [m for m in assets.get('materials', []) if m['name'] not in OLD_MATERIALS]
    for key in ('textures', 'materials'):
        if not assets[key]:
            del assets[key]


def walk(objects, path=''):
    for o in objects:
        name = path + '/' + o['name'] if path else o['name']
        yield name, o
        yield from walk(o.get('children', []), name)


def look_at_vehicle(at, target=(0, 0.5, 0)):
    """A rotation (pitch, yaw, roll) for a camera at `at` that looks at `target`."""
    dx, dy, dz = (target[k] - at[k] for k in range(3))
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def add_scene_camera(vehicle, is_bike):
    """A car's door scenes switch its camera off and show its passenger figure: the figure brings a
    camera of its own (tagged, so it is the main camera while the figure is up), beside the car
    and looking at it, after the figure's model (its child 0). A bike's scenes play behind the
    fade and need none; its scene sets and the car's passenger group keep their children as the
    door scenes count them."""
    for name in ('BoardingScene', 'LeavingScene', 'PassengerGroup'):  # an earlier version's cameras
        holder = next((c for c in vehicle['children'] if c['name'] == name), None)
        if holder and 'children' in holder:
            holder['children'] = [c for c in holder['children'] if c['name'] != 'SceneCamera']
            if not holder['children']:
                del holder['children']
    if is_bike:
        return
    figure = find(vehicle['children'], 'PassengerGroup/Passenger')
    at = [5.5, 2.6, 4.5]
    figure['children'] = [c for c in figure['children'] if c['name'] != 'SceneCamera'] + [
        {"name": "SceneCamera", "position": at, "rotation": look_at_vehicle(at), "tag": "MainCamera",
         "components": [{"type": "Camera"}]}]


def aim_at_station(camera):
    """The charging camera, up and to one side of its station, looks down at the vehicle in it."""
    x, y, z = camera.get('position', [0, 0, 0])
    yaw = math.degrees(math.atan2(-x, -z)) % 360
    pitch = math.degrees(math.atan2(y, math.hypot(x, z)))
    camera['rotation'] = [round(pitch, 1), round(yaw, 1), 0]


def unfold_wings(scene):
    """The conversion clips ("FlyingAnim" for the bikes, "FlyingAnim" + number for the cars) show
    the wings and spread them out; played backwards (the landing) they fold and go."""
    curves = [{"path": "Wings", "property": "active", "keys": [{"time": 0, "value": False}, {"time": 0.2, "value": True}]},
              {"path": "Wings", "property": "scale",
               "keys": [{"time": 0.2, "value": [0.05, 1, 1]}, {"time": 1.5, "value": [1, 1, 1]}]}]
    for clip in scene['assets']['animations']:
        if clip['name'] == 'FlyingAnim' or (clip['name'].startswith('FlyingAnim') and clip['name'][10:].isdigit()):
            clip['curves'] = curves


def dress_run(scene):
    objs = scene['objects']
    for i, model in enumerate(VEHICLE_MODELS):
        v = find(objs, 'Vehicles/' + ("Bike%d" % i if i < 3 else "Car%d" % i))
        set_renderer(v, model, PAINTS[i])
        if i < 3:
            set_renderer(find(v['children'], 'Passenger'), "SeatedPassengerModel")
            # A bike's wings come last among its children, after the door scenes' objects.
            if not any(c['name'] == 'Wings' for c in v['children']):
                v['children'].append({"name": "Wings", "active": False})
            set_renderer(find(v['children'], 'Wings'), "BikeWingsModel", PAINTS[i])
        else:
            set_renderer(find(v['children'], 'PassengerGroup/Passenger/Model'), "SeatedPassengerModel")
            set_renderer(find(v['children'], 'Wings'), "CarWingsModel", PAINTS[i])  # child 5, in its place
        add_scene_camera(v, i < 3)
    unfold_wings(scene)
    for p in ('Prefabs/PassengerWalkIn', 'Prefabs/PassengerWalkOut'):
        set_renderer(find(objs, p), "WalkingPassengerModel")
    set_renderer(find(objs, 'Traffic/Highway/Lorry'), "LorryModel")
    set_renderer(find(objs, 'Traffic/Highway/Sedan'), "TrafficSedanModel")
    set_renderer(find(objs, 'Traffic/Harbour/Van'), "DeliveryVanModel")
    set_renderer(find(objs, 'Traffic/Harbour/Crossing'), "ZebraCrossingModel")
    chapters = find(objs, 'Chapters')
    for name, o in walk(chapters.get('children', []), 'Chapters'):
        leaf = name.rsplit('/', 1)[1]
        in_levels = name.startswith('Chapters/Levels/')
        types = {c['type'] for c in o.get('components', [])}
        if 'MeshRenderer' not in types:
            continue
        if leaf.startswith('AirGate'):
            set_renderer(o, "AirGateMarker")
        elif 'NodeLinkerScript' in types:
            set_renderer(o, "WaypointMarker")
        elif 'LevelFinishNode' in types:
            set_renderer(o, "FinishMarker")
        elif 'ChargingHandler' in types:
            set_renderer(o, "ChargingStationModel")
            aim_at_station(find(o['children'], 'StationCamera'))
        elif 'DoorOpenHandler' in types:
            door = next(c for c in o['components'] if c['type'] == 'DoorOpenHandler')
            kind = "PickUp" if door.get('enterCar') else "DropOff"
            set_renderer(o, kind + ("GateModel" if in_levels else "DoorModel"))
        elif leaf.startswith(('PickUp', 'DropOff')):
            if in_levels:  # its marker is on its door, which goes when served
                o['components'] = [c for c in o['components'] if c['type'] != 'MeshRenderer']
            else:
                set_renderer(o, "PickUpMarker" if leaf.startswith('PickUp') else "DropOffMarker")
    drop_old_assets(scene)


# ---------------------------------------------------------------- the garage's showroom

def box(name, at, size, material):
    return {"name": name, "position": list(at), "scale": list(size),
            "components": [{"type": "MeshRenderer", "mesh": "FlyUnitBox", "material": material}]}


def showroom():
    """The room round the turntable: a tiled floor, a back wall with lit panels, side walls with light
    bars, open to the sky so the sun lights the vehicle. The vehicle stands on the turntable at the origin, its front toward the camera (at +z, looking back)."""
    return [
        box("BackWall", (0, 4, -9), (30, 10, 0.4), "FlyShowroomWall"),
        box("LeftWall", (-11, 4, 0), (0.4, 10, 22), "FlyShowroomWall"),
        box("RightWall", (11, 4, 0), (0.4, 10, 22), "FlyShowroomWall"),
        box("PanelLeft", (-5.5, 3.2, -8.75), (4.5, 4.5, 0.1), "FlyShowroomPanel"),
        box("PanelRight", (5.5, 3.2, -8.75), (4.5, 4.5, 0.1), "FlyShowroomPanel"),
        box("NeonStrip", (0, 6.2, -8.7), (26, 0.15, 0.1), "FlyNeonBlue"),
        box("NeonFloorLeft", (-10.7, 0.08, 0), (0.1, 0.1, 20), "FlyNeonPink"),
        box("NeonFloorRight", (10.7, 0.08, 0), (0.1, 0.1, 20), "FlyNeonPink"),
        {"name": "Turntable", "components": [{"type": "MeshRenderer", "mesh": "ShowroomTurntableModel"}]},
        box("LightBarLeft", (-10.7, 5.5, 0), (0.1, 0.3, 18), "FlyShowroomLight"),
        box("LightBarRight", (10.7, 5.5, 0), (0.1, 0.3, 18), "FlyShowroomLight"),
        box("LightBarBack", (0, 7.2, -8.7), (26, 0.3, 0.1), "FlyShowroomLight"),
    ]


def backdrop():
    """The main menu's view while the garage is shut: the island's coast seen from the sea, a road
    into the hills, a lighthouse, the three bikes parked. Its camera is the menu's main camera
    whenever the garage's (earlier in the file) is not up."""
    parts = [
        box("Sea", (0, -0.55, 60), (800, 0.1, 800), "FlySea"),
        box("SeaFloor", (0, -3, 60), (800, 0.2, 800), "FlySeaFloor"),
        box("Land", (0, -0.25, 70), (300, 0.5, 80), "FlyGround"),
        box("Beach", (0, -0.24, 27), (300, 0.5, 8), "FlyBeach"),
        box("Road", (0, 0.01, 50), (8, 0.02, 60), "FlyAsphalt"),
        box("Hill", (-40, 6, 95), (60, 12, 30), "FlyCliff"),
        box("HillRight", (45, 9, 100), (50, 18, 30), "FlyCliff"),
        {"name": "Lighthouse", "position": [28, 0, 48], "components": [{"type": "MeshRenderer", "mesh": "LighthouseModel"}]},
        {"name": "House", "position": [-14, 0, 48], "rotation": [0, 180, 0],
         "components": [{"type": "MeshRenderer", "mesh": "HouseModel", "material": "FlyHouseSky"}]},
        {"name": "Palm", "position": [-6, 0, 31], "components": [{"type": "MeshRenderer", "mesh": "PalmTreeModel"}]},
        {"name": "Palm2", "position": [9, 0, 33], "components": [{"type": "MeshRenderer", "mesh": "PalmTreeModel"}]},
        {"name": "Bike0", "position": [-3, 0.5, 27], "rotation": [0, 200, 0],
         "components": [{"type": "MeshRenderer", "mesh": "HawkBikeModel", "material": "BikePaint0"}]},
        {"name": "Car4", "position": [3.5, 0.6, 28], "rotation": [0, 150, 0],
         "components": [{"type": "MeshRenderer", "mesh": "KestrelCarModel", "material": "CarPaint4"}]},
        {"name": "Camera", "position": [0, 3, 12], "rotation": [6, 0, 0], "tag": "MainCamera",
         "components": [{"type": "Camera"}]},
    ]
    return {"name": "MenuBackdrop", "children": parts}


GARAGE_OWN = ("Floor", "Camera", "Vehicles")  # the garage's objects the menu's components name


def dress_menu(scene):
    objs = scene['objects']
    garage = find(objs, 'Garage')
    for i, model in enumerate(VEHICLE_MODELS):
        v = find(garage['children'], 'Vehicles/Vehicle%d' % i)
        set_renderer(v, model, PAINTS[i])
        # On the turntable (0.3 m high); a bike is shown larger so it fills the picture as a car does.
        v['position'] = [0, 1.0, 0] if i < 3 else [0, 0.9, 0]
        if i < 3:
            v['scale'] = [1.4, 1.4, 1.4]
    floor = find(garage['children'], 'Floor')
    floor['scale'] = [30, 0.2, 22]
    floor['position'] = [0, -0.1, 0]
    set_renderer(floor, "FlyUnitBox", "FlyGarageFloor")
    # The camera the renderer draws the garage from: tagged, so it is the main camera while the
    # garage is up; a little to the side and above, the vehicle in the middle of the picture.
    camera = find(garage['children'], 'Camera')
    camera.update({"position": [2.7, 2.1, 4.4], "rotation": [14, 212, 0], "tag": "MainCamera"})
    garage['children'] = [c for c in garage['children'] if c['name'] in GARAGE_OWN] + showroom()
    scene['objects'] = [o for o in objs if o['name'] != 'MenuBackdrop']
    at = next(i for i, o in enumerate(scene['objects']) if o['name'] == 'Garage') + 1
    scene['objects'].insert(at, backdrop())
    scene['lighting'] = {
        # From behind the garage's camera, over the open front of the showroom (and from the sea
        # behind the backdrop's camera), so what is on show is lit.
        "sun": {"direction": [0.15, -0.75, -0.64], "color": [1, 0.95, 0.86], "intensity": 1.1},
        "ambient": [0.5, 0.52, 0.6],
        "sky": {"top": [0.18, 0.42, 0.85], "horizon": [0.72, 0.86, 0.95]},
        "fog": {"color": [0.72, 0.86, 0.95], "start": 80, "end": 500},
    }
    drop_old_assets(scene)


def write(path, scene):
    json.dump(scene, open(path, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), path], check=True)


if __name__ == '__main__':
    run = json.load(open(RUN))
    dress_run(run)
    write(RUN, run)
    menu = json.load(open(MENU))
    dress_menu(menu)
    write(MENU, menu)
