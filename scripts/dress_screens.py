#!/usr/bin/env python3
# Lays out and dresses the game's screens: every button gets its face colour and a label, dialogs
# a panel behind their contents, locked level cards a dimmed face, a padlock and what unlocks
# them, the HUD its drawn controls, with dialogs drawn last so they cover the HUD. Layouts are for
# the 1280x720 reference and stay readable from 4:3 to 21:9: there the canvas is 1108x831 and
# 1466x628 units, so what is centred keeps within 1108x628 (see docs/ui.md). Only the canvases'
# objects are touched. Running it again changes nothing; run it again after a merge:
#   scripts/dress_screens.py [scenes folder]        (default scenes/)
import json, os, subprocess, sys

import scene_edit

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', 'scenes')

WHITE = [1, 1, 1, 1]
GOLD = [1, 0.82, 0.3, 1]
BLUE = [0.2, 0.38, 0.66, 1]       # an ordinary button
GREEN = [0.2, 0.6, 0.32, 1]       # the main action
GREY = [0.34, 0.38, 0.46, 1]      # back, no, not now
RED = [0.72, 0.2, 0.18, 1]        # fire, give up
ORANGE = [0.86, 0.46, 0.14, 1]    # a video offer
PANEL = [0.1, 0.13, 0.21, 1]      # a dialog's card
DIM = [0.02, 0.03, 0.06, 0.78]    # a dialog's backdrop


# --- finding and changing objects -------------------------------------------------------------

def find(roots, path):
    found = scene_edit.find(roots, path, 'dress_screens')
    found.setdefault('children', [])
    return found


comp = scene_edit.component


def ensure(o, kind, **fields):
    c = comp(o, kind)
    if c is None:
        c = {'type': kind}
        comps = o.setdefault('components', [])
        # An image goes first, where the loader and the renderer expect a widget's face.
        comps.insert(0 if kind == 'Image' else len(comps), c)
    c.update(fields)
    return c


def child(o, name, index=None):
    kids = o.setdefault('children', [])
    c = next((k for k in kids if k['name'] == name), None)
    if c is None:
        c = {'name': name}
        kids.insert(len(kids) if index is None else index, c)
    elif index is not None and kids.index(c) != index:
        kids.remove(c)
        kids.insert(index, c)
    return c


def rect(o, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None):
    r = {'anchor': list(anchor), 'pos': list(pos), 'size': list(size)}
    if pivot is not None:
        r['pivot'] = list(pivot)
    o['rect'] = r
    return o


def fill_rect(o, margin=0):
    o['rect'] = {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'size': [-2 * margin, -2 * margin]}
    return o


def text(o, words, size, color=WHITE, **more):
    ensure(o, 'Text', text=words, fontSize=size, color=color, **more)
    return o


def button(o, label, size=28, face=BLUE):
    """A button's face and its label (a child filling it)."""
    img = ensure(o, 'Image', color=face)
    # The plain frame texture adds nothing; the raised panel is drawn without it.
    if img.get('sprite') == 'ButtonFrame':
        del img['sprite']
    lab = child(o, 'Label')
    lab.pop('rect', None)
    text(lab, label, size)
    return o


def back_button(o):
    """A screen's way back: top left, a thumb's size."""
    rect(o, anchor=(0, 0), pivot=(0, 0), pos=(30, 30), size=(180, 80))
    return button(o, 'Back', 28, GREY)


def panel(o, pos=(0, 0), size=(600, 400), color=PANEL):
    """The card behind a dialog's contents: its first child, so everything else is drawn on it."""
    p = child(o, 'Panel', index=0)
    rect(p, pos=pos, size=size)
    ensure(p, 'Image', color=color, shape='panel')
    return p


def caption(parent, name, words, size, pos, box, color=WHITE, index=None, anchor=(0.5, 0.5), **more):
    c = child(parent, name, index)
    rect(c, anchor=anchor, pos=pos, size=box)
    text(c, words, size, color, **more)
    return c


def child_before(parent, name, other):
    """The child `name`, created or moved to lie just before the child `other`."""
    kids = parent['children']
    c = next((k for k in kids if k['name'] == name), None)
    if c is None:
        c = {'name': name}
    else:
        kids.remove(c)
    kids.insert(kids.index(other), c)
    return c


def move_last(parent, names):
    kids = parent['children']
    for n in names:
        k = next(k for k in kids if k['name'] == n)
        kids.remove(k)
        kids.append(k)


def dialog(o, panel_pos, panel_size):
    ensure(o, 'Image', color=DIM)
    return panel(o, panel_pos, panel_size)


# --- the robot mode ("GamePlay") -----------------------------------------------------------

