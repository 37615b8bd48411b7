#!/usr/bin/env python3
"""Writes the four world templates (content/worlds/world_N.json) and the world list.

Each world is described below as levels made of course pieces; the script lays them out along
+Z, adds a checkpoint gate after every level (the last one at the end portal), the AI waypoints,
the death zone under the course and camera zones where the course climbs or drops.

Run from the repository root:  python3 tools/worlds/gen_worlds.py
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from template_json import comp, dump, node, r  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

LANE = 10.0          # full-width lane
FLOOR_T = 1.0        # floor thickness
GATE_DEPTH = 1.0
GATE_HEIGHT = 6.8    # posts; the crossbar sits on top
JUMP_LEAD = 1.0      # jump waypoint centre before an edge (its near face 1.25 before)
JUMP_DEPTH = 0.5     # a jump order is given where the runner enters it: keep it thin
LIP_LEAD, LIP_DEPTH = 0.25, 0.4  # the second jump zone, at the edge itself
WAYPOINT_STEP = 6.0  # spacing of ordinary waypoints
WAYPOINT_MAX = 8.0   # no two waypoints further apart than this along the course
TARGET_AHEAD = 6.0   # an ordinary waypoint's target points lie this far past its zone (at the next one), so that
                     # the direction an AI fixes when it chooses one always leads forward
# The turning platform: an 8 x 8 deck over a 12-unit pit. Its entry and exit gaps stay within
# 2.6 units for runners within 2 units of the lane's middle, whatever the deck's angle.
TURN_DECK = 8.0
TURN_PIT = 12.0
SHUTTLE_DECK = 6.0   # its width
SHUTTLE_PIT = 12.0
# The tile bridge (tools/hazards): 5 x 7 tiles at a 3.5 pitch, with the safe tile of its last row.
BRIDGE_PITCH = 3.5
BRIDGE_COLS, BRIDGE_ROWS = 5, 7
BRIDGE_SAFE = [[1], [1, 2, 3], [3, 4], [4], [2, 3, 4], [1, 2], [1]]
BRIDGE_WIDE = BRIDGE_COLS * BRIDGE_PITCH + 1.5  # the floors either side are as wide as the bridge
CAM_RAISED = [0.0, 8.0, -10.0]
CAM_DEFAULT = [0.0, 5.0, -10.0]


# Hazards spanning a pit, and whether the runners reach them by a jump.
PIT_HAZARDS = {"shuttle": True, "turning_platform": True, "bridge": False}








def box_visual(color, emission=None):
    f = {"mesh": "Box", "color": r(list(color))}
    if emission:
        f["emission"] = r(list(emission))
    return comp("MeshRenderer", f)


class World:
    def __init__(self, index, theme):
        self.index = index
        self.theme = theme
        self.z = -8.0
        self.y = 0.0
        self.floors = []
        self.waypoints = []     # (z, y, action, width, x)
        self.checkpoints = []
        self.hazards = []
        self.camera_zones = []
        self.gaps = []
        self.min_y = 0.0
        self.max_z = 0.0
        self.piece = 0
        self.end = None
        self.bridge_exit_x = None  # the first floor waypoint past a bridge leads off its safe tile

    # --- course pieces -------------------------------------------------------------------------
    def floor(self, length, width=LANE, x=0.0, label="Floor", wide=None):
        self.piece += 1
        color = self.theme["ground"][self.piece % 2]
        self.floors.append({
            "name": "%s_%02d" % (label, self.piece),
            "z0": self.z, "z1": self.z + length, "y": self.y, "width": width, "x": x, "color": color,
        })
        # Ordinary waypoints along the piece, clear of its ends. Off a bridge, the first one leads
        # straight on from its last safe tile.
        z = self.z + 2.0
        while z <= self.z + length - 2.0:
            ahead = TARGET_AHEAD
            if self.bridge_exit_x is not None:
                self.waypoints.append(self.normal_point(z, width, x, ahead=ahead, targets=[self.bridge_exit_x]))
                self.bridge_exit_x = None
            else:
                self.waypoints.append(self.normal_point(z, width, x, ahead=ahead))
            z += WAYPOINT_STEP
        self.z += length
        self.max_z = max(self.max_z, self.z)

    def normal_point(self, z, width, x=0.0, ahead=TARGET_AHEAD, y=None, targets=None):
        spread = min(3.0, max(0.0, width / 2.0 - 1.5))
        xs = targets if targets is not None else ([-spread, 0.0, spread] if spread > 0.4 else [0.0])
        return {"z": z, "y": self.y if y is None else y, "action": "Normal", "width": width, "x": x,
                "targets": [(tx, ahead) for tx in xs]}

    def jump_point(self, z, width=LANE, x=0.0, spread=None, y=None):
        # Target points just inside the zone's far half (still before the edge); the jump points
        # 4 straight ahead of them.
        if spread is None:
            spread = min(3.0, max(0.0, width / 2.0 - 1.5))
        xs = [-spread, 0.0, spread] if spread > 0.4 else [0.0]
        return {"z": z, "y": self.y if y is None else y, "action": "Jump", "width": width, "x": x, "depth": JUMP_DEPTH,
                "targets": [(tx, 0.2) for tx in xs], "jump": 4.0}

    def release_jump(self, z_from, z_to, width):
        """A deep jump zone over a platform's docking place: the AIs standing on the platform
        there when it releases them jump straight on; the ones behind walk into it and jump."""
        w = self.jump_point((z_from + z_to) / 2.0, width, spread=1.5)
        w["depth"] = z_to - z_from
        w["targets"] = [(tx, -(z_to - z_from) / 2.0 + 0.4) for tx, _ in w["targets"]]
        w["keep"] = True
        return w

    def jump_marker(self, width=None, x=0.0, spread=None):
        # As wide as the floor it stands on (a jump off a beam aims straight along it).
        if width is None:
            last = self.floors[-1] if self.floors else None
            width, x = (last["width"], last["x"]) if last else (LANE, 0.0)
        j = self.jump_point(self.z - JUMP_LEAD, width, x, spread)
        self.waypoints.append(j)
        # At the very edge a second, thin jump zone: for an AI that comes to the edge on foot
        # after all (one that flew over the first zone in a hop, or was held back at a ledge's
        # face); an AI already jumping passes it in the air, where it changes nothing.
        lip = self.jump_point(self.z - LIP_LEAD, width, x, spread)
        lip["depth"] = LIP_DEPTH
        lip["keep"] = True
        self.waypoints.append(lip)

    def gap(self, length):
        self.jump_marker()
        self.gaps.append((self.z, self.z + length))
        self.z += length

    def step(self, dy, length, width=LANE):
        if dy > 0.3:
            self.jump_marker()
        self.y += dy
        self.min_y = min(self.min_y, self.y)
        self.floor(length, width, label="Step")

    def hazard(self, kind, length, width=LANE):
        """Room for a hazard: level floor with a named slot the hazard is placed on. Pit hazards
        bring their own walkable parts and leave the slot open over the death zone."""
        z_mid = self.z + length / 2.0
        self.hazards.append({"kind": kind, "z": z_mid, "y": self.y, "length": length, "width": width})
        if kind in PIT_HAZARDS:
            if PIT_HAZARDS[kind]:
                # Onto the turning deck from the lane's middle only, where its gap stays short.
                self.jump_marker(spread=2.0 if kind == "turning_platform" else 1.5)
            self.pit_points(kind, z_mid, length)
            self.gaps.append((self.z, self.z + length))
            self.z += length
            self.max_z = max(self.max_z, self.z)
            return
        self.floor(length, width, label="Hazard_Floor")
        self.floor_hazard_points(kind, z_mid)

    def floor_hazard_points(self, kind, z_mid):
        """A laser arm is crossed in two jumps: one from just outside its sweep to near its
        middle, one from there out of it, clear of the post in the middle. The AIs spend the
        beams' turns mostly in the air."""
        if kind.startswith("laser_arm"):
            # One lane through it, beside the post (alternating sides from arm to arm): an AI
            # that lands in the middle then jumps on straight, instead of crossing the sweep on
            # foot to a lane on the other side.
            side = 2.5 if len(self.hazards) % 2 else -2.5
            for z in (z_mid - 4.7, z_mid + 0.45):
                w = self.jump_point(z, LANE, spread=2.5)
                w["targets"] = [(side, dz) for tx, dz in w["targets"][:1]]
                w["keep"] = True
                self.waypoints.append(w)

    def pit_points(self, kind, z_mid, length):
        """Waypoints over a pit hazard, so that they stay within WAYPOINT_MAX of each other. Only
        orders that cannot hurt a rider: Normal ones, and on the turning deck the jump off it."""
        z0, z1 = z_mid - length / 2.0, z_mid + length / 2.0
        if kind == "turning_platform":
            # Released riders over the deck's front half jump off at once (a rider's mover comes
            # back into the world at its release, inside this zone); the others walk up to it.
            self.waypoints.append(self.normal_point(z_mid - 2.0, TURN_DECK, ahead=1.0, targets=[-1.5, 0.0, 1.5]))
            self.waypoints.append(self.release_jump(z_mid + 1.9, z_mid + TURN_DECK / 2.0 + 0.2, TURN_DECK))
        elif kind == "shuttle":
            # Riders are released as the deck docks at the far floor and it turns back at once:
            # over its docked front part a jump zone sends them off it onto the floor.
            self.waypoints.append(self.normal_point(z0 + 5.0, 4.0, ahead=0.0, targets=[0.0]))
            self.waypoints.append(self.release_jump(z1 - 4.4, z1 + 0.3, SHUTTLE_DECK))
        elif kind == "bridge":
            # Over the rows, on their safe tiles (the AIs walk tile by tile here; the points keep
            # the spacing and lead the player's bot). Past the last row the way on starts at its
            # one safe tile.
            for r in range(0, BRIDGE_ROWS, 2):
                z = self.bridge_row_z(z_mid, r)
                xs = [self.bridge_col_x(c) for c in BRIDGE_SAFE[r]]
                self.waypoints.append(self.normal_point(z, BRIDGE_COLS * BRIDGE_PITCH, ahead=1.5, targets=xs))
            self.bridge_exit_x = self.bridge_col_x(BRIDGE_SAFE[-1][0])
        else:
            n = int(math.ceil(length / WAYPOINT_MAX))
            for k in range(1, n):
                self.waypoints.append(self.normal_point(z0 + length * k / n, 4.0, ahead=0.0, targets=[0.0]))

    @staticmethod
    def bridge_row_z(z_mid, row):
        return z_mid - BRIDGE_ROWS * BRIDGE_PITCH / 2.0 + BRIDGE_PITCH / 2.0 + row * BRIDGE_PITCH

    @staticmethod
    def bridge_col_x(col):
        return (col - (BRIDGE_COLS - 1) / 2.0) * BRIDGE_PITCH

    def camera_zone(self, z0, z1, y0, y1):
        self.camera_zones.append((z0, z1, min(y0, y1), max(y0, y1)))

    def checkpoint(self, end=False):
        # A calm, full-width stretch: 5 units of floor behind the gate and around the spawn point.
        z_gate = self.z + 5.0
        length = 22.0 if end else 13.0
        self.floor(length, LANE if not end else 16.0, label="End_Platform" if end else "Check_Floor")
        self.checkpoints.append({"z": z_gate, "y": self.y, "end": end})
        if end:
            self.end = {"z": z_gate + 11.0, "y": self.y}

    # --- output --------------------------------------------------------------------------------
    def edges(self, f):
        """How each end of a floor piece meets the course: "on" (the course goes on at the same
        height or climbs), "step" (a lower floor adjoins it) or "gap" (nothing adjoins it: a gap or
        a pit hazard). Steps and gaps get a rim; a gap's end face is dark, as a drop into the void."""
        out = []
        for end, z in ((-1, f["z0"]), (1, f["z1"])):
            touching = [o for o in self.floors if o is not f and (abs(o["z0"] - z) < 0.01 or abs(o["z1"] - z) < 0.01)]
            if any(o["y"] >= f["y"] - 0.01 for o in touching):
                continue
            out.append((end, "step" if touching else "gap"))
        return out

    def course_nodes(self):
        # Each piece: the collider, a side body in a colour of its own (never the floor's), a thin
        # coloured deck on top, and a rim of contrasting stripes along every edge that drops away
        # (the lane's sides and the ends at gaps and steps down), so that a gap reads as a gap.
        out = []
        t = self.theme
        deck_t = 0.06
        rim_w = 0.3
        for f in self.floors:
            length = f["z1"] - f["z0"]
            w = f["width"]
            top = FLOOR_T / 2.0
            parts = [
                node("Body", position=[0, -deck_t / 2.0, 0], scale=[w, FLOOR_T - deck_t, length],
                     components=[box_visual(t["side"])]),
                node("Deck", position=[0, top - deck_t / 2.0, 0], scale=[w, deck_t, length],
                     components=[box_visual(f["color"])]),
            ]
            if w >= 4.0:
                for side, label in ((-1, "Edge_L"), (1, "Edge_R")):
                    parts.append(node(label, position=[side * (w / 2.0 - rim_w / 2.0), top + 0.01, 0],
                                      scale=[rim_w, 0.02, length], components=[box_visual(t["rim"])]))
            for end, kind in self.edges(f):
                label = "Front" if end < 0 else "Back"
                parts.append(node("Rim_" + label, position=[0, top + 0.011, end * (length / 2.0 - rim_w / 2.0)],
                                  scale=[w, 0.022, rim_w], components=[box_visual(t["rim"])]))
                if kind == "gap":
                    parts.append(node("Drop_" + label, position=[0, 0, end * (length / 2.0 + 0.01)],
                                      scale=[w, FLOOR_T, 0.02], components=[box_visual(t["drop"])]))
            out.append(node(f["name"], layer="Ground",
                            position=[f["x"], f["y"] - FLOOR_T / 2.0, (f["z0"] + f["z1"]) / 2.0],
                            components=[comp("BoxCollider", {"size": [w, FLOOR_T, length]})], children=parts))
        return out

    def void_nodes(self):
        """A dark floor far below the course, under its whole length: looking down into a gap shows
        a deep, dark drop instead of the bright cloud sea. Visual only, below the death zone."""
        length = self.max_z + 60.0
        return node("Void", position=[0, self.min_y - 16.0, self.max_z / 2.0], scale=[26.0, 1.0, length],
                    components=[comp("MeshRenderer", {"mesh": "Box", "color": r(list(self.theme["void"])),
                                                      "cast_shadows": False, "receive_shadows": False})])

    def scenery_nodes(self):
        """Decoration beside and above the course: no colliders, so it never meets a runner."""
        t = self.theme
        rng = random.Random(1000 + self.index)
        out = []
        z = -10.0
        n = 0
        while z < self.max_z + 20.0:
            for side in (-1, 1):
                x = side * rng.uniform(17.0, 28.0)
                y = self.floor_height_near(z) + rng.uniform(-4.0, 1.0)
                k = rng.uniform(0.8, 1.4)
                out.append(t["decor"](n, [x, y, z + rng.uniform(-4.0, 4.0)], k, rng, t))
                n += 1
            z += rng.uniform(16.0, 24.0)
        z = 0.0
        while z < self.max_z + 40.0:
            x = rng.choice([-1, 1]) * rng.uniform(8.0, 40.0)
            y = self.floor_height_near(z) + rng.uniform(12.0, 20.0)
            k = rng.uniform(1.0, 2.0)
            puffs = [node("Puff_%d" % i, position=[dx * k, dy * k, dz * k], scale=[sz * k] * 3,
                          components=[comp("MeshRenderer", {"mesh": "Sphere", "color": t["cloud"], "cast_shadows": False})])
                     for i, (dx, dy, dz, sz) in enumerate([(0, 0, 0, 2.2), (1.3, -0.2, 0.2, 1.6), (-1.2, -0.3, -0.1, 1.5),
                                                           (0.4, 0.5, 0.1, 1.5)])]
            out.append(node("Cloud_%02d" % n, position=[x, y, z], children=puffs))
            n += 1
            z += rng.uniform(22.0, 34.0)
        return node("Scenery", children=out)

    def floor_height_near(self, z):
        best = None
        for f in self.floors:
            d = 0.0 if f["z0"] <= z <= f["z1"] else min(abs(z - f["z0"]), abs(z - f["z1"]))
            if best is None or d < best[0]:
                best = (d, f["y"])
        return best[1] if best else 0.0

    def checkpoint_nodes(self):
        holders = []
        t = self.theme
        for i, cp in enumerate(self.checkpoints):
            name = "Check_Point_%d" % i
            base = "Check_Points/%s" % name
            half = (16.0 if cp["end"] else LANE) / 2.0
            gate = node("Gate", position=[0, 0, 0], components=[
                comp("BoxCollider", {"is_trigger": True, "size": [half * 2.0, 3.0, GATE_DEPTH], "center": [0, 1.5, 0]}),
                comp("Check_Point_Controller", {
                    "m_Collider": base + "/Gate",
                    "m_Pos_Spawn": base + "/Gate/Spawn",
                    "m_Pos_Effect": base + "/Gate/Effect",
                    "m_Is_End_Map": cp["end"],
                }),
            ], children=[
                node("Spawn", position=[0, 0, 2.0]),
                node("Effect", position=[0, 1.5, 0]),
            ])
            # The crossbar stands clear above the follow camera (five units over the floor), so it
            # never sits across the view of the runner or of the course ahead.
            posts = [
                node("Post_L", position=[-half - 0.4, GATE_HEIGHT / 2.0, 0], scale=[0.6, GATE_HEIGHT, 0.6],
                     components=[box_visual(t["gate"])]),
                node("Post_R", position=[half + 0.4, GATE_HEIGHT / 2.0, 0], scale=[0.6, GATE_HEIGHT, 0.6],
                     components=[box_visual(t["gate"])]),
                node("Banner", position=[0, GATE_HEIGHT + 0.2, 0], scale=[half * 2.0 + 1.4, 0.5, 0.6],
                     components=[box_visual(t["gate"], t.get("gate_glow"))]),
            ]
            holders.append(node(name, position=[0, cp["y"], cp["z"]], children=[gate] + posts))
        start = [0.0, 0.0, -2.0]
        links = ["Check_Points/Check_Point_%d" % i for i in range(len(self.checkpoints))]
        return node("Check_Points", components=[
            comp("Check_Point_Manager", {"m_All_Check_Point": links, "m_Pos_Start": start}),
        ], children=holders)

    def floor_at(self, z):
        # A floor under z, well inside one if it can (pieces meet end to end).
        inside = [f for f in self.floors if f["z0"] <= z <= f["z1"]]
        inside.sort(key=lambda f: -min(z - f["z0"], f["z1"] - z))
        return inside[0] if inside else None

    def waypoint_nodes(self):
        # Keep course order and drop ordinary points crowding a jump point.
        pts = sorted(self.waypoints, key=lambda w: w["z"])
        kept = []
        for w in pts:
            if w["action"] == "Normal" and not w.get("keep"):
                if any(abs(w["z"] - o["z"]) < 2.5 for o in pts if o["action"] == "Jump"):
                    continue
            if kept and w["z"] - kept[-1]["z"] < 1.0 and not w.get("keep"):
                continue
            kept.append(w)
        # Fill stretches of floor left longer than WAYPOINT_MAX without a waypoint.
        filled = []
        for w in kept:
            if filled:
                prev = filled[-1]
                gap = w["z"] - prev["z"]
                if gap > WAYPOINT_MAX:
                    # Evenly between the two, on the floor there.
                    n = int(math.ceil(gap / WAYPOINT_STEP))
                    for k in range(1, n):
                        z = prev["z"] + gap * k / n
                        f = self.floor_at(z)
                        if f:
                            filled.append(self.normal_point(z, f["width"], f["x"], y=f["y"]))
            filled.append(w)
        kept = filled
        for w in kept:
            if w["action"] == "Normal":
                w["targets"] = self.funnel(self.reach_on_foot(w))
        children = []
        links = []
        for i, w in enumerate(kept):
            name = "Point_AI_%02d" % i
            base = "Waypoints/" + name
            xs = w["targets"]
            reach = w.get("jump", 4.0)
            targets = [node("Target_%d" % k, position=[x, 0, dz]) for k, (x, dz) in enumerate(xs)]
            jumps = [node("Jump_%d" % k, position=[x, 0, dz + reach]) for k, (x, dz) in enumerate(xs)]
            fields = {
                "m_Type_Action_AI": w["action"],
                "m_Power_Jump": 1.0,
                "m_All_Pos_Target": [base + "/Target_%d" % k for k in range(len(xs))],
                "m_All_Target_Jump": [base + "/Jump_%d" % k for k in range(len(xs))],
            }
            depth = w.get("depth", 1.0)
            children.append(node(name, position=[w["x"], w["y"], w["z"]], components=[
                comp("BoxCollider", {"is_trigger": True, "size": [w["width"], 3.0, depth], "center": [0, 1.5, 0]}),
                comp("Point_AI", fields),
            ], children=targets + jumps))
            links.append(base)
        return node("Waypoints", components=[comp("Map_Point_AI_Manager", {"m_All_Point_AI_In_Maps": links})],
                    children=children)

    def reach_on_foot(self, w):
        """Target points no further ahead than the floor goes on without a gap or a step up."""
        if w.get("keep") or any(dz <= 0.0 for _, dz in w["targets"]):
            return w
        ends = [g0 for g0, _ in self.gaps if g0 > w["z"]]
        floors = sorted(self.floors, key=lambda f: f["z0"])
        for a, b in zip(floors, floors[1:]):
            if b["z0"] > w["z"] and b["y"] > a["y"] + 0.3:
                ends.append(b["z0"])
        limit = min(ends) - 0.5 if ends else w["z"] + TARGET_AHEAD
        ahead = max(0.5, min(TARGET_AHEAD, limit - w["z"]))
        w["targets"] = [(tx, ahead) for tx, _ in w["targets"]]
        return w

    def funnel(self, w, look=9.0):
        """An ordinary waypoint's target points, drawn in to the narrowest floor within `look`
        units ahead, so that an AI lines up with a beam before it reaches it."""
        narrowest = None
        for f in self.floors:
            if f["z1"] > w["z"] and f["z0"] < w["z"] + look and (narrowest is None or f["width"] < narrowest["width"]):
                narrowest = f
        if narrowest is None or narrowest["width"] >= w["width"]:
            return w["targets"]
        half = max(0.0, narrowest["width"] / 2.0 - 0.8)
        out = []
        for tx, dz in w["targets"]:
            x = min(max(tx + w["x"], narrowest["x"] - half), narrowest["x"] + half) - w["x"]
            if all(abs(x - o[0]) > 0.3 for o in out):
                out.append((x, dz))
        return out

    def death_zone_nodes(self):
        # One wide trigger under the whole course, 8 units below its lowest floor.
        length = self.max_z + 40.0
        return node("Death_Zones", children=[
            node("Death_Zone", position=[0, self.min_y - 8.0, self.max_z / 2.0], components=[
                comp("BoxCollider", {"is_trigger": True, "size": [80.0, 4.0, length]}),
                comp("Detect_Died"),
            ]),
        ])

    def camera_zone_nodes(self):
        out = []
        for i, (z0, z1, y0, y1) in enumerate(self.camera_zones):
            out.append(node("Camera_Zone_%d" % i, position=[0, y0, (z0 + z1) / 2.0], components=[
                comp("BoxCollider", {"is_trigger": True, "size": [LANE + 2.0, (y1 - y0) + 6.0, z1 - z0],
                                     "center": [0, ((y1 - y0) + 6.0) / 2.0 - 0.5, 0]}),
                comp("Collision_Change_Cam", {"m_Offset_Cams": CAM_RAISED, "m_Offset_Cam_Exit": CAM_DEFAULT}),
            ]))
        return node("Camera_Zones", children=out)

    def hazard_nodes(self):
        out = []
        for i, h in enumerate(self.hazards):
            name = "Slot_%02d_%s" % (i, h["kind"])
            template = "hazards/" + h["kind"]
            has = os.path.isfile(os.path.join(CONTENT, template + ".json"))
            out.append(node(name, position=[0, h["y"], h["z"]], template=template if has else None))
        return node("Hazards", children=out)

    def hazard_span_nodes(self):
        # The stretch of course each hazard slot takes (scale = width x 1 x length), for tools and
        # tests that walk the course around the hazards.
        out = [node("Span_%02d" % i, position=[0, h["y"], h["z"]], scale=[h["width"], 1.0, h["length"]])
               for i, h in enumerate(self.hazards)]
        return node("Hazard_Spans", children=out)

    def stage_end_nodes(self):
        e = self.end
        t = self.theme
        effects = []
        links = []
        for k, (x, dz) in enumerate([(-6.0, -6.0), (6.0, -6.0), (-6.0, 4.0), (6.0, 4.0)]):
            name = "End_Effect_%d" % k
            effects.append(node(name, position=[x, 0.2, dz], active=False, components=[
                comp("ParticleSystem", {"looping": True, "rate_over_time": 30.0, "shape": "Cone", "cone_angle": 20.0,
                                        "start_speed_min": 4.0, "start_speed_max": 7.0, "gravity": 4.0,
                                        "palette": [t["portal"], t["gate"], [1, 1, 1, 1]], "look": "Flake"}),
            ]))
            links.append("Stage_End/" + name)
        portal = node("Portal_Effect", position=[0, 2.5, 0], active=False, components=[
            comp("ParticleSystem", {"looping": True, "rate_over_time": 60.0, "shape": "Ring", "shape_radius": 2.0,
                                    "orbit_speed": 2.0, "start_speed_min": 0.2, "start_speed_max": 0.6,
                                    "palette": [t["portal"], [1, 1, 1, 1]], "emissive": True}),
        ])
        frame = node("Portal_Frame", position=[0, 2.5, 0], euler=[90, 0, 0], scale=[5.0, 5.0, 5.0], components=[
            comp("MeshRenderer", {"mesh": "Torus", "color": t["portal"], "emission": [c * 0.6 for c in t["portal"][:3]] + [1]}),
        ])
        return node("Stage_End", position=[0, e["y"], e["z"]], components=[
            comp("Stage_End_Controller", {"m_All_Effect": links, "m_Effect_Portal": "Stage_End/Portal_Effect"}),
        ], children=[frame, portal] + effects)

    def template(self):
        t = self.theme
        # Below the floors' undersides the void darkens all the way down to its floor.
        env_fields = dict(t["environment"], void_color=r(list(t["void"][:3])), void_top=self.min_y - FLOOR_T,
                          void_depth=12.0)
        env = node("Sky", components=[comp("Environment", env_fields)])
        sun = node("Sun", euler=[50, -30, 0], components=[comp("Light", t["light"])])
        root = node("World_%d" % self.index, components=[
            comp("Map_Controller", {
                "m_Check_Point_Manager": "Check_Points",
                "m_Stage_End_Controller": "Stage_End",
                "m_Map_Point_AI_Manager": "Waypoints",
            }),
        ], children=[
            env, sun,
            node("Course", children=self.course_nodes()),
            self.void_nodes(),
            self.checkpoint_nodes(),
            self.waypoint_nodes(),
            self.death_zone_nodes(),
            self.camera_zone_nodes(),
            self.hazard_nodes(),
            self.hazard_span_nodes(),
            self.stage_end_nodes(),
            self.scenery_nodes(),
        ])
        return {"name": "world_%d" % self.index, "root": root}


