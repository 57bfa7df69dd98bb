#!/usr/bin/env python3
# Level spots of "GamePlay" that the gallery's checks found wanting, set right in the scene file
# (tests/gallery/picture_checks_test.cpp: every marker ring up when a level's objective dialog
# closes lies on the screen). Safe to run again; touches only the objects named here, then
# formats the file with scripts/format_scene.py.
#
#   scripts/fix_level_spots.py [scene file]        (default scenes/gameplay.scene.json)
#
# - Landing zones: the 30 m trigger box reaches 25 m up from 5 m below the ground, and the zone's
#   marker ring is drawn at its object's feet. The object stood at the box's centre, so the ring
#   floated 10 m up; the object now stands on the ground (or roof) it marks and the box keeps its
#   place through its collider's centre.
# - Starts that see their first goal, in levels with no thugs lined up ahead of the start: level 7
#   (index 6) starts on the bike facing between the burning house and the ambulance's landing
#   zone; level 16 (index 15) on the street z = -330 south of the ruins, whose pick-up point lies
#   ahead (the robot's camera on foot looks along +z, whatever the start's heading).
import json, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes', 'gameplay.scene.json')
ZONE_LIFT = 10.0
# level: (position, heading in degrees about y)
STARTS = {'Level6': ([-90, 0, 90], 45), 'Level15': ([50, 0, -330], 0)}


def level_objects(scene):
    for root in scene['objects']:
        if root['name'] != 'LevelHandler':
            continue
        for level in root.get('children', []):
            for child in level.get('children', []):
                yield level['name'], child


def ground_landing_zone(zone):
    box = next((c for c in zone.get('components', []) if c['type'] == 'BoxCollider'), None)
    if box is None or any(box.get('center', [0, 0, 0])):
        return False
    x, y, z = zone['position']
    zone['position'] = [x, y - ZONE_LIFT, z]
    box['center'] = [0, ZONE_LIFT, 0]
    return True


def main():
    scene = json.load(open(SCENE))
    changed = []
    for level, obj in level_objects(scene):
        if obj['name'].startswith('LandingZone') and ground_landing_zone(obj):
            changed.append(f'{level}/{obj["name"]}: on the ground, its box as it was')
        if obj['name'] == 'StartPoint' and level in STARTS:
            position, heading = STARTS[level]
            if obj.get('position') != position or obj.get('rotation', [0, 0, 0])[1] != heading:
                obj['position'] = position
                if heading:
                    obj['rotation'] = [0, heading, 0]
                else:
                    obj.pop('rotation', None)
                changed.append(f'{level}/StartPoint: at {position}, facing {heading} degrees')
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    for line in changed:
        print(line)


if __name__ == '__main__':
    main()
