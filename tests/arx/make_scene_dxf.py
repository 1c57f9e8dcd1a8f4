#!/usr/bin/python3
"""Writes a drawing with ezdxf, for tests that read it with the host and
compare with what ezdxf reads: layers of every colour form and state, and in
model and paper space the kinds the host reads, with ACI, BYLAYER, BYBLOCK
and true colours. Enough faces that a reader splits the file into many
windows.

usage: make_scene_dxf.py FILE.dxf
"""
import sys

import ezdxf


def main():
    doc = ezdxf.new("R2004")
    doc.layers.add("Green", color=3)
    hidden = doc.layers.add("Hidden", color=40)
    hidden.off()
    hidden.freeze()
    hidden.lock()
    rgb = doc.layers.add("Rgb", color=7)
    rgb.rgb = (10, 20, 30)

    msp = doc.modelspace()
    layers = ["0", "Green", "Hidden", "Rgb"]
    colours = [{"color": 1}, {"color": 256}, {"color": 0}, {"true_color": 0x143232}]
    for i in range(400):
        attribs = {"layer": layers[i % 4]}
        attribs.update(colours[i // 4 % 4])
        msp.add_3dface([(i, 0, 0), (i + 1, 0, 0), (i + 1, 1, 0.5 * (i % 3)), (i, 1, 0)], dxfattribs=attribs)

    polyface = msp.add_polyface(dxfattribs={"layer": "Green"})
    polyface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    polyface.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 1)])
    polyface.optimize()
    grid = msp.add_polymesh((2, 3), dxfattribs={"layer": "Rgb", "color": 5})
    grid.close(True, True)
    for m in range(2):
        for n in range(3):
            grid.set_mesh_vertex((m, n), (n, m, 0.25 * m * n))
    msp.add_polyline3d([(0.1, 0.2, 0.3), (4, 5, 6), (-1, 2, 0)], close=True, dxfattribs={"color": 2})

    msp.add_line((0.5, -1, 2), (3, 4, -5), dxfattribs={"layer": "Hidden"})
    msp.add_circle((1, 2, 3), 2.5, dxfattribs={"true_color": 0x0A141E})
    msp.add_arc((0.5, -0.25, 2), 1.5, 30, 300, dxfattribs={"extrusion": (0.6, 0, 0.8), "layer": "Green"})
    msp.add_point((4, 5, 6), dxfattribs={"color": 0})
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (2, 0), (2, 3)], close=True, dxfattribs={"elevation": 1.5})
    msp.add_ellipse((1, 2, 3), major_axis=(2, 0, 0), ratio=0.5, start_param=0.25, end_param=3)
    msp.add_open_spline([(0, 0, 0), (1, 2, 0), (3, 1, 1), (4, 4, 0)], degree=3)

    psp = doc.layout("Layout1")
    psp.add_3dface([(9, 9, 9), (10, 9, 9), (10, 10, 9)], dxfattribs={"color": 4})
    psp.add_line((0, 0, 0), (1, 1, 0))

    doc.saveas(sys.argv[1])


main()
