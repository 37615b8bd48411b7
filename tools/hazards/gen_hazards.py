#!/usr/bin/env python3
"""Writes the hazard templates (content/hazards/*.json) that the worlds place in their slots.

A slot's origin is the middle of its stretch of course, at floor height; +Z runs along the
course, +X to the right. Pit hazards (shuttle, turning platform, bridge) have no floor under
them: the world's death zone below catches whoever falls.

Run from the repository root:  python3 tools/hazards/gen_hazards.py
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from template_json import comp, dump, node, r  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "hazards")

LASER = [1.0, 0.15, 0.1, 1]
LASER_GLOW = [1.0, 0.1, 0.05, 1]
PLATFORM = [1.0, 0.62, 0.15, 1]
PLATFORM_EDGE = [0.35, 0.25, 0.2, 1]
METAL = [0.45, 0.47, 0.52, 1]
BALL = [0.85, 0.2, 0.3, 1]
MARK = [0.08, 0.08, 0.1, 1]
TILE = [0.78, 0.84, 0.92, 1]








def visual(name, mesh, color, position=(0, 0, 0), scale=(1, 1, 1), euler=None, emission=None):
    f = {"mesh": mesh, "color": r(list(color))}
    if emission:
        f["emission"] = r(list(emission))
    return node(name, position=position, euler=euler, scale=scale, components=[comp("MeshRenderer", f)])


def trigger(size, center=(0, 0, 0), moving=False):
    f = {"is_trigger": True, "size": r(list(size)), "center": r(list(center))}
    if moving:
        f["kinematic"] = True
    return comp("BoxCollider", f)


def deck(name, sx, sz, color, position=(0, 0, 0), thickness=0.5):
    """A solid deck whose top is at its holder's origin; the holder stays unscaled so riders
    keep their size."""
    return node(name, layer="Ground", position=[position[0], position[1] - thickness / 2.0, position[2]],
                scale=[sx, thickness, sz], components=[comp("BoxCollider"), comp("MeshRenderer", {"mesh": "Box", "color": color})])


def template(name, root):
    return {"name": "hazards/" + name, "root": root}


# --- lasers -------------------------------------------------------------------------------------

def laser_beam(name, x, length, height):
    # The lethal trigger on an unscaled holder; the drawn beam is its scaled child.
    return node(name, position=[x, height, 0], components=[
        trigger([length, 0.3, 0.3], moving=True),
        comp("Obstacle_Controller", {"m_Type_Obstacle": "Laser", "m_Type_Effect": "PLayer_Die"}),
    ], children=[visual("Beam_Visual", "Box", LASER, scale=[length, 0.14, 0.14], emission=LASER_GLOW)])


def laser_arm(name="laser_arm", speed=1.0):
    """Two laser beams on a pivot in the middle of the lane, sweeping low at 50 degrees a second
    (speed = seconds per 50 degrees): jump them as they come."""
    arm = node("Laser_Pivot", components=[
        comp("Laser_Rotate", {"m_Model_Move": "Laser_Pivot", "m_Speed": speed, "m_Type_Direction": "Y",
                              "m_Is_Clock": True, "m_Start_Angle": 0.0}),
    ], children=[
        laser_beam("Beam_Right", 2.55, 4.7, 0.6),
        laser_beam("Beam_Left", -2.55, 4.7, 0.6),
        visual("Hub", "Cylinder", METAL, position=[0, 0.6, 0], scale=[0.5, 0.3, 0.5]),
    ])
    post = node("Post", layer="Ground", position=[0, 0.35, 0], scale=[0.4, 0.7, 0.4],
                components=[comp("BoxCollider"), comp("MeshRenderer", {"mesh": "Cylinder", "color": METAL})])
    return template(name, node("Laser_Arm", children=[post, arm]))


# --- platforms ----------------------------------------------------------------------------------

def riding_platform(name, size, action="Stand", skip_stand=False, extra_children=None):
    """An unscaled holder carrying the riding trigger, with its solid deck and a marker stripe."""
    fields = {"m_New_Parent": name, "m_Type_Action_AI": action}
    if skip_stand:
        fields["m_Is_Skip_Stand"] = True
    children = [
        deck("Deck", size[0], size[1], PLATFORM),
        visual("Stripe", "Box", PLATFORM_EDGE, position=[0, 0.01, 0], scale=[0.4, 0.02, size[1] * 0.9]),
    ]
    return node(name, components=[
        trigger([size[0], 2.5, size[1]], center=[0, 1.1, 0], moving=True),
        comp("Collision_Change_Parent", fields),
    ], children=children + (extra_children or []))


SHUTTLE_DECK = (6.0, 10.0)  # width, length
SHUTTLE_TRAVEL = 2.0         # each way from the middle


def shuttle():
    """A long deck sliding over a 12-unit pit, 2 s each way: jumped onto from the near edge it is
    nearly always there; AIs ride it standing and are released as it docks at the far floor."""
    platform = riding_platform("Platform", list(SHUTTLE_DECK))
    return template("shuttle", node("Shuttle", components=[
        comp("Laser_Move_Up_Down", {"m_Index_Pos_Start": 0, "m_Pos_1": "Pos_1", "m_Pos_2": "Pos_2",
                                    "m_Model_Move": "Platform", "m_Speed": 2.0,
                                    "m_Collision_Change_Parent": "Platform"}),
    ], children=[
        # The deck runs a unit into each floor's edge, so that it docks flush for a moment at
        # both ends although it never pauses.
        node("Pos_1", position=[0, 0, -SHUTTLE_TRAVEL]),
        node("Pos_2", position=[0, 0, SHUTTLE_TRAVEL]),
        platform,
    ]))


TURN_DECK = 8.0


def turning_platform():
    """A square platform turning over a 12-unit pit at 50 degrees a second; when its front mark
    sweeps into the exit zone (the deck square to the course again) the AIs on it are released.
    Over a 12-unit pit the 8-unit deck leaves gaps of at most 2.6 units within 2 units of the
    lane's middle, whatever its angle, and its corners clear the floors."""
    front = TURN_DECK / 2.0 - 0.2
    tag = node("Jump_Tag", tag="Collision_Jump", position=[0, 0.5, front], components=[trigger([0.6, 0.6, 0.6], moving=True)])
    platform = riding_platform("Platform", [TURN_DECK, TURN_DECK], extra_children=[tag])
    zone = node("AI_Jump_Zone", position=[0, 0.5, front], components=[
        trigger([1.2, 1.5, 1.2]),
        comp("Collision_AI_Jump", {"m_Laser_Rotate": "."}),
    ])
    return template("turning_platform", node("Turning_Platform", components=[
        comp("Laser_Rotate", {"m_Model_Move": "Platform", "m_Speed": 1.0, "m_Type_Direction": "Y",
                              "m_Is_Clock": True, "m_Start_Angle": 0.0, "m_Collision_Change_Parent": "Platform"}),
    ], children=[platform, zone]))


