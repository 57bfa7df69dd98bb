#!/usr/bin/env python3
# Writes scenes/models.json: the shared models built from primitives, their materials and their
# procedural textures. Run it after changing a model here: scripts/make_models.py
import json, os, subprocess, sys
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'scenes', 'models.json')
def P(prim, size, pos=(0,0,0), rot=None, mat=None):
    """A part: a primitive of a size, placed and turned (pitch, yaw, roll) within its model."""
    d={"primitive":prim,"size":list(size),"position":list(pos)}
    if rot: d["rotation"]=list(rot)
    if mat: d["material"]=mat
    return d
def wheel(x,y,z,d=0.7,w=0.3,mat="Tyre"):
    """A wheel of diameter d and width w, its axle along x."""
    return P("cylinder",(d,w,d),(x,y,z),(0,0,90),mat)
tex=[
 {"name":"Asphalt","pattern":"noise","colors":[[0.17,0.17,0.19],[0.24,0.24,0.26]],"tiles":[8,8],"seed":3},
 {"name":"Crosswalk","pattern":"stripes","colors":[[0.92,0.92,0.9],[0.2,0.2,0.22]],"tiles":[6,1]},
 {"name":"Pavement","pattern":"checker","colors":[[0.62,0.6,0.56],[0.55,0.53,0.5]],"tiles":[20,20]},
 {"name":"Water","pattern":"noise","colors":[[0.08,0.24,0.38],[0.14,0.36,0.5]],"tiles":[30,30],"seed":7},
 {"name":"DockPlanks","pattern":"stripes","colors":[[0.45,0.33,0.22],[0.38,0.27,0.18]],"tiles":[24,1]},
 {"name":"RoofGravel","pattern":"noise","colors":[[0.3,0.3,0.31],[0.38,0.37,0.36]],"tiles":[4,4],"seed":5},
 {"name":"Grass","pattern":"noise","colors":[[0.22,0.42,0.18],[0.3,0.52,0.22]],"tiles":[10,10],"seed":11},
 {"name":"HazardStripes","pattern":"stripes","colors":[[0.95,0.75,0.1],[0.1,0.1,0.1]],"tiles":[8,1]},
]
mats=[
 {"name":"RobotTrim","color":[0.32,0.34,0.38]},
 {"name":"RobotVisor","color":[0.3,0.8,1.0],"emission":[0.1,0.35,0.45]},
 {"name":"MetalDark","color":[0.18,0.19,0.21]},
 {"name":"Chrome","color":[0.72,0.74,0.78]},
 {"name":"Tyre","color":[0.07,0.07,0.08]},
 {"name":"Headlight","color":[1,0.95,0.8],"emission":[0.8,0.75,0.55]},
 {"name":"TailLight","color":[0.9,0.1,0.1],"emission":[0.6,0.05,0.05]},
 {"name":"Flame","color":[1,0.6,0.15],"emission":[1,0.5,0.1]},
 {"name":"FlameCore","color":[1,0.95,0.7],"emission":[1,0.9,0.6]},
 {"name":"Glass","color":[0.22,0.32,0.42],"emission":[0.03,0.05,0.08]},
 {"name":"Skin","color":[0.86,0.66,0.5]},
 {"name":"Hair","color":[0.2,0.13,0.08]},
 {"name":"ThugJacket","color":[0.14,0.14,0.16]},
 {"name":"ThugPants","color":[0.3,0.24,0.4]},
 {"name":"ThugBandana","color":[0.8,0.12,0.1]},
 {"name":"CivilianShirt","color":[0.25,0.55,0.85]},
 {"name":"CivilianPants","color":[0.3,0.3,0.36]},
 {"name":"Bandage","color":[0.95,0.95,0.95]},
 {"name":"EnemyArmour","color":[0.36,0.4,0.3]},
 {"name":"EnemyEye","color":[1,0.15,0.1],"emission":[0.9,0.1,0.05]},
 {"name":"AircraftPaint","color":[0.42,0.44,0.48]},
 {"name":"CarPaintBlue","color":[0.15,0.3,0.75]},
 {"name":"CarPaintYellow","color":[0.9,0.72,0.12]},
 {"name":"CarPaintGreen","color":[0.2,0.55,0.3]},
 {"name":"CarPaintSilver","color":[0.68,0.7,0.72]},
 {"name":"Burnt","color":[0.08,0.07,0.07]},
 {"name":"AmbulanceWhite","color":[0.95,0.95,0.93]},
 {"name":"AmbulanceRed","color":[0.85,0.1,0.1]},
 {"name":"SirenBlue","color":[0.2,0.4,1],"emission":[0.2,0.4,1]},
 {"name":"SirenRed","color":[1,0.15,0.1],"emission":[1,0.1,0.05]},
 {"name":"FireEngineRed","color":[0.75,0.08,0.06]},
 {"name":"PumpRed","color":[0.8,0.12,0.1]},
 {"name":"PumpWhite","color":[0.92,0.92,0.9]},
 {"name":"Rock","color":[0.3,0.24,0.2]},
 {"name":"Lava","color":[1,0.4,0.05],"emission":[1,0.35,0.05]},
 {"name":"MissileWhite","color":[0.9,0.9,0.88]},
 {"name":"MissileRed","color":[0.8,0.1,0.08]},
 {"name":"Brass","color":[0.85,0.65,0.25]},
 {"name":"MarkerWalk","color":[0.2,0.9,1,0.55],"emission":[0.2,0.9,1]},
 {"name":"MarkerPickUp","color":[0.2,1,0.35,0.55],"emission":[0.2,1,0.35]},
 {"name":"MarkerDropOff","color":[1,0.85,0.2,0.55],"emission":[1,0.85,0.2]},
 {"name":"MarkerFinal","color":[1,0.45,0.1,0.55],"emission":[1,0.45,0.1]},
 {"name":"MarkerLanding","color":[0.45,0.4,1,0.55],"emission":[0.45,0.4,1]},
 {"name":"Asphalt","color":[1,1,1],"texture":"Asphalt"},
 {"name":"LaneMark","color":[0.92,0.9,0.8],"emission":[0.05,0.05,0.04]},
 {"name":"Crosswalk","color":[1,1,1],"texture":"Crosswalk"},
 {"name":"Pavement","color":[1,1,1],"texture":"Pavement"},
 {"name":"Kerb","color":[0.7,0.7,0.68]},
 {"name":"Water","color":[1,1,1],"texture":"Water","emission":[0.0,0.03,0.05]},
 {"name":"DockPlanks","color":[1,1,1],"texture":"DockPlanks"},
 {"name":"Concrete","color":[0.6,0.6,0.58]},
 {"name":"Grass","color":[1,1,1],"texture":"Grass"},
 {"name":"Roof","color":[1,1,1],"texture":"RoofGravel"},
 {"name":"Hazard","color":[1,1,1],"texture":"HazardStripes"},
 {"name":"ShipHull","color":[0.15,0.2,0.32]},
 {"name":"ShipDeck","color":[0.7,0.3,0.2]},
 {"name":"ContainerOrange","color":[0.85,0.42,0.12]},
 {"name":"ContainerBlue","color":[0.15,0.35,0.65]},
 {"name":"CraneYellow","color":[0.95,0.75,0.1]},
 {"name":"TowerLight","color":[1,0.2,0.15],"emission":[1,0.2,0.15]},
 {"name":"StreetLamp","color":[1,0.95,0.75],"emission":[0.9,0.85,0.6]},
 {"name":"HospitalCross","color":[0.9,0.1,0.1],"emission":[0.5,0.05,0.05]},
 {"name":"VaultSteel","color":[0.5,0.52,0.56]},
]
# Building facades: a wall colour under a window grid, three window densities.
walls={"Sand":[0.86,0.78,0.62],"Brick":[0.66,0.36,0.28],"Slate":[0.48,0.52,0.58],"Cream":[0.92,0.88,0.78],
       "Teal":[0.36,0.58,0.58],"Ochre":[0.8,0.6,0.32],"White":[0.9,0.9,0.9]}