# --- the four worlds ---------------------------------------------------------------------------
# A hazard never starts at the landing of a gap nor ends at a take-off: 4 units of calm floor
# lie between. Each level is a list of pieces: ("run", L), ("gap", L), ("step", dy, L), ("hazard", kind, L),
# ("beam", L) a narrow 2-unit beam, ("climb", [dy...], L) steps inside a camera zone.

def shape(name, mesh, color, position, scale, euler=None, emission=None):
    f = {"mesh": mesh, "color": r(list(color))}
    if emission:
        f["emission"] = r(list(emission))
    return node(name, position=position, scale=scale, euler=euler, components=[comp("MeshRenderer", f)])


def decor_meadow(n, pos, k, rng, t):
    """A floating grass island with a tree."""
    return node("Island_%02d" % n, position=pos, children=[
        shape("Grass", "Cylinder", [0.5, 0.82, 0.45, 1], [0, 0, 0], [6 * k, 0.4 * k, 6 * k]),
        shape("Rock", "Sphere", [0.62, 0.55, 0.5, 1], [0, -1.6 * k, 0], [5.2 * k, 4 * k, 5.2 * k]),
        shape("Trunk", "Cylinder", [0.55, 0.36, 0.24, 1], [0.8 * k, 1.2 * k, 0.5 * k], [0.35 * k, 0.8 * k, 0.35 * k]),
        shape("Crown", "Sphere", [0.35, 0.72, 0.38, 1], [0.8 * k, 2.5 * k, 0.5 * k], [1.8 * k, 1.6 * k, 1.8 * k]),
    ])