def lift():
    """A lift pad that snaps up to a high ledge and back, resting 2.5 s at each end; the ledge is
    too high to jump onto."""
    ledge_h = 2.4
    pad = node("Lift_Pad", components=[
        trigger([8.0, 2.5, 3.0], center=[0, 1.1, 0], moving=True),
        comp("Collision_Change_Parent", {"m_New_Parent": "Lift/Lift_Pad", "m_Type_Action_AI": "Normal",
                                         "m_Is_Skip_Stand": True}),
        comp("Obj_Moving", {"m_Time_Delay": 2.5, "m_Pos_Y_Start": 0.0, "m_Pos_Y_End": ledge_h}),
    ], children=[
        deck("Deck", 8.0, 3.0, PLATFORM, thickness=0.3),
        visual("Stripe", "Box", PLATFORM_EDGE, position=[0, 0.01, 0], scale=[7.6, 0.02, 0.3]),
    ])
    ledge = node("Ledge", layer="Ground", position=[0, ledge_h / 2.0, 3.0], scale=[10.0, ledge_h, 6.0],
                 components=[comp("BoxCollider"), comp("MeshRenderer", {"mesh": "Box", "color": METAL})])
    return template("lift", node("Lift_Stage", children=[node("Lift", position=[0, 0, -1.6], children=[pad]), ledge]))


# --- balls --------------------------------------------------------------------------------------