# A window grid keeps about a window every 4 m across and a storey every 3.5 m up: the city's
# generator picks the grid nearest a building's size (FacadeBrick8x6: 8 windows across, 6 up).
ACROSS, UP = [3, 5, 8, 12], [3, 5, 8, 12, 17]
for u in ACROSS:
    for v in UP:
        tex.append({"name":"Windows%dx%d" % (u, v),"pattern":"windows","colors":[[1,1,1],[0.3,0.36,0.48]],"tiles":[u,v]})
for wname,c in walls.items():
    for u in ACROSS:
        for v in UP:
            mats.append({"name":"Facade%s%dx%d" % (wname, u, v),"color":c,"texture":"Windows%dx%d" % (u, v)})
for u in ACROSS:
    for v in UP:
        mats.append({"name":"HospitalWall%dx%d" % (u, v),"color":[0.95,0.96,0.97],"texture":"Windows%dx%d" % (u, v)})
mats.append({"name":"BankStone","color":[0.8,0.76,0.66]})

models=[]
def M(name, parts): models.append({"name":name,"parts":parts})
# --- the three robots: parts without material take the renderer's paint (set by the selection).
# Each robot is one model (the menus show it whole) and the same parts split into a trunk and five
# limbs, drawn by the body's children so clips can swing them: "RobotModelTorso", "...Head",
# "...ArmL", "...ArmR", "...LegL", "...LegR". A limb's parts are placed from its joint (PIVOTS,
# the child's position under the body), so at rest the split robot looks exactly as the whole.
PIVOTS={"Head":(0,0.7,0),"ArmL":(-0.6,0.62,0),"ArmR":(0.6,0.62,0),"LegL":(-0.24,-0.1,0),"LegR":(0.24,-0.1,0)}
def robot(name, parts):
    """parts: (limb or None for the trunk, part) with the part placed in the whole robot."""
    M(name,[p for limb,p in parts])
    M(name+"Torso",[p for limb,p in parts if limb is None])
    for limb,pivot in PIVOTS.items():
        mine=[]
        for l,p in parts:
            if l!=limb: continue
            q=dict(p); q["position"]=[round(p["position"][i]-pivot[i],4) for i in range(3)]
            mine.append(q)
        M(name+limb,mine)