def decor_desert(n, pos, k, rng, t):
    """A sandstone mesa with a cactus."""
    h = rng.uniform(2.0, 4.0) * k
    return node("Mesa_%02d" % n, position=pos, children=[
        shape("Mesa", "Cylinder", [0.86, 0.52, 0.32, 1], [0, 0, 0], [5 * k, h, 5 * k]),
        shape("Cap", "Cylinder", [0.95, 0.66, 0.42, 1], [0, h + 0.1, 0], [5.2 * k, 0.2, 5.2 * k]),
        shape("Cactus", "Capsule", [0.3, 0.62, 0.35, 1], [1.2 * k, h + 1.2 * k, 0.6 * k], [0.5 * k, 0.8 * k, 0.5 * k]),
        shape("Arm", "Capsule", [0.3, 0.62, 0.35, 1], [1.6 * k, h + 1.4 * k, 0.6 * k], [0.3 * k, 0.4 * k, 0.3 * k],
              euler=[0, 0, -50]),
    ])


def decor_ice(n, pos, k, rng, t):
    """An ice floe with crystals."""
    return node("Floe_%02d" % n, position=pos, children=[
        shape("Floe", "Cylinder", [0.9, 0.96, 1.0, 1], [0, 0, 0], [6 * k, 0.5 * k, 6 * k]),
        shape("Berg", "Sphere", [0.78, 0.9, 0.98, 1], [0, -1.4 * k, 0], [5 * k, 3.4 * k, 5 * k]),
        shape("Crystal_A", "Box", [0.55, 0.85, 1.0, 1], [0.6 * k, 1.4 * k, 0], [0.8 * k, 2.4 * k, 0.8 * k],
              euler=[0, 45, 12], emission=[0.1, 0.25, 0.35, 1]),
        shape("Crystal_B", "Box", [0.7, 0.95, 1.0, 1], [-1.1 * k, 0.9 * k, 0.7 * k], [0.6 * k, 1.6 * k, 0.6 * k],
              euler=[0, 20, -15], emission=[0.1, 0.25, 0.35, 1]),
    ])


