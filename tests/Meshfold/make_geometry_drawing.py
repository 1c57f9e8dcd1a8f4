#!/usr/bin/python3
"""Writes a drawing of the curve, solid, block, multiline, hatch and text
entities with ezdxf, and prints as JSON what ezdxf itself computes for each
model-space entity (its own evaluation of bulges, splines, ellipses and
block transforms, and its virtual entities for blocks and multilines and its
hatch pattern lines).

usage: make_geometry_drawing.py OUT.dxf [R2004|R2007|R2010|R2013|R2018]
"""
import json
import math
import sys

import ezdxf
from ezdxf.render import hatching

out = sys.argv[1]
version = sys.argv[2] if len(sys.argv) > 2 else "R2004"

doc = ezdxf.new(version)
msp = doc.modelspace()


def v3(p):
    return [float(p[0]), float(p[1]), float(p[2]) if len(p) > 2 else 0.0]


# Lightweight polylines: open with bulges, closed with a clockwise bulge, on a tilted plane.
msp.add_lwpolyline([(0, 0, 0), (4, 0, 0.5), (6, 3, 0), (6, 6, -1.0), (2, 8, 0)], format="xyb")
msp.add_lwpolyline([(10, 0, 0), (14, 0, -0.4142135623730951), (14, 4, 0), (10, 4, 1)], format="xyb",
                   close=True, dxfattribs={"elevation": 2.5})
msp.add_lwpolyline([(0, 0, 0.3), (3, 0, 0), (3, 2, 0)], format="xyb",
                   dxfattribs={"extrusion": (0.0, 0.6, 0.8), "elevation": 1.0})
msp.add_lwpolyline([(20, 20), (24, 20), (24, 23)])

# Splines: open, rational, closed (periodic) and with fit points.
msp.add_open_spline([(0, 10, 0), (2, 14, 1), (5, 9, 2), (8, 13, 0), (11, 10, -1), (13, 12, 0)], degree=3)
msp.add_rational_spline([(20, 10, 0), (22, 14, 0), (26, 14, 0), (28, 10, 0)], weights=[1, 3, 0.5, 1],
                        degree=3)
msp.add_spline().set_closed([(30, 10, 0), (34, 10, 0), (34, 14, 0), (30, 14, 0), (32, 12, 3)], degree=3)

# Ellipses: an open arc over the start of the turn, a full one on a tilted plane.
msp.add_ellipse((40, 0, 0), major_axis=(5, 2, 0), ratio=0.4, start_param=5.0, end_param=2.0)
msp.add_ellipse((50, 0, 3), major_axis=(0, 3, 0), ratio=0.5, dxfattribs={"extrusion": (1, 0, 0)})
# Arcs that end or start on the seam of the turn, or within rounding of it
# (as other programs write them).
turn = 2 * math.pi
for i, (start, end) in enumerate([(math.pi / 2, turn + 4 * 2 ** -50), (math.pi, turn + 2 ** -50),
                                  (math.pi, 0.0), (math.pi, turn), (turn - 3 * 2 ** -50, 2.0),
                                  (-2 ** -50, math.pi)]):
    msp.add_ellipse((60 + 10 * i, 10, 0), major_axis=(3, 1, 0), ratio=0.6, start_param=start, end_param=end)

msp.add_ray((1, 2, 3), (0, 0, 5))
msp.add_xline((1, 2, 3), (3, 4, 0))

# 2D solids: a quad (third and fourth corners crossed) and a triangle.
msp.add_solid([(60, 0), (64, 0), (60, 3), (64, 4)])
msp.add_solid([(66, 0), (70, 0), (68, 3)])

# 2D and 3D polylines.
msp.add_polyline2d([(0, 20), (5, 20), (5, 25)], close=True, dxfattribs={"elevation": (0, 0, 7)})
msp.add_polyline3d([(0, 30, 0), (5, 30, 1), (5, 35, 2)])

# Blocks: Inner holds a line, an arc and an insert of Leaf; Outer holds a
# scaled, turned Inner; model space inserts Outer scaled and turned.
leaf = doc.blocks.new("Leaf", base_point=(1, 0, 0))
leaf.add_line((1, 0, 0), (2, 1, 0))
inner = doc.blocks.new("Inner", base_point=(0.5, 0.5, 0))
inner.add_line((0, 0, 0), (3, 1, 0))
inner.add_circle((1, 1, 0), 0.5)
inner.add_blockref("Leaf", (2, 2, 0), dxfattribs={"rotation": 30})
outer = doc.blocks.new("Outer")
outer.add_blockref("Inner", (5, 0, 0), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2, "rotation": 90})
outer.add_line((0, 0, 0), (0, 4, 0))
msp.add_blockref("Outer", (100, 50, 0), dxfattribs={"xscale": 1.5, "yscale": 1.5, "zscale": 1.5,
                                                     "rotation": 45})
msp.add_blockref("Inner", (120, 50, 0))

# Multilines: the standard style, and a style of three elements with round
# and square caps.
msp.add_mline([(0, 40), (10, 40), (10, 50), (20, 45)])
capped = doc.mline_styles.new("Capped")
capped.elements.append(0.5, 1)
capped.elements.append(0.0, 2)
capped.elements.append(-0.5, 1)
capped.set_flag_state(capped.START_ROUND, True)
capped.set_flag_state(capped.END_SQUARE, True)
msp.add_mline([(30, 40), (40, 40), (40, 48)], dxfattribs={"style_name": "Capped"})

