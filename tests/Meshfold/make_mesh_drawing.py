#!/usr/bin/python3
"""Writes a drawing of 3D faces, polyface meshes and polygon meshes with
ezdxf, reads it back with ezdxf and prints what ezdxf finds as JSON.

usage: make_mesh_drawing.py OUT.dxf [R12|R2000|R2004]

The JSON lists the layers (name, ACI, true colour) and each model-space
entity (handle, type, layer, ACI as stored, true colour) with its geometry:
the corners of a 3DFACE, the vertex positions and face-record numbers of a
polyface mesh, and M, N, the closed flags and positions of a polygon mesh.
"""
import json
import sys

import ezdxf

out = sys.argv[1]
version = sys.argv[2] if len(sys.argv) > 2 else "R12"
true_colours = version >= "R2004"

doc = ezdxf.new(version)
doc.layers.add("Red", color=1)
doc.layers.add("Blue", color=5)
doc.layers.add("Teal", color=130)
hidden = doc.layers.add("Hidden", color=40)
hidden.off()
if true_colours:
    doc.layers.add("Rgb", color=7, true_color=ezdxf.rgb2int((255, 128, 0)))
msp = doc.modelspace()

msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)], dxfattribs={"color": 1})
msp.add_3dface([(2, 0, 0), (3, 0, 0.5), (3, 1, 1), (3, 1, 1)], dxfattribs={"layer": "Blue"})
msp.add_3dface([(-1, -2, -3), (4.25, 0, 0), (0, 5.5, 0), (0, 0, 6.125)],
               dxfattribs={"layer": "Hidden", "color": 112})

cube = msp.add_polyface(dxfattribs={"layer": "Teal"})
p = [(x, y, z) for z in (0, 1) for y in (0, 1) for x in (0, 1)]
cube.append_faces([
    [p[0], p[2], p[3], p[1]], [p[4], p[5], p[7], p[6]],
    [p[0], p[1], p[5], p[4]], [p[2], p[6], p[7], p[3]],
    [p[0], p[4], p[6], p[2]], [p[1], p[3], p[7], p[5]],
])
cube.optimize()

tetra = msp.add_polyface(dxfattribs={"layer": "Red", "color": 30})
t = [(10, 0, 0), (12, 0, 0), (11, 2, 0), (11, 0.5, 1.5)]
tetra.append_faces([[t[0], t[1], t[2]], [t[0], t[1], t[3]], [t[1], t[2], t[3]], [t[2], t[0], t[3]]])
tetra.optimize()


def grid(mesh, m, n, origin):
    for i in range(m):
        for j in range(n):
            mesh.set_mesh_vertex((i, j), (origin[0] + j, origin[1] + i, origin[2] + 0.1 * i * j))


open_grid = msp.add_polymesh(size=(3, 4), dxfattribs={"color": 3})
grid(open_grid, 3, 4, (20, 0, 0))
tube = msp.add_polymesh(size=(4, 5), dxfattribs={"layer": "Blue"})
grid(tube, 4, 5, (30, 0, 0))
tube.close(m_close=False, n_close=True)
ring = msp.add_polymesh(size=(3, 3), dxfattribs={"layer": "Teal", "color": 0})
grid(ring, 3, 3, (40, 0, 0))
ring.close(m_close=True, n_close=True)

if true_colours:
    msp.add_3dface([(0, 0, 9), (1, 0, 9), (1, 1, 9), (0, 1, 9)],
                   dxfattribs={"true_color": ezdxf.rgb2int((10, 20, 30))})
    msp.add_3dface([(0, 0, 8), (1, 0, 8), (1, 1, 8), (0, 1, 8)], dxfattribs={"layer": "Rgb"})

msp.add_line((0, 0, 0), (5, 5, 0))
msp.add_circle((0, 0, 0), 2.5)
msp.add_text("skipped")
doc.saveas(out)

# Report what ezdxf reads back from the file it wrote.
doc = ezdxf.readfile(out)
report = {"layers": [], "entities": []}
for layer in doc.layers:
    report["layers"].append({
        "name": layer.dxf.name,
        "aci": abs(layer.dxf.color),
        "true_color": layer.dxf.get("true_color"),
    })
for e in doc.modelspace():
    item = {
        "handle": e.dxf.handle,
        "type": e.dxftype(),
        "layer": e.dxf.layer,
        "aci": e.dxf.get("color", 256),
        "true_color": e.dxf.get("true_color"),
    }
    if e.dxftype() == "3DFACE":
        item["corners"] = [list(e.dxf.get(f"vtx{i}")) for i in range(4)]
    elif e.dxftype() == "POLYLINE" and e.is_poly_face_mesh:
        item["type"] = "POLYFACE"
        item["vertices"] = [list(v.dxf.location) for v in e.vertices if v.is_poly_face_mesh_vertex]
        item["faces"] = [[v.dxf.get(f"vtx{i}", 0) for i in range(4)] for v in e.vertices if v.is_face_record]
    elif e.dxftype() == "POLYLINE" and e.is_polygon_mesh:
        item["type"] = "POLYMESH"
        item["m"] = e.dxf.m_count
        item["n"] = e.dxf.n_count
        item["m_closed"] = e.is_m_closed
        item["n_closed"] = e.is_n_closed
        item["vertices"] = [list(v.dxf.location) for v in e.vertices]
    report["entities"].append(item)
json.dump(report, sys.stdout)