def decor_volcano(n, pos, k, rng, t):
    """A basalt rock with a glowing lava pool."""
    return node("Basalt_%02d" % n, position=pos, children=[
        shape("Rock", "Sphere", [0.22, 0.2, 0.26, 1], [0, -1.2 * k, 0], [5.5 * k, 4 * k, 5.5 * k]),
        shape("Rim", "Cylinder", [0.3, 0.26, 0.32, 1], [0, 0.6 * k, 0], [4.4 * k, 0.3 * k, 4.4 * k]),
        shape("Lava", "Cylinder", [1.0, 0.45, 0.1, 1], [0, 0.75 * k, 0], [3.2 * k, 0.2 * k, 3.2 * k],
              emission=[0.9, 0.35, 0.05, 1]),
    ])


THEMES = {
    1: {"ground": [[0.46, 0.84, 0.36, 1], [0.56, 0.9, 0.44, 1]], "gate": [1.0, 0.84, 0.25, 1],
        "portal": [0.3, 0.7, 1.0, 1], "gate_glow": None,
        "environment": {"sky_top": [0.27, 0.52, 0.93], "sky_horizon": [0.78, 0.9, 1.0], "fog_color": [0.78, 0.88, 0.99]},
        "light": {"color": [1.0, 0.96, 0.88], "intensity": 1.0},
        "side": [0.45, 0.31, 0.2, 1], "rim": [1, 1, 1, 1], "drop": [0.12, 0.1, 0.12, 1], "void": [0.1, 0.14, 0.24, 1], "cloud": [1, 1, 1, 1], "decor": decor_meadow},
    2: {"ground": [[0.93, 0.76, 0.48, 1], [0.98, 0.84, 0.58, 1]], "gate": [0.95, 0.35, 0.25, 1],
        "portal": [1.0, 0.45, 0.8, 1], "gate_glow": None,
        "environment": {"sky_top": [0.55, 0.35, 0.75], "sky_horizon": [1.0, 0.72, 0.5], "fog_color": [1.0, 0.8, 0.62]},
        "light": {"color": [1.0, 0.85, 0.7], "intensity": 1.05},
        "side": [0.6, 0.33, 0.22, 1], "rim": [0.42, 0.15, 0.08, 1], "drop": [0.2, 0.09, 0.07, 1], "void": [0.2, 0.1, 0.14, 1], "cloud": [1, 0.88, 0.9, 1], "decor": decor_desert},
    3: {"ground": [[0.72, 0.86, 0.96, 1], [0.84, 0.93, 1.0, 1]], "gate": [0.25, 0.45, 0.95, 1],
        "portal": [0.4, 1.0, 0.8, 1], "gate_glow": None,
        "environment": {"sky_top": [0.18, 0.45, 0.6], "sky_horizon": [0.75, 0.95, 0.98], "fog_color": [0.8, 0.94, 0.98]},
        "light": {"color": [0.9, 0.95, 1.0], "intensity": 0.95},
        "side": [0.32, 0.42, 0.6, 1], "rim": [0.12, 0.28, 0.8, 1], "drop": [0.08, 0.12, 0.2, 1], "void": [0.06, 0.14, 0.2, 1], "cloud": [1, 1, 1, 1], "decor": decor_ice},
    4: {"ground": [[0.42, 0.38, 0.52, 1], [0.5, 0.46, 0.6, 1]], "gate": [1.0, 0.55, 0.1, 1],
        "portal": [1.0, 0.3, 0.2, 1], "gate_glow": [0.8, 0.35, 0.05, 1],
        "environment": {"sky_top": [0.08, 0.05, 0.2], "sky_horizon": [0.45, 0.2, 0.35], "fog_color": [0.35, 0.2, 0.3],
                        "ambient_sky": [0.45, 0.4, 0.6]},
        "light": {"color": [1.0, 0.8, 0.7], "intensity": 0.9},
        "side": [0.16, 0.13, 0.2, 1], "rim": [1.0, 0.55, 0.15, 1], "drop": [0.06, 0.03, 0.06, 1], "void": [0.05, 0.02, 0.05, 1], "cloud": [0.35, 0.28, 0.4, 1], "decor": decor_volcano},
}