def pendulum_arm(name, z, angle_init, speed):
    ball = node("Ball", position=[0, -5.0, 0], components=[
        comp("SphereCollider", {"is_trigger": True, "radius": 0.9, "kinematic": True}),
        comp("Obstacle_Controller", {"m_Type_Obstacle": "None", "m_Type_Effect": "PLayer_Die"}),
    ], children=[visual("Ball_Visual", "Sphere", BALL, scale=[1.8, 1.8, 1.8])])
    rod = visual("Rod", "Cylinder", METAL, position=[0, -2.5, 0], scale=[0.12, 2.5, 0.12])
    pivot = node("Pivot", position=[0, 6.0, 0], children=[rod, ball])
    return node(name, position=[0, 0, z], components=[
        comp("Obstacle_Ball", {"m_Angle_Init": angle_init, "m_Angle_Start": -60.0, "m_Angle_End": 60.0,
                               "m_Speed": speed, "m_Model_Rotate": name + "/Pivot", "m_Type_Direction": "Z"}),
    ], children=[pivot])


def pendulum(name="pendulum", speed=20.0):
    """Two heavy balls swinging across the lane under a frame, in opposite phase; each quarter
    swing of 60 degrees takes 60 / speed seconds (3 s by default), so there is time to pass under
    a ball at its turning point."""
    frame = [
        visual("Post_L", "Box", METAL, position=[-5.6, 3.2, 0], scale=[0.5, 6.4, 0.5]),
        visual("Post_R", "Box", METAL, position=[5.6, 3.2, 0], scale=[0.5, 6.4, 0.5]),
        visual("Top_Beam", "Box", METAL, position=[0, 6.3, 0], scale=[11.7, 0.4, 0.5]),
    ]
    arms = [pendulum_arm("Pendulum_A", -3.0, 30.0, speed), pendulum_arm("Pendulum_B", 3.0, -30.0, speed)]
    holders = []
    for k, z in enumerate([-3.0, 3.0]):
        holders.append(node("Frame_%d" % k, position=[0, 0, z], children=[
            visual(f["name"], "Box", METAL, position=f["position"], scale=f["scale"]) for f in frame]))
    return template(name, node("Pendulums", children=holders + arms))


def ball():
    """One rolling ball: lethal to touch, spinning as it travels."""
    return template("ball", node("Ball", components=[
        comp("Ball_Controller"),
        comp("SphereCollider", {"is_trigger": True, "radius": 0.9, "kinematic": True}),
        comp("Obstacle_Controller", {"m_Type_Obstacle": "None", "m_Type_Effect": "PLayer_Die"}),
    ], children=[
        node("Spin", components=[comp("Laser_Rotate", {"m_Model_Move": "Spin/Visual", "m_Speed": 0.4,
                                                       "m_Type_Direction": "Z", "m_Is_Clock": True})],
             children=[node("Visual", children=[
                 visual("Sphere", "Sphere", BALL, scale=[1.8, 1.8, 1.8]),
                 visual("Band", "Torus", MARK, euler=[0, 0, 90], scale=[1.6, 0.8, 1.6]),
             ])]),
    ]))


def ball_spawner(name="ball_spawner", delays=(2.0, 2.5), speed=5.0):
    """Two chutes rolling balls across the lane from opposite sides, every 2 and 2.5 s."""
    chutes = []
    for k, (x, z, delay) in enumerate([(-6.5, -4.0, delays[0]), (6.5, 4.0, delays[1])]):
        chute = "Chute_%d" % k
        chutes.append(node(chute, position=[x, 0.9, z], components=[
            comp("Ball_Rolling", {"m_Pref_Ball": "hazards/ball", "m_Pos_End": chute + "/End",
                                  "m_Time_Delay": delay, "m_Speed_Ball": speed}),
        ], children=[
            node("End", position=[-2 * x, 0, 0]),
            visual("Mouth", "Box", METAL, position=[0, 0.3, 0], scale=[1.0, 2.4, 2.4]),
        ]))
    return template(name, node("Ball_Chutes", children=chutes))


# --- tile bridge --------------------------------------------------------------------------------

ROWS, COLS = 7, 5
# An AI's current tile is the first one within 3 units of it along both axes: with a pitch above
# 3 a runner on a tile finds that tile, not the one behind or beside it.
PITCH = 3.5
TILE_SIZE = 3.2