robot("RobotModel",[
 (None,P("box",(0.9,0.8,0.55),(0,0.3,0))),
 ("Head",P("box",(0.5,0.4,0.45),(0,0.92,0),mat="RobotTrim")),
 ("Head",P("box",(0.36,0.1,0.05),(0,0.96,0.23),mat="RobotVisor")),
 ("ArmL",P("capsule",(0.24,0.8,0.24),(-0.6,0.25,0),mat="RobotTrim")),
 ("ArmR",P("capsule",(0.24,0.8,0.24),(0.6,0.25,0),mat="RobotTrim")),
 ("LegL",P("box",(0.3,0.9,0.35),(-0.24,-0.55,0),mat="RobotTrim")),
 ("LegR",P("box",(0.3,0.9,0.35),(0.24,-0.55,0),mat="RobotTrim")),
 ("LegL",P("box",(0.34,0.1,0.5),(-0.24,-0.95,0.05))),
 ("LegR",P("box",(0.34,0.1,0.5),(0.24,-0.95,0.05)))])
robot("RobotHeavyModel",[  # broad shoulders, a dome head, twin back cannons
 (None,P("box",(1.2,0.9,0.7),(0,0.35,0))),
 (None,P("box",(1.5,0.25,0.6),(0,0.75,0),mat="RobotTrim")),
 ("Head",P("sphere",(0.5,0.45,0.5),(0,1.0,0.02),mat="RobotTrim")),
 ("Head",P("box",(0.34,0.1,0.05),(0,1.0,0.25),mat="RobotVisor")),
 (None,P("cylinder",(0.16,0.7,0.16),(-0.35,1.05,-0.3),(-20,0,0),"MetalDark")),
 (None,P("cylinder",(0.16,0.7,0.16),(0.35,1.05,-0.3),(-20,0,0),"MetalDark")),
 ("ArmL",P("box",(0.35,0.95,0.4),(-0.8,0.2,0))),
 ("ArmR",P("box",(0.35,0.95,0.4),(0.8,0.2,0))),
 ("LegL",P("box",(0.42,0.95,0.48),(-0.3,-0.52,0),mat="RobotTrim")),
 ("LegR",P("box",(0.42,0.95,0.48),(0.3,-0.52,0),mat="RobotTrim")),
 ("LegL",P("box",(0.5,0.12,0.65),(-0.3,-0.94,0.06))),
 ("LegR",P("box",(0.5,0.12,0.65),(0.3,-0.94,0.06)))])