WORLDS = {
    # Gaps, steps, ledges, shuttle platforms; a lift and a first slow pendulum.
    1: [
        [("run", 14), ("gap", 2.5), ("run", 10), ("gap", 2.5), ("run", 10)],
        [("run", 8), ("climb", [1.0, 1.0, 1.2], 6), ("run", 8)],
        [("run", 6), ("hazard", "shuttle", SHUTTLE_PIT), ("run", 8), ("gap", 3), ("run", 8)],
        [("climb", [-1.2, -1.0, -1.0], 7), ("run", 4), ("gap", 3), ("run", 6), ("hazard", "pendulum", 14), ("run", 4)],
        [("run", 6), ("hazard", "lift", 12), ("run", 6), ("gap", 3), ("run", 6)],
    ],
    # Rotating laser arms, turning platforms; gaps and shuttles.
    2: [
        [("run", 8), ("hazard", "laser_arm", 16), ("run", 6)],
        [("run", 6), ("hazard", "laser_arm", 16), ("run", 8)],
        [("run", 8), ("hazard", "turning_platform", TURN_PIT), ("run", 8)],
        [("run", 6), ("hazard", "shuttle", SHUTTLE_PIT), ("run", 8), ("gap", 3), ("run", 6)],
        [("run", 6), ("climb", [1.0, 1.2, 1.0], 6), ("hazard", "laser_arm", 16), ("run", 4)],
        [("run", 6), ("hazard", "turning_platform", TURN_PIT), ("run", 8), ("gap", 3), ("run", 8)],
    ],
    # Pendulums, rolling balls, the tile bridge; lasers and lifts.
    3: [
        [("run", 8), ("hazard", "pendulum", 14), ("run", 6)],
        [("run", 6), ("hazard", "ball_spawner", 20), ("run", 6)],
        [("run", 6, BRIDGE_WIDE), ("hazard", "bridge", BRIDGE_ROWS * BRIDGE_PITCH + 0.5), ("run", 6, BRIDGE_WIDE)],
        [("run", 6), ("gap", 3), ("run", 6), ("hazard", "laser_arm", 16), ("run", 4)],
        [("run", 6), ("hazard", "lift", 12), ("run", 6), ("hazard", "pendulum", 14), ("run", 4)],
        [("climb", [1.0, 1.2, 1.0], 6), ("hazard", "ball_spawner", 20), ("run", 4)],
        [("run", 6), ("gap", 3), ("run", 4), ("hazard", "pendulum", 14), ("run", 4), ("gap", 3), ("run", 6)],
    ],
    # Everything combined, a second tile bridge, faster hazards.
    4: [
        [("run", 8), ("gap", 3), ("run", 6), ("hazard", "laser_arm", 16), ("run", 4)],
        [("run", 6), ("beam", 12), ("run", 6), ("hazard", "pendulum", 14), ("run", 4)],
        [("run", 6), ("hazard", "turning_platform", TURN_PIT), ("run", 8), ("gap", 3), ("run", 6)],
        [("run", 6, BRIDGE_WIDE), ("hazard", "bridge", BRIDGE_ROWS * BRIDGE_PITCH + 0.5), ("run", 6, BRIDGE_WIDE)],
        [("run", 6), ("hazard", "ball_spawner_fast", 20), ("run", 4), ("gap", 3), ("run", 6)],
        [("climb", [1.2, 1.0, 1.2], 6), ("hazard", "shuttle", SHUTTLE_PIT), ("run", 4)],
        [("run", 6), ("beam", 10), ("gap", 3), ("run", 4), ("hazard", "laser_arm_fast", 16), ("run", 4)],
        [("run", 6), ("hazard", "lift", 12), ("run", 6), ("hazard", "pendulum_fast", 14), ("run", 4), ("gap", 3), ("run", 6)],
    ],
}


