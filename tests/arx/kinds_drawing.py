#!/usr/bin/python3
"""Writes with ezdxf a drawing of kinds the host keeps but does not model,
or models only in part: a multiline, a paragraph of text, a dimension, a
leader, a hatch bounded by an arc and a
circle, a fit-point spline, a 2D polyline with bulges and an entity of a
dashed linetype, in model space and in a block.

usage: kinds_drawing.py OUT.dxf
"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2007", setup=True)
    msp = doc.modelspace()
    msp.add_mline([(0, 0), (10, 0), (10, 5)])
    msp.add_mtext("Kept\\Ptext", dxfattribs={"layer": "Notes"})
    msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0)).render()
    msp.add_leader([(0, 0), (2, 2), (4, 2)])
    hatch = msp.add_hatch(color=3)
    path = hatch.paths.add_edge_path()
    path.add_line((0, 0), (10, 0))
    path.add_arc((10, 5), radius=5, start_angle=270, end_angle=450)
    path.add_line((10, 10), (0, 10))
    path.add_line((0, 10), (0, 0))
    circle = msp.add_hatch(color=4)
    circle.paths.add_edge_path().add_arc((30, 30), radius=3, start_angle=0, end_angle=360)
    msp.add_spline([(0, 0), (3, 4), (6, 1), (9, 5)])
    msp.add_polyline2d([(0, 0, 0, 0, 1.0), (10, 0, 0, 0, -0.5), (10, 10)], format="xyseb")
    msp.add_line((0, 0), (5, 5), dxfattribs={"linetype": "DASHED"})
    block = doc.blocks.new("Kinds")
    block.add_mtext("In a block")
    block.add_mline([(0, 0), (1, 1)])
    msp.add_blockref("Kinds", (50, 50))
    doc.saveas(sys.argv[1])


main()