robot("RobotScoutModel",[  # slim, a pointed head with a fin, thin limbs
 (None,P("capsule",(0.6,1.0,0.45),(0,0.3,0))),
 ("Head",P("cone",(0.36,0.5,0.36),(0,1.05,0),mat="RobotTrim")),
 ("Head",P("box",(0.05,0.35,0.4),(0,1.15,-0.1))),
 ("Head",P("box",(0.3,0.08,0.05),(0,0.98,0.16),mat="RobotVisor")),
 ("ArmL",P("capsule",(0.16,0.85,0.16),(-0.45,0.25,0),mat="RobotTrim")),
 ("ArmR",P("capsule",(0.16,0.85,0.16),(0.45,0.25,0),mat="RobotTrim")),
 ("LegL",P("capsule",(0.18,1.0,0.2),(-0.17,-0.5,0),mat="RobotTrim")),
 ("LegR",P("capsule",(0.18,1.0,0.2),(0.17,-0.5,0),mat="RobotTrim")),
 ("LegL",P("wedge",(0.24,0.12,0.45),(-0.17,-0.94,0.08))),
 ("LegR",P("wedge",(0.24,0.12,0.45),(0.17,-0.94,0.08)))])
# --- bikes: body in the renderer's paint; wheels touch y = -0.7 (the bike's collider bottom)
M("BikeModel",[
 wheel(0,-0.35,0.7,0.7,0.18), wheel(0,-0.35,-0.7,0.7,0.22),
 P("box",(0.35,0.35,1.2),(0,0.05,0)),
 P("wedge",(0.4,0.3,0.6),(0,0.32,-0.15)),
 P("box",(0.3,0.12,0.55),(0,0.3,-0.55),mat="MetalDark"),
 P("cylinder",(0.08,0.8,0.08),(0,0.15,0.58),(-25,0,0),"Chrome"),
 P("cylinder",(0.06,0.7,0.06),(0,0.5,0.72),(0,0,90),"Chrome"),
 P("box",(0.18,0.12,0.06),(0,0.35,0.86),mat="Headlight"),
 P("box",(0.16,0.08,0.05),(0,0.3,-0.85),mat="TailLight")])
M("FlyingBikeModel",[
 P("capsule",(0.6,0.6,2.0),(0,0,0),(90,0,0)),
 P("box",(0.5,0.3,0.7),(0,0.32,0.3),mat="Glass"),
 P("wedge",(3.0,0.12,1.0),(0,0,-0.2)),
 P("box",(0.08,0.6,0.5),(0,0.45,-0.8)),
 P("cylinder",(0.4,0.9,0.4),(-0.8,-0.1,-0.5),(90,0,0),"MetalDark"),
 P("cylinder",(0.4,0.9,0.4),(0.8,-0.1,-0.5),(90,0,0),"MetalDark"),
 P("cone",(0.32,0.9,0.32),(-0.8,-0.1,-1.3),(-90,0,0),"Flame"),
 P("cone",(0.32,0.9,0.32),(0.8,-0.1,-1.3),(-90,0,0),"Flame"),
 P("cone",(0.16,0.5,0.16),(-0.8,-0.1,-1.05),(-90,0,0),"FlameCore"),
 P("cone",(0.16,0.5,0.16),(0.8,-0.1,-1.05),(-90,0,0),"FlameCore"),
 P("box",(0.2,0.1,0.05),(0,0.05,1.0),mat="Headlight")])
