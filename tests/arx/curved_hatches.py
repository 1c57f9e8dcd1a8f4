#!/usr/bin/python3
"""Writes with ezdxf a drawing of hatches bounded by circular arcs (bulged
polyline paths, edge paths of lines and arcs, a full circle with an island)
and by elliptic arcs, and prints, as JSON, for each hatch in drawing order the kinds of its paths'
edges and the pattern lines ezdxf's hatching gives, [[x1, y1], [x2, y2]]
each. With --read, reads the drawing instead of writing it.

ezdxf follows arcs by cubic Bezier curves of up to a quarter turn each; here
they are cut into 64 at least, so that the curves lie within 1e-10 of the
arcs and the lines compare with those cut at the exact arcs.

usage: curved_hatches.py [--read] DRAWING.dxf
"""
import json
import math
import sys

import ezdxf
from ezdxf.path import tools
from ezdxf.render import hatching

_bezier_from_ellipse = tools.cubic_bezier_from_ellipse
tools.cubic_bezier_from_ellipse = lambda ellipse, segments=1: _bezier_from_ellipse(ellipse, max(segments, 64))


def write(name):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()

    rounded = msp.add_hatch(color=1)
    rounded.set_pattern_fill("ANSI31", scale=0.2)
    rounded.paths.add_polyline_path(
        [(0.3, 0.2, 0.6), (8.1, 0.4, 0), (9.2, 6.3, -0.4), (4.4, 7.9, 1.0), (0.7, 5.2, 0)], is_closed=True)

    slot = msp.add_hatch(color=2)
    slot.set_pattern_fill("ANSI37", scale=0.3, angle=15)
    path = slot.paths.add_edge_path()
    path.add_line((20.2, 0.1), (30.1, 0.1))
    path.add_arc((30.1, 3.1), radius=3, start_angle=270, end_angle=450)
    path.add_line((30.1, 6.1), (20.2, 6.1))
    path.add_arc((20.2, 3.1), radius=3, start_angle=90, end_angle=270, ccw=False)

    ring = msp.add_hatch(color=3)
    ring.set_pattern_fill("DASH", scale=0.2, angle=30)
    ring.paths.add_edge_path(flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL).add_arc(
        (40.3, 20.7), radius=5.1, start_angle=0, end_angle=360)
    ring.paths.add_polyline_path([(38.9, 19.1), (41.6, 19.3), (41.2, 22.4), (39.1, 22.0)], is_closed=True)
    hole = ring.paths.add_edge_path()
    hole.add_arc((42.9, 21.5), radius=0.9, start_angle=20, end_angle=200)
    dx, dy = 0.9 * math.cos(math.radians(20)), 0.9 * math.sin(math.radians(20))
    hole.add_line((42.9 - dx, 21.5 - dy), (42.9 + dx, 21.5 + dy))

    oval = msp.add_hatch(color=4)
    oval.set_pattern_fill("ANSI32", scale=0.1, angle=-20)
    oval.paths.add_edge_path(flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL).add_ellipse(
        (60.2, 10.3), major_axis=(6.1, 2.2), ratio=0.55, start_angle=0, end_angle=360)
    bite = oval.paths.add_edge_path()
    bite.add_ellipse((59.1, 10.6), major_axis=(0.4, 1.7), ratio=0.6, start_angle=90, end_angle=270, ccw=False)
    bite.add_line((59.1 - 1.02, 10.6 + 0.24), (59.1 + 1.02, 10.6 - 0.24))

    arch = msp.add_hatch(color=5)
    arch.set_pattern_fill("ANSI31", scale=0.15, angle=40)
    path = arch.paths.add_edge_path()
    path.add_line((70.1, 0.2), (80.3, 0.2))
    path.add_ellipse((75.2, 0.2), major_axis=(5.1, 0.0), ratio=0.7, start_angle=0, end_angle=180)
    doc.saveas(name)


def kinds(path):
    if path.type == ezdxf.entities.BoundaryPathType.POLYLINE:
        return ["bulge" if abs(v[2]) > 0 else "line" for v in path.vertices]
    return [edge.type.name.lower() for edge in path.edges]


def main():
    name = sys.argv[-1]
    if "--read" not in sys.argv:
        write(name)
    report = []
    for hatch in ezdxf.readfile(name).modelspace().query("HATCH"):
        lines = [[[s.x, s.y], [e.x, e.y]] for s, e in hatching.hatch_entity(hatch)]
        report.append({"pattern": hatch.dxf.pattern_name, "paths": [kinds(p) for p in hatch.paths],
                       "lines": lines})
    print(json.dumps(report))


main()