# Hatches: a pattern on a polygon with a hole, and a solid fill.
pattern = msp.add_hatch()
pattern.set_pattern_fill("ANSI31", scale=0.5)
pattern.paths.add_polyline_path([(60, 20), (70, 20), (72, 26), (60, 28)], is_closed=True, flags=1)
pattern.paths.add_polyline_path([(63, 22), (66, 22), (66, 25), (63, 25)], is_closed=True, flags=16)
dashed = msp.add_hatch()
dashed.set_pattern_fill("ANSI33", scale=0.7, angle=15)
dashed.paths.add_polyline_path([(80, 20), (90, 20), (90, 27), (80, 27)], is_closed=True, flags=1)
solid = msp.add_hatch(color=3)
solid.paths.add_polyline_path([(80, 0), (86, 0), (86, 4), (83, 6), (80, 4)], is_closed=True, flags=1)

msp.add_text("label", dxfattribs={"insert": (0, -5, 0), "height": 1.0})

doc.saveas(out)

# What ezdxf computes for each entity of the saved file.
doc = ezdxf.readfile(out)
entities = []


for e in doc.modelspace():
    t = e.dxftype()
    item = {"handle": e.dxf.handle, "type": t}
    if t == "LWPOLYLINE":
        item["closed"] = e.closed
        with e.points("xyb") as pts:
            item["count"] = len(pts)
        item["points"] = [v3(p) for p in e.vertices_in_wcs()]
        # ezdxf gives lines in world coordinates and arcs in the polyline's
        # object coordinate system; an arc always runs counter-clockwise, so
        # a clockwise segment's arc starts at the segment's end.
        ocs = e.ocs()
        with e.points("xyb") as pts:
            bulges = [p[2] for p in pts]
        segments = []
        for i, v in enumerate(e.virtual_entities()):
            if v.dxftype() == "LINE":
                segments.append({"type": "LINE", "start": v3(v.dxf.start), "end": v3(v.dxf.end)})
                continue
            z = v.dxf.center.z
            span = (v.dxf.end_angle - v.dxf.start_angle) % 360
            mid = math.radians(v.dxf.start_angle + span / 2)
            ends = [v3(p) for p in (v.start_point, v.end_point)]  # already in world coordinates
            if bulges[i] < 0:
                ends.reverse()
            segments.append({"type": "ARC", "start": ends[0], "end": ends[1],
                             "mid": v3(ocs.to_wcs((v.dxf.center.x + v.dxf.radius * math.cos(mid),
                                                   v.dxf.center.y + v.dxf.radius * math.sin(mid), z)))})
        item["segments"] = segments
    elif t == "SPLINE":
        tool = e.construction_tool()
        knots = list(tool.knots())
        degree = tool.degree
        n = tool.count
        t0, t1 = knots[degree], knots[n]
        params = [t0 + (t1 - t0) * i / 10 for i in range(11)]
        item["degree"] = degree
        item["rational"] = tool.is_rational
        item["count"] = n
        item["knots"] = knots
        item["samples"] = [[p, v3(tool.point(p))] for p in params]
    elif t == "ELLIPSE":
        tool = e.construction_tool()
        s, en = e.dxf.start_param, e.dxf.end_param
        span = (en - s) % (2 * math.pi) or 2 * math.pi
        params = [s + span * i / 10 for i in range(11)]
        item["closed"] = abs(span - 2 * math.pi) < 1e-12
        item["start"] = v3(tool.start_point)
        item["end"] = v3(tool.end_point)
        item["samples"] = [v3(p) for p in tool.vertices(params)]
    elif t in ("RAY", "XLINE"):
        item["base"] = v3(e.dxf.start)
        item["direction"] = v3(ezdxf.math.Vec3(e.dxf.unit_vector).normalize())
    elif t == "SOLID":
        item["outline"] = [v3(p) for p in e.wcs_vertices()]
    elif t == "POLYLINE":
        item["closed"] = e.is_closed
        # A 2D polyline's vertices lie in its object coordinate system at its elevation.
        ocs = e.ocs()
        z = e.dxf.elevation.z if e.is_2d_polyline else None
        item["points"] = [v3(ocs.to_wcs((p[0], p[1], z)) if z is not None else p) for p in e.points()]
    elif t == "INSERT":
        m = e.matrix44()
        # Row-major, acting on column vectors (ezdxf stores it transposed).
        item["matrix"] = [[m[c, r] for c in range(4)] for r in range(4)]
        item["block"] = e.dxf.name
        pieces = []
        for v in e.virtual_entities():
            piece = {"type": v.dxftype()}
            if v.dxftype() == "LINE":
                piece["start"], piece["end"] = v3(v.dxf.start), v3(v.dxf.end)
            elif v.dxftype() == "CIRCLE":
                piece["center"], piece["radius"] = v3(v.dxf.center), v.dxf.radius
            elif v.dxftype() == "INSERT":
                vm = v.matrix44()
                piece["matrix"] = [[vm[c, r] for c in range(4)] for r in range(4)]
            pieces.append(piece)
        item["pieces"] = pieces
    elif t == "MLINE":
        pieces = []
        for v in e.virtual_entities():
            piece = {"type": v.dxftype()}
            if v.dxftype() == "LINE":
                piece["start"], piece["end"] = v3(v.dxf.start), v3(v.dxf.end)
            elif v.dxftype() == "ARC":
                piece["start"], piece["end"] = v3(v.start_point), v3(v.end_point)
            pieces.append(piece)
        item["pieces"] = pieces
    elif t == "HATCH":
        item["solid"] = bool(e.dxf.solid_fill)
        item["lines"] = [[v3(s), v3(en)] for s, en in hatching.hatch_entity(e)]
    entities.append(item)

print(json.dumps({"version": version, "entities": entities}))