def main_menu(roots):
    m = find(roots, 'MainMenu')
    rect(find(roots, 'MainMenu/Title'), anchor=(0.5, 0), pos=(0, 90), size=(760, 100))
    text(find(roots, 'MainMenu/Title'), 'STEELWING', 84, GOLD)
    rect(find(roots, 'MainMenu/PlayButton'), pos=(0, 10), size=(380, 120))
    button(find(roots, 'MainMenu/PlayButton'), 'Play', 48, GREEN)
    button(find(roots, 'MainMenu/SettingsButton'), 'Settings', 28)
    button(find(roots, 'MainMenu/AboutUsButton'), 'About', 28)
    button(find(roots, 'MainMenu/FlyingModeButton'), 'Flying mode', 28, ORANGE)
    # A robot on show, standing in the street right of the buttons as the menu's view sees it
    # (from 2 m up, 10 m back, looking along +Z), turning slowly.
    show = child(find(roots, 'MainMenu/Backdrop'), 'RobotOnShow')
    show['position'] = [3.6, 1.0, -4.0]
    show['rotation'] = [0, 200, 0]
    ensure(show, 'MeshRenderer', mesh='RobotModel', material='ShowcasePaint0')
    ensure(show, 'rotatealongYScript', rotateSpeedz=25)
    # The menu's own buttons are drawn before its dialogs, which cover them.
    kids = m['children']
    fm = next(k for k in kids if k['name'] == 'FlyingModeButton')
    kids.remove(fm)
    kids.insert(kids.index(next(k for k in kids if k['name'] == 'AboutUsButton')) + 1, fm)

    s = find(roots, 'MainMenu/SettingsDialog')
    dialog(s, (-280, 30), (460, 500))
    rect(find(roots, 'MainMenu/SettingsDialog/Title'), pos=(-280, -180), size=(400, 60))
    text(find(roots, 'MainMenu/SettingsDialog/Title'), 'Settings', 44, GOLD)
    rect(find(roots, 'MainMenu/SettingsDialog/MusicSlider'), pos=(-280, -80), size=(380, 44))
    rect(find(roots, 'MainMenu/SettingsDialog/SoundSlider'), pos=(-280, 30), size=(380, 44))
    rect(find(roots, 'MainMenu/SettingsDialog/TestSoundButton'), pos=(-280, 120), size=(300, 80))
    button(find(roots, 'MainMenu/SettingsDialog/TestSoundButton'), 'Test sound', 26)
    rect(find(roots, 'MainMenu/SettingsDialog/RateUsButton'), pos=(-280, 220), size=(300, 80))
    button(find(roots, 'MainMenu/SettingsDialog/RateUsButton'), 'Rate us', 28, GREEN)
    back_button(find(roots, 'MainMenu/SettingsDialog/BackButton'))
    c = find(roots, 'MainMenu/SettingsDialog/Controls')
    rect(c, pos=(270, 30), size=(520, 500))
    ensure(c, 'Image', color=PANEL, shape='panel')
    rect(find(roots, 'MainMenu/SettingsDialog/Controls/Title'), anchor=(0.5, 0), pos=(0, 36), size=(460, 50))
    text(find(roots, 'MainMenu/SettingsDialog/Controls/Title'), 'Controls', 36, GOLD)
    lst = find(roots, 'MainMenu/SettingsDialog/Controls/List')
    lst['rect'] = {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pos': [0, 30], 'size': [-40, -100]}
    ensure(lst, 'Text', fontSize=17, alignment='left', verticalAlignment='top')

    a = find(roots, 'MainMenu/AboutUsDialog')
    dialog(a, (0, 20), (740, 460))
    rect(find(roots, 'MainMenu/AboutUsDialog/Title'), pos=(0, -160), size=(600, 70))
    text(find(roots, 'MainMenu/AboutUsDialog/Title'), 'About us', 52, GOLD)
    links = [('FacebookButton', 'Facebook'), ('YouTubeButton', 'YouTube'), ('GooglePlusButton', 'Google+'),
             ('TwitterButton', 'Twitter'), ('PrivacyPolicyButton', 'Privacy policy'), ('MoreAppsButton', 'More apps')]
    for i, (name, label) in enumerate(links):
        b = find(roots, 'MainMenu/AboutUsDialog/' + name)
        rect(b, pos=(-170 if i % 2 == 0 else 170, -70 + 100 * (i // 2)), size=(300, 84))
        button(b, label, 28)
    back_button(find(roots, 'MainMenu/AboutUsDialog/BackButton'))

    r = find(roots, 'MainMenu/RateUsDialog')
    dialog(r, (0, -10), (860, 340))
    text(find(roots, 'MainMenu/RateUsDialog/Message'), 'Enjoying Steelwing? Rate us!', 44, GOLD)
    for name, label, face in [('RateButton', 'Rate now', GREEN), ('NotNowButton', 'Not now', GREY),
                              ('NeverButton', 'Never', GREY)]:
        button(find(roots, 'MainMenu/RateUsDialog/' + name), label, 30, face)

    d = find(roots, 'MainMenu/DailyRewardPanel')
    panel(d, (0, 20), (560, 480))
    text(find(roots, 'MainMenu/DailyRewardPanel/Title'), 'Daily reward', 44, GOLD)
    text(find(roots, 'MainMenu/DailyRewardPanel/Reward'), '+50 coins', 36)
    stamp = find(roots, 'MainMenu/DailyRewardPanel/Stamp')
    ensure(stamp, 'Image', shape='circle')
    tick = child(stamp, 'Tick')
    fill_rect(tick, 28)
    ensure(tick, 'Image', color=[0.35, 0.2, 0.05, 1], shape='check', raycastTarget=False)
    button(find(roots, 'MainMenu/DailyRewardPanel/ClaimButton'), 'Claim', 32, GREEN)


LEVEL_COLUMNS, CARD = 6, (160, 120)


def card_pos(i):
    return (-440 + 176 * (i % LEVEL_COLUMNS), -132 + 132 * (i // LEVEL_COLUMNS))


def level_selection(roots):
    rect(find(roots, 'LevelSelection/Title'), anchor=(0.5, 0), pos=(0, 46), size=(600, 70))
    text(find(roots, 'LevelSelection/Title'), 'Select a level', 48, GOLD)
    rect(find(roots, 'LevelSelection/LevelsTab'), anchor=(0.5, 0), pos=(-110, 125), size=(200, 80))
    button(find(roots, 'LevelSelection/LevelsTab'), 'Levels', 28)
    rect(find(roots, 'LevelSelection/ContractsTab'), anchor=(0.5, 0), pos=(110, 125), size=(200, 80))
    button(find(roots, 'LevelSelection/ContractsTab'), 'Contracts', 28)
    back_button(find(roots, 'LevelSelection/BackButton'))

    # The level cards lie on a tray that covers the contracts' page: the page shows when the
    # cards are hidden.
    tray = ((0, 70), (1080, 420))
    levels = find(roots, 'LevelSelection/SimpleLevels')
    rect(levels, pos=tray[0], size=tray[1])
    ensure(levels, 'Image', color=[0.07, 0.09, 0.15, 1], shape='panel')
    page = find(roots, 'LevelSelection/ContractsPage')
    rect(page, pos=tray[0], size=tray[1])
    ensure(page, 'Image', color=[0.12, 0.08, 0.14, 1], shape='panel')
    for k, name in enumerate(['Contract17', 'Contract18']):
        c = find(roots, 'LevelSelection/ContractsPage/' + name)
        rect(c, pos=(-210 + 420 * k, 0), size=(360, 240))
        button(c, f'Contract {k + 1}', 40, [0.55, 0.24, 0.2, 1])
        caption(c, 'Note', 'Free battle: always open', 22, (0, -24), (320, 36), GOLD, anchor=(0.5, 1))

    cards = find(roots, 'LevelSelection/SimpleLevels/LevelCards')
    for i in range(17):
        card = find(roots, f'LevelSelection/SimpleLevels/LevelCards/Level{i}')
        rect(card, pos=card_pos(i), size=CARD)
        ensure(card, 'Image', color=[0.2, 0.42, 0.72, 1])
        lab = find(roots, f'LevelSelection/SimpleLevels/LevelCards/Level{i}/Label')
        lab['rect'] = {'anchorMin': [0, 0], 'anchorMax': [1, 0], 'pivot': [0.5, 0], 'pos': [0, 8], 'size': [-8, 34]}
        text(lab, f'Level {i + 1}', 26)
        lock = find(roots, f'LevelSelection/SimpleLevels/LevelCards/Level{i}/Lock')
        # Locked: the card dimmed, a padlock and what opens it; the lock catches the card's taps.
        ensure(lock, 'Image', color=[0.02, 0.03, 0.05, 0.7], shape='flat')
        pad = child(lock, 'Padlock')
        rect(pad, pos=(-48, 0), size=(40, 40))
        ensure(pad, 'Image', color=GOLD, shape='padlock', raycastTarget=False)
        caption(lock, 'Condition', f'Finish\nlevel {i}' if i > 0 else 'Open', 16, (18, 0), (104, 40), [0.9, 0.9, 0.9, 1])
        video = find(roots, f'LevelSelection/SimpleLevels/LevelCards/Level{i}/WatchVideo')
        rect(video, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(148, 34))
        button(video, '\u25b6 Watch video', 17, ORANGE)
    soon = find(roots, 'LevelSelection/SimpleLevels/LevelCards/ComingSoon')
    rect(soon, pos=card_pos(17), size=CARD)
    text(soon, 'More levels soon', 20, [0.7, 0.74, 0.82, 1])


ROBOT_NAMES = ['Striker', 'Titan', 'Scout']


def robot_selection(roots):
    base = 'RobotSelection/'
    t = find(roots, base + 'Title')
    rect(t, anchor=(0, 0), pivot=(0, 0), pos=(220, 30), size=(440, 76))
    text(t, 'Choose your robot', 40, GOLD, alignment='left')
    for i, name in enumerate(ROBOT_NAMES):
        r = find(roots, base + f'Robots/Robot{i}')
        rect(r, pos=(-180, -10), size=(380, 400))
        # The robot itself is the turning 3D preview behind; its frame only names it.
        ensure(r, 'Image', color=[1, 1, 1, 0], raycastTarget=False)
        caption(r, 'Name', name, 34, (0, 0), (360, 50), WHITE, anchor=(0.5, 0))
        find(roots, base + f'Robots/Robot{i}/Name')['rect']['pivot'] = [0.5, 0]
    # The turning preview: the robot shown, in its own paint, framed in the area above its name
    # as the menu's view sees it (about 6 m in front of the eye, a little to the left), small
    # enough that the heavy robot stays between the arrows on a 4:3 screen.
    showcase = find(roots, base + 'Showcase')
    showcase['position'] = [-1.79, 1.75, -3.8]
    model = find(roots, base + 'Showcase/Model')
    model['components'] = [c for c in model.get('components', []) if c['type'] != 'MeshRenderer']
    model['rotation'] = [0, 180, 0]
    bodies = []
    for i, mesh in enumerate(['RobotModel', 'RobotHeavyModel', 'RobotScoutModel']):
        body = child(model, f'Body{i}')
        body['active'] = i == 0
        ensure(body, 'MeshRenderer', mesh=mesh, material=f'ShowcasePaint{i}')
        bodies.append(f'{base}Showcase/Model/Body{i}')
    ensure(find(roots, 'RobotSelection'), 'RobotSelectionHandler', showcaseBodies=bodies)
    button(find(roots, base + 'LeftArrow'), '\u25c0', 48)
    rect(find(roots, base + 'LeftArrow'), pos=(-420, -10), size=(100, 140))
    button(find(roots, base + 'RightArrow'), '\u25b6', 48)
    rect(find(roots, base + 'RightArrow'), pos=(60, -10), size=(100, 140))
    mark = find(roots, base + 'SelectedMark')
    rect(mark, pos=(-20, -180), size=(56, 56))
    ensure(mark, 'Image', color=[0.3, 0.85, 0.4, 1], shape='check', raycastTarget=False)

    details = find(roots, base + 'Details')
    rect(details, anchor=(1, 0.5), pos=(-230, -30), size=(380, 330))
    ensure(details, 'Image', color=[0.08, 0.1, 0.16, 0.92], shape='panel', raycastTarget=False)
    bars = [('StaminaBar', 'Stamina'), ('HealthBar', 'Health'), ('EnergyBar', 'Energy'), ('PowerBar', 'Power')]
    for i, (name, label) in enumerate(bars):
        bar = find(roots, base + 'Details/' + name)
        track = child_before(details, name.replace('Bar', 'Track'), bar)
        for o in (track, bar):
            rect(o, anchor=(0, 0), pivot=(0, 0), pos=(20, 54 + 62 * i), size=(340, 22))
        ensure(track, 'Image', color=[0.18, 0.2, 0.26, 1], raycastTarget=False)
        caption(details, name.replace('Bar', 'Caption'), label, 20, (20, 26 + 62 * i), (340, 26), anchor=(0, 0),
                alignment='left')
        find(roots, base + 'Details/' + name.replace('Bar', 'Caption'))['rect']['pivot'] = [0, 0]
    cost = find(roots, base + 'Details/Cost')
    rect(cost, anchor=(1, 1), pivot=(1, 1), pos=(-20, -12), size=(200, 50))
    text(cost, cost['components'][0].get('text', '0'), 32, GOLD, alignment='right')
    pc = caption(details, 'PriceCaption', 'Price', 26, (20, -12), (140, 50), anchor=(0, 1), alignment='left')
    pc['rect']['pivot'] = [0, 1]
    coin = child(details, 'PriceCoin')
    rect(coin, anchor=(1, 1), pivot=(1, 1), pos=(-226, -21), size=(32, 32))
    ensure(coin, 'Image', color=GOLD, shape='circle', raycastTarget=False)

    bar = find(roots, base + 'CoinBar')
    rect(bar, anchor=(1, 0), pivot=(1, 0), pos=(-30, 30), size=(380, 92))
    ensure(bar, 'Image', color=[0.08, 0.1, 0.16, 0.92], shape='panel', raycastTarget=False)
    icon = child(bar, 'CoinIcon', index=0)
    rect(icon, anchor=(0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(40, 40))
    ensure(icon, 'Image', color=GOLD, shape='circle', raycastTarget=False)
    coins = find(roots, base + 'CoinBar/CoinsText')
    rect(coins, anchor=(0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(110, 60))
    ensure(coins, 'Text', fontSize=32, alignment='left', color=GOLD)
    wv = find(roots, base + 'CoinBar/WatchVideoButton')
    rect(wv, anchor=(1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(190, 80))
    button(wv, '\u25b6 +100 coins', 22, ORANGE)

    for name, label in [('SelectButton', 'Select'), ('BuyButton', 'Buy')]:
        b = find(roots, base + name)
        rect(b, anchor=(1, 1), pivot=(1, 1), pos=(-40, -40), size=(340, 100))
        button(b, label, 40, GREEN)
    back_button(find(roots, base + 'BackButton'))

    for name, buttons in [('ConfirmationDialog', [('YesButton', 'Yes', GREEN), ('NoButton', 'No', GREY)]),
                          ('PurchaseSuccessfulDialog', [('OkButton', 'OK', GREEN)]),
                          ('NotEnoughCoinsDialog', [('OkButton', 'OK', GREY)])]:
        d = find(roots, base + name)
        dialog(d, (0, -10), (760, 330))
        ensure(find(roots, base + name + '/Message'), 'Text', color=GOLD)
        for b, label, face in buttons:
            button(find(roots, f'{base}{name}/{b}'), label, 34, face)


def hud(roots):
    h = find(roots, 'HUD')
    stick = find(roots, 'HUD/MoveStick')
    ensure(stick, 'Image', shape='circle')
    knob = child(stick, 'Knob', index=0)
    rect(knob, size=(96, 96))
    ensure(knob, 'Image', color=[0.55, 0.62, 0.75, 0.6], shape='circle', raycastTarget=False)
    text(find(roots, 'HUD/MoveStick/Label'), 'Move', 22)

    # name, centre from the bottom-right corner, side, label
    controls = [('RobotControls/FireButton', (140, 140), 180, 'Fire', RED),
                ('RobotControls/RocketButton', (140, 330), 120, 'Rocket', BLUE),
                ('RobotControls/EquipWeaponButton', (320, 300), 110, 'Weapon', BLUE),
                ('RobotControls/FlyButton', (340, 110), 130, 'Fly', BLUE),
                ('JetControls/BoostButton', (140, 140), 180, 'Boost', ORANGE),
                ('JetControls/LandButton', (340, 110), 130, 'Land', BLUE),
                ('RccControls/FlyingBikeButton', (140, 140), 170, 'Take off', ORANGE),
                ('RccControls/RobotModeButton', (340, 110), 130, 'Robot', BLUE)]
    for path, (x, y), side, label, face in controls:
        b = find(roots, 'HUD/' + path)
        rect(b, anchor=(1, 1), pos=(-x, -y), size=(side, side))
        button(b, label, 28 if side >= 130 else 24, face)
    # Pick up and the bike beside the stick, so the right hand's cluster leaves the robot in view
    # on a 4:3 screen.
    pick = find(roots, 'HUD/RobotControls/PickUpButton')
    rect(pick, anchor=(0, 1), pos=(355, -105), size=(130, 130))
    button(pick, 'Pick up', 28, GREEN)
    conv = find(roots, 'HUD/ConvertToJetButton')
    rect(conv, anchor=(0, 1), pos=(355, -245), size=(130, 110))
    button(conv, 'Bike', 28)
    refill = find(roots, 'HUD/RobotControls/RocketButton/RefillOverlay')
    ensure(refill, 'Image', color=[0, 0, 0, 0.55], raycastTarget=False)
    # The rocket's label is drawn over its refill shade.
    rk = find(roots, 'HUD/RobotControls/RocketButton')
    move_last(rk, ['Label'])

    meters = find(roots, 'HUD/Meters')
    for name, words in [('TimeBar', 'Time'), ('HealthBar', 'Health'), ('StaminaBar', 'Stamina')]:
        meter(meters, name, words)
    meter(find(roots, 'HUD/JetControls'), 'JetHealthBar', 'Jet')
    kills = find(roots, 'HUD/Meters/KillCounter')
    rect(kills, anchor=(0, 0), pivot=(0, 0), pos=(84, 132), size=(160, 38))
    text(kills, '0/0', 30, alignment='left')
    kc = caption(meters, 'KillCaption', 'Kills', 22, (0, 132), (80, 38), [0.8, 0.84, 0.9, 1], anchor=(0, 0),
                 alignment='left')
    kc['rect']['pivot'] = [0, 0]
    pause = find(roots, 'HUD/PauseButton')
    rect(pause, anchor=(1, 0), pivot=(1, 0), pos=(-230, 30), size=(110, 110))
    button(pause, 'Pause', 24, GREY)
    mini = find(roots, 'HUD/Minimap')
    rect(mini, anchor=(1, 0), pivot=(1, 0), pos=(-30, 30), size=(180, 180))
    minimap_frame(mini)
    cross = find(roots, 'HUD/CrossHair')
    rect(cross, size=(44, 44))
    ensure(cross, 'Image', color=[1, 1, 1, 0.8], shape='ring', raycastTarget=False)
    ensure(find(roots, 'HUD/EnemyMarkers/Templates/OnScreen'), 'Image', shape='ring', raycastTarget=False)
    ensure(find(roots, 'HUD/EnemyMarkers/Templates/OffScreen'), 'Image', shape='circle', raycastTarget=False)
    find(roots, 'HUD/EnemyMarkers/Templates/OffScreen')['rect']['size'] = [30, 30]

    o = find(roots, 'HUD/ObjectiveDialog')
    dialog(o, (0, 0), (900, 440))
    caption(o, 'Heading', 'Objective', 34, (0, -175), (600, 50), GOLD, index=1)
    rect(find(roots, 'HUD/ObjectiveDialog/ObjectiveText'), pos=(0, -30), size=(820, 200))
    rect(find(roots, 'HUD/ObjectiveDialog/OkButton'), pos=(0, 150), size=(260, 90))
    button(find(roots, 'HUD/ObjectiveDialog/OkButton'), 'OK', 36, GREEN)

    p = find(roots, 'HUD/PauseDialog')
    dialog(p, (0, 0), (480, 470))
    caption(p, 'Heading', 'Paused', 44, (0, -180), (400, 60), GOLD, index=1)
    for name, y, label, face in [('ResumeButton', -90, 'Resume', GREEN), ('RestartButton', 20, 'Restart', BLUE),
                                 ('HomeButton', 130, 'Home', GREY)]:
        b = find(roots, 'HUD/PauseDialog/' + name)
        rect(b, pos=(0, y), size=(340, 90))
        button(b, label, 32, face)

    level_end(roots, 'LevelCompleteDialog', 'Level complete!', GOLD,
              [('NextButton', 'Next level', GREEN), ('RestartButton', 'Restart', BLUE), ('HomeButton', 'Home', GREY)])
    for f in ('CoinField', 'CoinField2'):
        rect(find(roots, f'HUD/LevelCompleteDialog/{f}'), pos=(0, -95), size=(440, 80))
    ensure(find(roots, 'HUD/LevelCompleteDialog/CoinField/CoinText'), 'Text', color=GOLD)
    ensure(find(roots, 'HUD/LevelCompleteDialog/CoinField2/CoinText2'), 'Text', color=GOLD)
    level_end(roots, 'LevelFailDialog', 'Level failed', [1, 0.45, 0.4, 1],
              [('RestartButton', 'Restart', GREEN), ('HomeButton', 'Home', GREY),
               ('SkipLevelButton', '\u25b6 Skip level', ORANGE)])
    for name, words in [('TimeUp', "Time's up!"), ('Destroyed', 'Your robot was destroyed')]:
        banner = find(roots, 'HUD/LevelFailDialog/' + name)
        rect(banner, pos=(0, -95), size=(640, 80))
        lab = child(banner, 'Label')
        text(lab, words, 36)

    for screen in ('DummyLoading', 'RealLoading'):
        loading_bar(find(roots, f'HUD/{screen}'))

    # Dialogs and loading screens last: each covers every control, meter and marker beneath it.
    move_last(h, ['ObjectiveDialog', 'PauseDialog', 'LevelCompleteDialog', 'LevelFailDialog', 'DummyLoading',
                  'RealLoading'])


def level_end(roots, name, heading, colour, buttons):
    """A level's end dialog: its heading, a banner's room below it, the main button, then two."""
    d = find(roots, 'HUD/' + name)
    dialog(d, (0, 20), (760, 480))
    caption(d, 'Heading', heading, 48, (0, -166), (700, 64), colour, index=1)
    places = [((0, 30), (340, 96), 34), ((-170, 170), (300, 86), 28), ((170, 170), (300, 86), 28)]
    for (b, label, face), (pos, size, words) in zip(buttons, places):
        o = find(roots, f'HUD/{name}/{b}')
        rect(o, pos=pos, size=size)
        button(o, label, words, face)


def minimap_frame(o):
    """The minimap's frame: a dark card with the player's dot at its centre (the map turns under it)."""
    ensure(o, 'Image', color=[0.06, 0.08, 0.13, 0.75], shape='panel', raycastTarget=False)
    dot = child(o, 'PlayerDot')
    rect(dot, size=(16, 16))
    ensure(dot, 'Image', color=[0.3, 0.85, 1, 1], shape='circle', raycastTarget=False)


def meter(parent, name, words):
    """A HUD bar on a dark track, its name on it."""
    bar = next(k for k in parent['children'] if k['name'] == name)
    track = child_before(parent, name.replace('Bar', 'Track'), bar)
    track['rect'] = dict(bar['rect'])
    ensure(track, 'Image', color=[0.05, 0.06, 0.1, 0.7], raycastTarget=False)
    ensure(bar, 'Image', raycastTarget=False)
    lab = child(bar, 'Label')
    fill_rect(lab, 10)
    lab['rect']['size'] = [-20, 0]
    text(lab, words, 18, alignment='left')


def loading_bar(screen):
    bar = next(k for k in screen['children'] if k['name'] == 'Bar')
    track = child_before(screen, 'BarTrack', bar)
    track['rect'] = dict(bar['rect'])
    ensure(track, 'Image', color=[0.2, 0.22, 0.28, 1], raycastTarget=False)
    ensure(bar, 'Image', color=[0.3, 0.72, 0.98, 1], raycastTarget=False)


def switch_canvases(roots):
    for path, label in [('LevelHandler/Level17/BikeSwitch/BikeButton', 'Battle bike'), ('LevelHandler/Level17/BikeSwitch/RobotButton', 'Robot'),
                        ('LevelHandler/Level18/JetSwitch/JetButton', 'To the jet'), ('LevelHandler/Level18/JetSwitch/RobotButton', 'Robot'),
                        ('LevelHandler/Level17/BikeSwitch/BikeControls/Stunts/CloseButton', 'Close')]:
        button(find(roots, path), label, 28)
    # Below the HUD's meters on the left, clear of them and of the pause button and minimap on the
    # right whatever the screen's shape.
    for path, x in [('LevelHandler/Level17/BikeSwitch/BikeButton', 24), ('LevelHandler/Level17/BikeSwitch/RobotButton', 234),
                    ('LevelHandler/Level18/JetSwitch/JetButton', 24), ('LevelHandler/Level18/JetSwitch/RobotButton', 234)]:
        rect(find(roots, path), anchor=(0, 0), pivot=(0, 0), pos=(x, 210), size=(200, 80))
    ensure(find(roots, 'LevelHandler/Level17/BikeSwitch/BikeControls/Stunts'), 'Image', shape='panel')
    find(roots, 'LevelHandler/Level17/BikeSwitch/BikeControls/Stunts/CloseButton')['rect']['size'] = [200, 80]
    hint = find(roots, 'LevelHandler/Level17/BikeSwitch/Hint')
    rect(hint, anchor=(0, 0), pivot=(0, 0), pos=(24, 292), size=(520, 34))
    text(hint, 'Tap the bike to ride into the battle', 24, alignment='left')


def showcase_paints(scene):
    """A material per robot for the robots on show, in the paints the robot selection offers."""
    materials = scene['assets'].setdefault('materials', [])
    for i in range(3):
        m = next((m for m in materials if m['name'] == f'ShowcasePaint{i}'), None)
        if m is None:
            m = {'name': f'ShowcasePaint{i}'}
            materials.append(m)
        m.update({'texture': f'RobotSkin{i}', 'color': [1, 1, 1]})


def tutorial(roots):
    """Level 1's lessons: a canvas of their own, drawn before the HUD so its dialogs cover them."""
    base = 'LevelHandler/Level0/Tutorial/'
    t = find(roots, 'LevelHandler/Level0/Tutorial')
    ensure(t, 'Canvas')
    heading = find(roots, base + 'Heading')
    rect(heading, anchor=(0.5, 0), pos=(0, 230), size=(680, 84))
    ensure(heading, 'Image', color=[0.06, 0.08, 0.13, 0.85], shape='panel', raycastTarget=False)
    lesson = find(roots, base + 'Heading/LessonText')
    fill_rect(lesson, 14)
    text(lesson, lesson['components'][0].get('text', ''), 26, GOLD)
    # Rings around the HUD's stick and minimap while their lessons run.
    stick = find(roots, base + 'JoyStick')
    rect(stick, anchor=(0, 1), pivot=(0, 1), pos=(26, -26), size=(248, 248))
    ensure(stick, 'Image', color=GOLD, shape='ring', raycastTarget=False)
    mapdata = find(roots, base + 'MapData')
    rect(mapdata, anchor=(1, 0), pivot=(1, 0), pos=(-20, 20), size=(200, 200))
    ensure(mapdata, 'Image', color=GOLD, shape='ring', raycastTarget=False)
    fly = find(roots, base + 'FlyButton')
    rect(fly, pos=(300, 30), size=(200, 110))
    button(fly, 'Fly', 36, ORANGE)
    # Points at the HUD's fly button while the robot is in the air.
    pointer = find(roots, base + 'PointerToFly')
    rect(pointer, anchor=(1, 1), pos=(-340, -205), size=(160, 40))
    text(pointer, '\u25bc Fly', 28, GOLD)
    pad = find(roots, base + 'TouchPadArea')
    pad['rect'] = {'anchorMin': [0.5, 0], 'anchorMax': [1, 1], 'size': [0, 0]}
    ensure(pad, 'Image', color=[1, 1, 1, 0.06], raycastTarget=False)
    swipe = find(roots, base + 'SwipeHint')
    rect(swipe, pos=(300, -60), size=(360, 50))
    text(swipe, '\u25c0 Swipe here to look \u25b6', 26)
    black = find(roots, base + 'BlackImage')
    ensure(black, 'Image', raycastTarget=False)


def gameplay(roots):
    tutorial(roots)
    main_menu(roots)
    level_selection(roots)
    robot_selection(roots)
    hud(roots)
    switch_canvases(roots)


# --- the first screens ---------------------------------------------------------------------

def consent(roots):
    ensure(find(roots, 'ConsentCanvas/TermsPanel'), 'Image', shape='panel')
    text(find(roots, 'ConsentCanvas/TermsPanel/Title'), 'Personalised ads', 44, GOLD)
    button(find(roots, 'ConsentCanvas/TermsPanel/YesButton'), 'Yes', 34, GREEN)
    button(find(roots, 'ConsentCanvas/TermsPanel/NoButton'), 'No', 34, GREY)
    privacy = find(roots, 'ConsentCanvas/PrivacyButton')
    rect(privacy, anchor=(1, 1), pivot=(1, 1), pos=(-30, -30), size=(220, 80))
    button(privacy, 'Privacy', 28, GREY)


def splash(roots):
    ensure(find(roots, 'SplashCanvas/SplashImage'), 'Image', color=[0.05, 0.07, 0.12, 1])
    image = find(roots, 'SplashCanvas/SplashImage')
    caption(image, 'Title', 'STEELWING', 110, (0, -40), (1000, 140), GOLD)
    caption(image, 'Tagline', 'Robot. Bike. Jet.', 34, (0, 70), (700, 50), [0.75, 0.8, 0.9, 1])
    loading_bar(find(roots, 'SplashCanvas/DummyLoading'))
    ensure(find(roots, 'SplashCanvas/DummyLoading/Background'), 'Image', color=[0.05, 0.07, 0.12, 1])


# --- the flying mode -----------------------------------------------------------------------

def flying_menu(roots):
    base = 'Canvas/MainMenu/'
    t = find(roots, base + 'Title')
    rect(t, anchor=(0.5, 0), pos=(0, 150), size=(640, 80))
    text(t, 'Steelwing: Sky Riders', 48, GOLD)
    rect(find(roots, base + 'DistanceCaption'), anchor=(0, 0), pivot=(0, 0), pos=(30, 30), size=(360, 36))
    rect(find(roots, base + 'DistanceText'), anchor=(0, 0), pivot=(0, 0), pos=(30, 68), size=(200, 44))
    ensure(find(roots, base + 'DistanceText'), 'Text', color=GOLD, alignment='left')
    ensure(find(roots, base + 'DistanceCaption'), 'Text', alignment='left')
    button(find(roots, base + 'PlayButton'), 'Play', 48, GREEN)
    button(find(roots, base + 'ChaptersButton'), 'Chapters', 32)
    button(find(roots, base + 'GarageButton'), 'Garage', 32)
    for name, label, y, face in [('SoundOnButton', 'Sound on', 30, GREY), ('SoundOffButton', 'Sound off', 30, GREY),
                                 ('RobotModeButton', 'Robot mode', 120, ORANGE)]:
        b = find(roots, base + name)
        rect(b, anchor=(1, 0), pivot=(1, 0), pos=(-30, y), size=(200, 80))
        button(b, label, 26, face)
    for i, (name, label) in enumerate([('RateUsButton', 'Rate us'), ('PrivacyPolicyButton', 'Privacy policy'),
                                       ('MoreAppsButton', 'More games'), ('OtherGameButton', 'Our other game')]):
        b = find(roots, base + name)
        rect(b, anchor=(0.5, 1), pivot=(0.5, 1), pos=(-397 + 265 * i, -40), size=(250, 80))
        button(b, label, 24, GREY)

    g = 'Canvas/VehicleSelection/'
    t = find(roots, g + 'Title')
    rect(t, anchor=(0, 0), pivot=(0, 0), pos=(220, 30), size=(400, 76))
    text(t, 'Garage', 52, GOLD, alignment='left')
    ensure(find(roots, g + 'XPText'), 'Text', color=GOLD)
    button(find(roots, g + 'LeftArrow'), '\u25c0', 48)
    button(find(roots, g + 'RightArrow'), '\u25b6', 48)
    button(find(roots, g + 'SelectButton'), 'Select', 40, GREEN)
    back_button(find(roots, g + 'BackButton'))
    button(find(roots, g + 'WatchVideoButton'), '\u25b6 Watch a video: +500 XP', 22, ORANGE)
    locked = find(roots, g + 'LockedDialog')
    ensure(locked, 'Image', color=PANEL, shape='panel')
    ensure(find(roots, g + 'LockedDialog/Padlock'), 'Image', color=GOLD, shape='padlock', raycastTarget=False).pop('sprite', None)
    button(find(roots, g + 'LockedDialog/BuyButton'), 'Buy with XP', 30, GREEN)
    nec = find(roots, g + 'NotEnoughCash')
    rect(nec, pos=(0, -150), size=(600, 50))
    ensure(nec, 'Text', color=[1, 0.45, 0.4, 1])

    c = 'Canvas/ChapterSelection/'
    rect(find(roots, c + 'Title'), anchor=(0.5, 0), pos=(0, 80), size=(700, 80))
    text(find(roots, c + 'Title'), 'Choose a chapter', 52, GOLD)
    button(find(roots, c + 'LevelsButton'), 'Levels', 40)
    button(find(roots, c + 'EndlessButton'), 'Endless ride', 40, ORANGE)
    back_button(find(roots, c + 'BackButton'))

    s = 'Canvas/LevelSelection/'
    rect(find(roots, s + 'Title'), anchor=(0.5, 0), pos=(0, 80), size=(700, 80))
    text(find(roots, s + 'Title'), 'Choose a level', 52, GOLD)
    page = find(roots, 'Canvas/LevelSelection')
    for i in range(5):
        card = find(roots, s + f'Level{i}')
        button(card, f'Level {i + 1}', 32)
        # The level selection brings up the cards of the levels open; beneath each lies its locked
        # face (dimmed, a padlock), which an open card covers.
        locked = child_before(page, f'Level{i}Locked', card)
        locked['rect'] = dict(card['rect'])
        ensure(locked, 'Image', color=[0.12, 0.14, 0.2, 0.85], shape='panel')
        caption(locked, 'Label', f'Level {i + 1}', 28, (0, 24), (170, 40), [0.7, 0.72, 0.78, 1], anchor=(0.5, 0))
        pad = child(locked, 'Padlock')
        rect(pad, pos=(0, 18), size=(52, 52))
        ensure(pad, 'Image', color=GOLD, shape='padlock', raycastTarget=False)
    back_button(find(roots, s + 'BackButton'))

    e = find(roots, 'Canvas/ExitDialog')
    dialog(e, (0, -10), (760, 330))
    ensure(find(roots, 'Canvas/ExitDialog/Question'), 'Text', color=GOLD)
    button(find(roots, 'Canvas/ExitDialog/YesButton'), 'Yes', 34, RED)
    button(find(roots, 'Canvas/ExitDialog/NoButton'), 'No', 34, GREY)


def flying_hud(roots):
    base = 'HUD/PlayerUI/'
    for x, (name, label) in zip((30, 160, 290), [('PauseButton', 'Pause'), ('HornButton', 'Horn'), ('LevelMenuButton', 'Level')]):
        b = find(roots, base + name)
        rect(b, anchor=(1, 0), pivot=(1, 0), pos=(-x, 30), size=(110, 110))
        button(b, label, 24, GREY)
    minimap_frame(find(roots, base + 'MinimapPanel'))
    fuel = child(find(roots, base + 'FuelMeter'), 'Label')
    fill_rect(fuel)
    fuel['rect']['size'] = [-20, 0]
    text(fuel, 'Fuel', 18, alignment='left')
    rect(find(roots, base + 'MinimapPanel'), anchor=(1, 0), pivot=(1, 0), pos=(-30, 152), size=(200, 200))
    for name in ('BikeUI', 'FlyingUI', 'CarFlyingUI'):
        ensure(find(roots, base + name), 'Image', shape='circle')
    for name, label, face in [('Gas', 'Gas', GREEN), ('Brake', 'Brake', RED), ('Left', '\u25c0', BLUE),
                              ('Right', '\u25b6', BLUE)]:
        button(find(roots, base + 'CarUI/' + name), label, 40 if len(label) == 1 else 30, face)
    for path, label in [('FlyingBikeConversionButtons/ConvertToFly', 'Fly'),
                        ('FlyingBikeConversionButtons/ConvertToBike', 'Land'),
                        ('FlyingCarConversionButtons/ConvertToFlyingCar', 'Fly'),
                        ('FlyingCarConversionButtons/ConvertToCar', 'Land')]:
        b = find(roots, base + path)
        # Beside the brake, clear of the minimap on a wide screen.
        rect(b, anchor=(1, 1), pivot=(1, 1), pos=(-380, -40), size=(130, 130))
        button(b, label, 30, ORANGE)

    def menu(name, heading, panel_pos, panel_size, buttons):
        d = find(roots, 'HUD/' + name)
        dialog(d, panel_pos, panel_size)
        msg = next((k for k in d['children'] if k['name'] == 'Message'), None)
        if msg is not None:
            text(msg, heading, 48, GOLD)
        for b, label, face in buttons:
            button(find(roots, f'HUD/{name}/{b}'), label, 30, face)

    for name in ('SoundOnButton', 'SoundOffButton', 'RateUsButton'):
        find(roots, 'HUD/PauseDialog/' + name)['rect']['size'] = [200, 80]
    find(roots, 'HUD/OutOfFuelDialog/WatchVideoButton')['rect']['size'] = [420, 80]
    menu('PauseDialog', None, (0, 0), (480, 420), [('ResumeButton', 'Resume', GREEN), ('RestartButton', 'Restart', BLUE),
                                                  ('MainMenuButton', 'Main menu', GREY),
                                                  ('SoundOnButton', 'Sound on', GREY),
                                                  ('SoundOffButton', 'Sound off', GREY),
                                                  ('RateUsButton', 'Rate us', GREY)])
    menu('LevelPause', 'Level paused', (0, -40), (520, 560), [('ResumeButton', 'Resume', GREEN),
                                                             ('RestartButton', 'Restart', BLUE),
                                                             ('MainMenuButton', 'Main menu', GREY)])
    menu('OutOfFuelDialog', 'Out of fuel', (0, 30), (800, 470), [('WatchVideoButton', '\u25b6 Watch a video to refuel', ORANGE),
                                                                ('RestartButton', 'Restart', BLUE),
                                                                ('MainMenuButton', 'Main menu', GREY),
                                                                ('GiveUpButton', 'Give up', RED)])
    for name, heading in [('VehicleDrowned', 'Vehicle drowned'), ('LevelComplete', 'Level complete'),
                          ('LevelFail', 'Level failed')]:
        first = 'Play again' if name == 'LevelComplete' else 'Restart'
        menu(name, heading, (0, -30), (800, 360), [('RestartButton', first, GREEN), ('MainMenuButton', 'Main menu', GREY)])
    ensure(find(roots, 'HUD/LoadingScreen'), 'Image', color=[0.04, 0.05, 0.09, 1])


# --- the files ------------------------------------------------------------------------------

def dress(file, *steps):
    path = os.path.join(SCENES, file)
    scene = json.load(open(path))
    for step in steps:
        step(scene) if step is showcase_paints else step(scene['objects'])
    with open(path, 'w') as out:
        json.dump(scene, out)
    subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), path], check=True)


dress('gameplay.scene.json', gameplay, showcase_paints)
dress('consent.scene.json', consent)
dress('splash.scene.json', splash)
dress('main_menu_flying.scene.json', flying_menu)
dress('gameplay_flying.scene.json', flying_hud)