def tile_node(i):
    row, col = divmod(i, COLS)
    x = (col - (COLS - 1) / 2.0) * PITCH
    z = -(ROWS * PITCH) / 2.0 + PITCH / 2.0 + row * PITCH
    name = "Tile_%02d" % i
    base = "Tiles/" + name
    fields = {"m_Renderer": base + "/Visual", "m_Rigidbody": base,
              "m_Marker_Select": base + "/Marker_Select", "m_Marker_Lock": base + "/Marker_Lock"}
    if col > 0:
        fields["m_Tile_Connect_Left"] = "Tiles/Tile_%02d" % (i - 1)
    if col < COLS - 1:
        fields["m_Tile_Connect_Right"] = "Tiles/Tile_%02d" % (i + 1)
    if row < ROWS - 1:
        fields["m_Tile_Connect_Top"] = "Tiles/Tile_%02d" % (i + COLS)
    # A ring on a lit tile, a cross on a wrong one: the state reads without telling colours apart.
    ring = visual("Marker_Select", "Torus", MARK, position=[0, 0.03, 0], scale=[1.5, 0.6, 1.5])
    ring["active"] = False
    cross = node("Marker_Lock", position=[0, 0.03, 0], active=False, children=[
        visual("Bar_A", "Box", MARK, euler=[0, 45, 0], scale=[1.9, 0.06, 0.3]),
        visual("Bar_B", "Box", MARK, euler=[0, -45, 0], scale=[1.9, 0.06, 0.3]),
    ])
    return node(name, layer="Ground", position=[x, 0, z], components=[
        comp("BoxCollider", {"size": [TILE_SIZE, 0.3, TILE_SIZE], "center": [0, -0.15, 0]}),
        trigger([TILE_SIZE - 0.2, 1.2, TILE_SIZE - 0.2], center=[0, 0.6, 0]),
        comp("RigidBody", {"mass": 5.0}),
        comp("Tile_Bridge", fields),
    ], children=[
        visual("Visual", "Box", TILE, position=[0, -0.15, 0], scale=[TILE_SIZE, 0.3, TILE_SIZE]),
        ring, cross,
    ])


def bridge():
    """35 tiles, five to a row over seven rows; the safe ones form one path. The zone from one
    row before the bridge puts AIs into bridge mode; it ends short of the last row's middle, so
    that an AI stepping onto the last row's safe tile is back on its waypoints and walks straight
    off the bridge rather than trying that tile's neighbours."""
    tiles = [tile_node(i) for i in range(ROWS * COLS)]
    length = ROWS * PITCH
    width = COLS * PITCH
    near = -length / 2.0
    zone_z0 = near - PITCH
    zone_z1 = length / 2.0 - PITCH / 2.0 - 0.6
    zone = node("Bridge_Zone", position=[0, 0, (zone_z0 + zone_z1) / 2.0], components=[
        trigger([width + 1.0, 3.0, zone_z1 - zone_z0], center=[0, 1.5, 0]),
        comp("Bridge_AI_Collision", {"bridge_controller": "."}),
    ])
    return template("bridge", node("Tile_Bridge", components=[
        comp("Bridge_Controller", {
            "m_Map_Bridge": ["Tiles/" + t["name"] for t in tiles],
            "m_Row_0": "Row_0",
            "m_Tile_Bridge_Row_0": ["Tiles/" + t["name"] for t in tiles[:COLS]],
        }),
    ], children=[node("Row_0", position=[0, 0, near]), node("Tiles", children=tiles), zone]))




def main():
    os.makedirs(OUT, exist_ok=True)
    made = [laser_arm(), turning_platform(), shuttle(), lift(), pendulum(), ball(), ball_spawner(), bridge(),
            # The last world's faster variants: 62.5 degrees a second, 2 s quarter swings, balls
            # every 1.5 and 2 s at 6 units a second.
            laser_arm("laser_arm_fast", 0.8), pendulum("pendulum_fast", 30.0),
            ball_spawner("ball_spawner_fast", (1.5, 2.0), 6.0)]
    for t in made:
        name = t["name"].split("/")[-1]
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(dump({"name": name, "root": t["root"]}) + "\n")
    print("wrote %d hazard templates" % len(made))
    return 0


if __name__ == "__main__":
    sys.exit(main())
