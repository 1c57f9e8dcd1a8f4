#!/usr/bin/python3
"""Writes a drawing of splines given by fit points alone with ezdxf, and
prints for each, in drawing order, the fit points and the control points and
knots of ezdxf's own construction of the curve through them, as JSON.

usage: fit_splines.py OUT.dxf
"""
import json
import math
import sys

import ezdxf
from ezdxf.math import fit_points_to_cad_cv

CASES = [
    ([(0, 0, 0), (1, 1, 0), (2, 0, 1), (3, 1, 1), (4, 0, 0)], None),
    ([(0, 0, 0), (3, 4, 0), (10, 0, 0)], None),
    ([(0, 0, 0), (1, 2, 0), (5, 2, 0), (6, 0, 0)], ((0, 1, 0), (1, -1, 0))),
    ([(math.cos(a / 2), math.sin(a / 2), a / 10) for a in range(12)], None),
    ([(0, 0, 0), (0.1, 0.5, 0), (4, 0.6, 0), (4.2, 3, 0), (9, 3.1, 0), (9.5, -2, 0)], ((1, 0, 0), (0, -1, 0))),
]


def main():
    doc = ezdxf.new("R2007")
    msp = doc.modelspace()
    report = []
    for points, tangents in CASES:
        spline = msp.add_spline(points)
        if tangents:
            spline.dxf.start_tangent, spline.dxf.end_tangent = tangents
        curve = fit_points_to_cad_cv(points, tangents=tangents)
        report.append({"fit_points": [list(p) for p in points],
                       "control_points": [list(p) for p in curve.control_points],
                       "knots": list(curve.knots())})
    doc.saveas(sys.argv[1])
    print(json.dumps(report))


main()