# the form change rigs' loose pieces: a bike wheel, the flying bike's hull and its wing pair
M("BikeWheel",[wheel(0,0,0,0.7,0.2)])
def parts_of(name): return next(m["parts"] for m in models if m["name"]==name)
M("BikeFrameModel",[p for p in parts_of("BikeModel") if p.get("material")!="Tyre"])
M("FlyingBikeHull",[p for p in parts_of("FlyingBikeModel") if p["primitive"]!="wedge"])
M("FlyingBikeWings",[P("wedge",(3.0,0.12,1.0),(0,0,-0.2))])
M("FlameModel",[P("cone",(0.4,1.2,0.4),(0,0,-0.6),(-90,0,0),"Flame"),
                P("cone",(0.2,0.7,0.2),(0,0,-0.35),(-90,0,0),"FlameCore")])
M("JetFlameModel",[P("cone",(0.35,1.4,0.35),(0,-1.6,0),(180,0,0),"Flame"),
                   P("cone",(0.18,0.8,0.18),(0,-1.3,0),(180,0,0),"FlameCore")])
# --- people: 2 m tall from y = -1 (their spot's ground) to 1
def human(name, shirt, pants, extra=()):
    M(name,[P("box",(0.22,0.9,0.24),(-0.13,-0.55,0),mat=pants),
            P("box",(0.22,0.9,0.24),(0.13,-0.55,0),mat=pants),
            P("box",(0.56,0.7,0.3),(0,0.25,0),mat=shirt),
            P("capsule",(0.16,0.7,0.16),(-0.36,0.2,0),mat=shirt),
            P("capsule",(0.16,0.7,0.16),(0.36,0.2,0),mat=shirt),
            P("sphere",(0.3,0.32,0.3),(0,0.78,0),mat="Skin"),
            P("sphere",(0.31,0.16,0.31),(0,0.9,-0.02),mat="Hair")]+list(extra))
human("ThugModel","ThugJacket","ThugPants",[P("box",(0.33,0.06,0.33),(0,0.85,0),mat="ThugBandana"),
       P("box",(0.08,0.1,0.5),(0.36,-0.1,0.22),mat="MetalDark")])
human("PersonModel","CivilianShirt","CivilianPants")
M("LyingPersonModel",[  # on the ground, along z, with a bandage
 P("box",(0.56,0.28,0.7),(0,-0.86,0.1),mat="CivilianShirt"),
 P("box",(0.5,0.24,0.9),(0,-0.88,-0.7),mat="CivilianPants"),
 P("sphere",(0.3,0.28,0.32),(0,-0.85,0.65),mat="Skin"),
 P("box",(0.32,0.08,0.2),(0,-0.75,0.62),mat="Bandage"),
 P("capsule",(0.15,0.6,0.15),(-0.38,-0.9,0.15),(90,0,0),"CivilianShirt"),
 P("capsule",(0.15,0.6,0.15),(0.38,-0.9,0.15),(90,0,0),"CivilianShirt")])
M("CarriedPersonModel",[  # lies across the robot's arms
 P("box",(0.9,0.26,0.4),(0,0,0),mat="CivilianShirt"),
 P("box",(0.8,0.22,0.34),(-0.8,-0.05,0),mat="CivilianPants"),
 P("sphere",(0.28,0.28,0.28),(0.6,0.05,0),mat="Skin")])
# --- enemies: the robot 4 m tall from y = -1 to 3; the aircraft a drone gunship
M("EnemyRobotModel",[
 P("box",(0.5,1.4,0.55),(-0.4,-0.3,0),mat="MetalDark"), P("box",(0.5,1.4,0.55),(0.4,-0.3,0),mat="MetalDark"),
 P("box",(1.6,1.3,0.9),(0,1.05,0)), P("box",(2.0,0.3,0.8),(0,1.75,0),mat="MetalDark"),
 P("box",(0.7,0.5,0.6),(0,2.1,0.05)), P("box",(0.5,0.12,0.05),(0,2.12,0.36),mat="EnemyEye"),
 P("box",(0.45,1.3,0.45),(-1.15,0.9,0.1)), P("box",(0.45,1.3,0.45),(1.15,0.9,0.1)),
 P("cylinder",(0.25,1.0,0.25),(-1.15,0.4,0.6),(90,0,0),"MetalDark"),
 P("cylinder",(0.25,1.0,0.25),(1.15,0.4,0.6),(90,0,0),"MetalDark"),
 P("box",(0.7,0.5,0.35),(0,2.0,-0.55),mat="MetalDark")])