def build(index):
    w = World(index, THEMES[index])
    levels = WORLDS[index]
    for li, level in enumerate(levels):
        for piece in level:
            kind = piece[0]
            if kind == "run":
                w.floor(piece[1], width=piece[2] if len(piece) > 2 else LANE)
            elif kind == "gap":
                w.gap(piece[1])
            elif kind == "step":
                w.step(piece[1], piece[2])
            elif kind == "hazard":
                w.hazard(piece[1], piece[2])
            elif kind == "beam":
                w.floor(piece[1], width=2.0, label="Beam")
            elif kind == "climb":
                z0, y0 = w.z - 2.0, w.y
                for dy in piece[1]:
                    w.step(dy, piece[2])
                w.camera_zone(z0, w.z + 2.0, y0, w.y)
            else:
                raise ValueError(kind)
        w.checkpoint(end=(li == len(levels) - 1))
    return w




def main():
    out_dir = os.path.join(CONTENT, "worlds")
    os.makedirs(out_dir, exist_ok=True)
    counts = []
    for i in sorted(WORLDS):
        w = build(i)
        counts.append(len(w.checkpoints))
        with open(os.path.join(out_dir, "world_%d.json" % i), "w") as f:
            f.write(dump(w.template()) + "\n")
    world_list = {"name": "worlds", "root": node("Map_Manager", components=[comp("Map_Manager", {
        "m_All_Prefap_Maps": ["worlds/world_%d" % i for i in sorted(WORLDS)],
        "m_Max_Level_In_Maps": counts,
    })])}
    with open(os.path.join(out_dir, "worlds.json"), "w") as f:
        f.write(dump(world_list) + "\n")
    print("wrote %d worlds with %s levels" % (len(WORLDS), counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
