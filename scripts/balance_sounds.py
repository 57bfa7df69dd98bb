#!/usr/bin/env python3
# Balances the robot mode's synthesized sounds in scenes/gameplay.scene.json (the low-health beep
# is a bright double beep that cuts through the miniguns' loop and the music, the music sits under
# the effects, and the quiet ones come up) and gives each flying scene its music loop: a root
# object "Music" whose source plays the scene's own clip from the start, looping (the flying
# mode's sound buttons set the global volume, which it follows), and each flying vehicle an engine hum. The figures behind it are printed by
#   build/default/tests/frontend/sound/sound_tests --gtest_filter='SoundBalance*'
# Running it again changes nothing:  scripts/balance_sounds.py [scene file]
import json, os, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes', 'gameplay.scene.json')

def beep(start):
    return {'wave': 'square', 'frequency': 1250, 'start': start, 'duration': 0.12,
            'envelope': {'attack': 0.004, 'decay': 0, 'sustain': 1, 'release': 0.02},
            'filter': {'type': 'lowpass', 'cutoff': 5000}, 'gain': 0.55}

# Whole descriptions that replace what the clip had, and overall gains set on the others.
SOUNDS = {
    'WarningBeep': {'layers': [beep(0.0), beep(0.2)]},
}
GAINS = {'MiniGunFire': 0.7, 'LevelFail': 2.2, 'EnemyDie': 1.3, 'RobotOff': 1.5}
MUSIC_GAINS = {'GameMusic': 0.55, 'MainMenuMusic': 0.7, 'SelectionMusic': 0.7}


# The flying menu: a calm pad over a walking bass, 4 s a pass (16 eighths at 120 bpm).
FLYING_MENU_MUSIC = {'tempo': 120, 'step': 0.5, 'gain': 0.6, 'voices': [
    {'wave': 'triangle', 'gain': 0.4, 'envelope': {'attack': 0.02, 'decay': 0.2, 'sustain': 0.6, 'release': 0.2},
     'notes': 'D3 - A2 - F2 - A2 - C3 - G2 - E2 - G2 -'},
    {'wave': 'sine', 'gain': 0.22, 'envelope': {'attack': 0.05, 'decay': 0.3, 'sustain': 0.6, 'release': 0.4},
     'notes': 'F4 - - - E4 - - - G4 - - - E4 - - -'},
    {'wave': 'noise', 'gain': 0.08, 'filter': {'type': 'highpass', 'cutoff': 7000},
     'envelope': {'attack': 0.001, 'decay': 0.04, 'sustain': 0, 'release': 0.02}, 'notes': '. x . x . x . x'}]}
# The flying levels: a driving sixteenth bass and a lead, 4 s a pass.
FLYING_MUSIC = {'tempo': 120, 'gain': 0.55, 'voices': [
    {'wave': 'saw', 'gain': 0.3, 'filter': {'type': 'lowpass', 'cutoff': 800},
     'envelope': {'attack': 0.005, 'decay': 0.08, 'sustain': 0.5, 'release': 0.04},
     'notes': 'E2 E2 E3 E2 E2 E2 E3 E2 C2 C2 C3 C2 D2 D2 D3 D2'},
    {'wave': 'square', 'gain': 0.12, 'filter': {'type': 'lowpass', 'cutoff': 2500},
     'envelope': {'attack': 0.01, 'decay': 0.1, 'sustain': 0.6, 'release': 0.1},
     'notes': 'B4 - - - G4 - E4 - C5 - - - B4 - A4 - G4 - - - E4 - G4 - A4 - - - F#4 - - -'},
    {'wave': 'noise', 'gain': 0.18, 'filter': {'type': 'lowpass', 'cutoff': 900},
     'envelope': {'attack': 0.001, 'decay': 0.08, 'sustain': 0, 'release': 0.03}, 'notes': 'x . . . x . . . x . . . x . . .'},
    {'wave': 'noise', 'gain': 0.07, 'filter': {'type': 'highpass', 'cutoff': 7000},
     'envelope': {'attack': 0.001, 'decay': 0.03, 'sustain': 0, 'release': 0.02}, 'notes': '. . x . . . x . . . x . . . x .'}]}
FLYING = {'main_menu_flying.scene.json': ('FlyingMenuMusic', FLYING_MENU_MUSIC),
          'gameplay_flying.scene.json': ('FlyingMusic', FLYING_MUSIC)}


# Each vehicle of the flying run hums while it is out: a low saw through a lowpass with a rumble
# under it (the bikes' pitched up a fifth). Only the vehicle in play is active, so one is heard.
ENGINE_HUM = {'layers': [
    {'wave': 'saw', 'frequency': 55, 'envelope': {'attack': 0, 'decay': 0, 'sustain': 1, 'release': 0},
     'filter': {'type': 'lowpass', 'cutoff': 380}, 'gain': 0.4},
    {'wave': 'noise', 'envelope': {'attack': 0, 'decay': 0, 'sustain': 1, 'release': 0},
     'filter': {'type': 'lowpass', 'cutoff': 250}, 'gain': 0.15}]}


def give_engines(path):
    scene = json.load(open(path))
    audio = scene.setdefault('assets', {}).setdefault('audio', [])
    audio[:] = [a for a in audio if (a if isinstance(a, str) else a['name']) != 'VehicleEngine']
    audio.append({'name': 'VehicleEngine', 'length': 2.0, 'sound': ENGINE_HUM})
    vehicles = next(o for o in scene['objects'] if o['name'] == 'Vehicles')
    for vehicle in vehicles.get('children', []):
        pitch = 1.5 if vehicle['name'].startswith('Bike') else 1.0
        source = {'type': 'AudioSource', 'clip': 'VehicleEngine', 'loop': True, 'volume': 0.35, 'pitch': pitch}
        comps = vehicle.setdefault('components', [])
        comps[:] = [c for c in comps if not (c['type'] == 'AudioSource' and c.get('clip') == 'VehicleEngine')]
        comps.append(source)
    json.dump(scene, open(path, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), path], check=True)


def give_music(path, clip_name, music):
    scene = json.load(open(path))
    audio = scene.setdefault('assets', {}).setdefault('audio', [])
    audio[:] = [a for a in audio if (a if isinstance(a, str) else a['name']) != clip_name]
    audio.append({'name': clip_name, 'length': 64.0, 'music': music})
    root = {'name': 'Music', 'components': [{'type': 'AudioSource', 'clip': clip_name, 'loop': True, 'volume': 0.8}]}
    objects = scene['objects']
    for i, o in enumerate(objects):
        if o['name'] == 'Music':
            objects[i] = root
            break
    else:
        objects.append(root)
    json.dump(scene, open(path, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), path], check=True)


def main():
    if len(sys.argv) <= 1:
        for name, (clip, music) in FLYING.items():
            give_music(os.path.join(HERE, '..', 'scenes', name), clip, music)
        give_engines(os.path.join(HERE, '..', 'scenes', 'gameplay_flying.scene.json'))
    scene = json.load(open(SCENE))
    for clip in scene['assets']['audio']:
        if not isinstance(clip, dict):
            continue
        name = clip['name']
        if name in SOUNDS:
            clip['sound'] = SOUNDS[name]
        if name in GAINS:
            clip['sound']['gain'] = GAINS[name]
        if name in MUSIC_GAINS:
            clip['music']['gain'] = MUSIC_GAINS[name]
    json.dump(scene, open(SCENE, 'w'))
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), SCENE], check=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
