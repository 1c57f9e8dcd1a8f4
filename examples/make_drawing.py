#!/usr/bin/python3
"""Writes drawing.dxf, the example drawing, with ezdxf (an independent DXF program).

Faces, a polyface mesh, a polygon mesh, solids and a body on several layers,
in colours by layer, by index and true colour, and a line that the export
passes over. Solids and bodies hold the host's primitive text in place of
modeler data.

Run: /usr/bin/python3 make_drawing.py [OUTPUT]   (default: drawing.dxf beside this script)
"""
import math
import os
import sys

import ezdxf


def add_faces(msp):
    # A red square by layer, and a yellow triangle by colour index.
    msp.add_3dface([(0, 0, 0), (4, 0, 0), (4, 4, 0), (0, 4, 0)],
                   dxfattribs={"layer": "Faces"})
    msp.add_3dface([(5, 0, 0), (8, 0, 0), (6.5, 3, 2), (6.5, 3, 2)],
                   dxfattribs={"layer": "Faces", "color": 2})


def add_polyface(msp):
    # A square pyramid in the layer's blue: four triangles and the quad base.
    mesh = msp.add_polyface(dxfattribs={"layer": "Meshes"})
    base = [(10, 0, 0), (14, 0, 0), (14, 4, 0), (10, 4, 0)]
    apex = (12, 2, 3)
    for i in range(4):
        mesh.append_face([base[i], base[(i + 1) % 4], apex])
    mesh.append_face(list(reversed(base)))
    mesh.optimize()


def add_polygon_mesh(msp):
    # A wave, 8 by 6 vertices, orange by colour index.
    m, n = 8, 6
    mesh = msp.add_polymesh(size=(m, n), dxfattribs={"layer": "Meshes", "color": 30})
    for i in range(m):
        for j in range(n):
            mesh.set_mesh_vertex((i, j), (i, 10 + j, math.sin(i * 0.8) * math.cos(j * 0.6)))


def add_solids(msp):
    # The sphere reaches below zero on every axis, so the export moves it
    # into the positive octant while it is meshed.
    solids = [
        ("3DSOLID", "BOX 0,20,0 4,3,2", {"layer": "Solids"}),
        ("3DSOLID", "CYLINDER 8,21,0 1.5 4", {"layer": "Solids", "true_color": 0xE07020}),
        ("3DSOLID", "SPHERE -2,-2,-1 1.5", {"layer": "Solids", "color": 6}),
        ("BODY", "TORUS 14,22,1 2 0.5", {"layer": "Bodies"}),
    ]
    for kind, primitive, attribs in solids:
        entity = msp.add_3dsolid(dxfattribs=attribs) if kind == "3DSOLID" else msp.add_body(dxfattribs=attribs)
        entity.sat = [primitive]


def main():
    here = os.path.dirname(os.path.realpath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "drawing.dxf")
    doc = ezdxf.new("R2004")
    for name, color in (("Faces", 1), ("Meshes", 5), ("Solids", 3), ("Bodies", 4), ("Notes", 7)):
        doc.layers.add(name, color=color)
    msp = doc.modelspace()
    add_faces(msp)
    add_polyface(msp)
    add_polygon_mesh(msp)
    add_solids(msp)
    msp.add_line((0, -3, 0), (14, -3, 0), dxfattribs={"layer": "Notes"})
    doc.saveas(output)


if __name__ == "__main__":
    main()