M("EnemyAircraftModel",[
 P("capsule",(0.9,0.9,4.0),(0,0,0),(90,0,0)),
 P("box",(0.6,0.35,0.9),(0,0.4,1.0),mat="Glass"),
 P("wedge",(5.0,0.15,1.6),(0,0,-0.2)),
 P("wedge",(2.0,0.1,0.8),(0,0.1,-1.8)),
 P("box",(0.1,0.9,0.8),(0,0.55,-1.7)),
 P("cylinder",(0.12,1.2,0.12),(-1.2,-0.3,0.6),(90,0,0),"MetalDark"),
 P("cylinder",(0.12,1.2,0.12),(1.2,-0.3,0.6),(90,0,0),"MetalDark"),
 P("box",(0.3,0.1,0.05),(0,0.05,2.0),mat="EnemyEye"),
 P("cone",(0.5,0.8,0.5),(0,0,-2.3),(-90,0,0),"Flame")])
# --- cars: body in the renderer's paint, wheels down to y = -1, front toward +z
def car(name, body_mat=None, extra=(), length=4.2, height=1.3):
    half=length/2
    M(name,[P("box",(1.8,0.7,length),(0,-0.3,0),mat=body_mat),
            P("box",(1.6,0.6,length*0.5),(0,0.35,-0.15),mat=body_mat),
            P("box",(1.62,0.45,length*0.48),(0,0.37,-0.15),mat="Glass"),
            wheel(-0.85,-0.62,half*0.65),wheel(0.85,-0.62,half*0.65),
            wheel(-0.85,-0.62,-half*0.65),wheel(0.85,-0.62,-half*0.65),
            P("box",(0.35,0.15,0.05),(-0.6,-0.2,half),mat="Headlight"),
            P("box",(0.35,0.15,0.05),(0.6,-0.2,half),mat="Headlight"),
            P("box",(0.35,0.12,0.05),(-0.6,-0.15,-half),mat="TailLight"),
            P("box",(0.35,0.12,0.05),(0.6,-0.15,-half),mat="TailLight")]+list(extra))
car("CarModel")
car("WreckedCarModel","Burnt",[P("box",(1.5,0.2,1.0),(0,0.05,1.6),(25,10,0),"Burnt")])
def van(name, body, stripe, extra):
    M(name,[P("box",(2.1,2.1,5.2),(0,0.35,-0.3),mat=body),
            P("box",(2.0,1.2,1.4),(0,-0.05,2.9),mat=body),
            P("box",(1.9,0.5,0.06),(0,0.35,3.6),mat="Glass"),
            P("box",(2.14,0.35,5.24),(0,0.2,-0.3),mat=stripe),
            wheel(-0.95,-0.6,2.4,0.8),wheel(0.95,-0.6,2.4,0.8),wheel(-0.95,-0.6,-1.8,0.8),wheel(0.95,-0.6,-1.8,0.8),
            P("box",(0.35,0.15,0.05),(-0.7,-0.2,3.62),mat="Headlight"),
            P("box",(0.35,0.15,0.05),(0.7,-0.2,3.62),mat="Headlight")]+extra)
van("AmbulanceModel","AmbulanceWhite","AmbulanceRed",[
 P("box",(0.5,0.2,0.3),(-0.4,1.5,2.0),mat="SirenBlue"),P("box",(0.5,0.2,0.3),(0.4,1.5,2.0),mat="SirenRed"),
 P("box",(0.9,0.25,0.9),(1.06,0.9,-0.5),(0,0,90),"AmbulanceRed"),P("box",(0.25,0.9,0.9),(1.07,0.9,-0.5),mat="AmbulanceRed")])
van("FireEngineModel","FireEngineRed","Chrome",[
 P("box",(0.4,0.3,6.0),(-0.5,1.6,-0.6),mat="Chrome"),P("box",(0.4,0.3,6.0),(0.5,1.6,-0.6),mat="Chrome"),
 P("box",(0.5,0.2,0.3),(0,1.5,2.2),mat="SirenBlue")])
# --- props
M("PetrolPumpModel",[
 P("box",(9,0.5,6),(0,4.75,0),mat="PumpRed"), P("box",(9.2,0.2,6.2),(0,4.45,0),mat="PumpWhite"),
 P("cylinder",(0.4,5,0.4),(-4,1.5,-2.5),mat="PumpWhite"), P("cylinder",(0.4,5,0.4),(4,1.5,-2.5),mat="PumpWhite"),
 P("cylinder",(0.4,5,0.4),(-4,1.5,2.5),mat="PumpWhite"), P("cylinder",(0.4,5,0.4),(4,1.5,2.5),mat="PumpWhite"),
 P("box",(0.8,1.7,0.6),(-1.5,-0.15,0),mat="PumpRed"), P("box",(0.8,1.7,0.6),(1.5,-0.15,0),mat="PumpRed"),
 P("box",(0.6,0.4,0.62),(-1.5,0.4,0),mat="Headlight"), P("box",(0.6,0.4,0.62),(1.5,0.4,0),mat="Headlight"),
 P("box",(4.6,0.2,1.4),(0,-0.9,0),mat="Concrete")])
M("MeteorModel",[P("sphere",(1.6,1.4,1.7),(0,0,0),mat="Rock"),P("sphere",(1.2,1.1,1.2),(0.3,0.2,0.3),mat="Lava"),
                 P("cone",(1.2,3.0,1.2),(0,1.9,0),mat="Flame")])
M("MissileModel",[P("cylinder",(0.22,1.2,0.22),(0,0,0),(90,0,0),"MissileWhite"),
                  P("cone",(0.22,0.35,0.22),(0,0,0.77),(90,0,0),"MissileRed"),
                  P("box",(0.5,0.04,0.18),(0,0,-0.5),mat="MissileRed"),P("box",(0.04,0.5,0.18),(0,0,-0.5),mat="MissileRed"),
                  P("cone",(0.18,0.8,0.18),(0,0,-1.0),(-90,0,0),"Flame")])
M("RocketModel",[P("cylinder",(0.35,2.0,0.35),(0,0,0),(90,0,0),"MissileWhite"),
                 P("cone",(0.35,0.6,0.35),(0,0,1.3),(90,0,0),"MissileRed"),
                 P("wedge",(0.9,0.06,0.5),(0,0,-0.8),mat="MissileRed"),
                 P("cone",(0.3,1.6,0.3),(0,0,-1.8),(-90,0,0),"Flame")])
M("ShellModel",[P("cylinder",(0.05,0.14,0.05),(0,0,0),(90,0,0),"Brass")])
M("VaultDoorModel",[P("cylinder",(3.6,0.5,3.6),(0,0,0),(90,0,0),"VaultSteel"),
                    P("cylinder",(2.6,0.56,2.6),(0,0,0),(90,0,0),"Chrome"),
                    P("box",(2.2,0.2,0.2),(0,0,0.35),mat="MetalDark"),P("box",(0.2,2.2,0.2),(0,0,0.35),mat="MetalDark"),
                    P("box",(0.4,0.8,0.6),(-1.9,0,0),mat="MetalDark")])
M("MuzzleFlashModel",[P("cone",(0.3,0.6,0.3),(0,0,0.3),(90,0,0),"FlameCore")])
# --- markers: a glowing ring on the ground and a beam seen from afar
def marker(name, mat, radius=2.0, beam=40):
    M(name,[P("cylinder",(radius*2,0.08,radius*2),(0,-0.94,0),mat=mat),
            P("cylinder",(radius*1.5,0.1,radius*1.5),(0,-0.93,0),mat="Concrete"),
            P("cylinder",(0.6,beam,0.6),(0,beam/2-1,0),mat=mat),
            P("cone",(1.2,1.2,1.2),(0,2.2,0),(180,0,0),mat)])
marker("WalkPointMarker","MarkerWalk",1.8,30)
marker("PickUpMarker","MarkerPickUp",2.0,60)
marker("DropOffMarker","MarkerDropOff",2.5,60)
marker("FinalSpotMarker","MarkerFinal",2.8,80)
marker("LandingZoneMarker","MarkerLanding",4.0,40)
# --- building pieces: all unscaled, for the city's generator
M("RoofHut",[P("box",(3,2.6,3),(0,1.3,0),mat="Concrete"),P("box",(3.3,0.2,3.3),(0,2.7,0),mat="MetalDark")])
M("RoofVents",[P("box",(1.6,1.0,1.2),(0,0.5,0),mat="Chrome"),P("cylinder",(0.6,0.6,0.6),(1.4,0.3,0),mat="MetalDark")])
M("WaterTank",[P("cylinder",(3,3,3),(0,3.5,0),mat="DockPlanks"),P("cone",(3.2,0.9,3.2),(0,5.45,0),mat="MetalDark"),
               P("box",(0.2,2,0.2),(-1,1,-1),mat="MetalDark"),P("box",(0.2,2,0.2),(1,1,1),mat="MetalDark"),
               P("box",(0.2,2,0.2),(-1,1,1),mat="MetalDark"),P("box",(0.2,2,0.2),(1,1,-1),mat="MetalDark")])
M("StreetLamp",[P("cylinder",(0.2,7,0.2),(0,3.5,0),mat="MetalDark"),P("box",(1.2,0.15,0.3),(0.5,7,0),mat="MetalDark"),
                P("box",(0.5,0.15,0.3),(0.9,6.9,0),mat="StreetLamp")])
M("SignalTower",[P("box",(4,2,4),(0,1,0),mat="Concrete"),
                 P("cylinder",(1.6,50,1.6),(0,26,0),mat="CraneYellow"),
                 P("box",(5,1,5),(0,40,0),mat="MetalDark"),P("box",(3,0.6,3),(0,46,0),mat="MetalDark"),
                 P("sphere",(1.6,1.6,1.6),(0,52,0),mat="TowerLight")])
M("HospitalSign",[P("box",(4.5,1.4,0.3),(0,0,0),mat="HospitalCross"),P("box",(1.4,4.5,0.3),(0,0,0),mat="HospitalCross")])
M("ShipModel",[P("box",(14,4,50),(0,1,0),mat="ShipHull"),P("wedge",(14,4,8),(0,1,27.9),(0,180,0),"ShipHull"),
               P("box",(13.6,0.3,56),(0,3.1,2),mat="ShipDeck"),P("box",(10,7,8),(0,6.5,-18),mat="AmbulanceWhite"),
               P("box",(10.2,1,8.2),(0,8.5,-18),mat="Glass"),P("cylinder",(2,4,2),(0,11.5,-20),mat="ShipDeck"),
               P("box",(6,3,12),(-3.2,4.7,6),mat="ContainerOrange"),P("box",(6,3,12),(3.2,4.7,6),mat="ContainerBlue"),
               P("box",(6,3,12),(0,7.7,6),mat="ContainerOrange")])
M("Container",[P("box",(2.6,2.6,12),(0,1.3,0)),P("box",(2.62,0.2,12.02),(0,2.5,0),mat="MetalDark")])
M("Bollard",[P("cylinder",(0.5,0.8,0.5),(0,0.4,0),mat="MetalDark")])
M("DockCrane",[P("box",(1,30,1),(-5,15,-4),mat="CraneYellow"),P("box",(1,30,1),(5,15,-4),mat="CraneYellow"),
               P("box",(1,30,1),(-5,15,4),mat="CraneYellow"),P("box",(1,30,1),(5,15,4),mat="CraneYellow"),
               P("box",(12,2,40),(0,31,10),mat="CraneYellow"),P("box",(4,3,4),(0,28,-2),mat="MetalDark")])
M("CityHallDome",[P("cylinder",(7,2,7),(0,1,0),mat="BankStone"),P("sphere",(6,6,6),(0,2.2,0),mat="Chrome"),
                  P("cylinder",(0.2,3,0.2),(0,6,0),mat="MetalDark")])
M("Tree",[P("cylinder",(0.5,3,0.5),(0,1.5,0),mat="DockPlanks"),P("sphere",(3.2,3.6,3.2),(0,4.6,0),mat="Grass")])
json.dump({"textures":tex,"materials":mats,"models":models},open(OUT,'w'))
subprocess.run([sys.executable, os.path.join(HERE, 'format_scene.py'), OUT], check=True)
