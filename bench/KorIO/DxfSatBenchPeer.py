#!/usr/bin/python3
"""Writes a mesh with ezdxf, the independent peer of the DXF and SAT writer
benchmark, and prints the median time of several runs in milliseconds.

usage: DxfSatBenchPeer.py polyface|3dfaces|sat VERTICES FACES OUT
VERTICES: float32 x y z triples; FACES: int32 index triples (raw files).
"""
import statistics
import sys
import time

import numpy as np
import ezdxf
from ezdxf.acis import api as acis
from ezdxf.render import MeshBuilder


def write(kind, mesh, out):
    if kind == "sat":
        lines = acis.export_sat([acis.body_from_mesh(mesh)], version=700)
        with open(out, "w") as f:
            f.write("\n".join(lines))
        return
    doc = ezdxf.new("R12")
    if kind == "polyface":
        mesh.render_polyface(doc.modelspace())
    else:
        mesh.render_3dfaces(doc.modelspace())
    doc.saveas(out)


def main():
    kind, vertices, faces, out = sys.argv[1:5]
    mesh = MeshBuilder()
    mesh.vertices = [tuple(map(float, v)) for v in np.fromfile(vertices, dtype=np.float32).reshape(-1, 3)]
    mesh.faces = [tuple(map(int, f)) for f in np.fromfile(faces, dtype=np.int32).reshape(-1, 3)]
    times = []
    for _ in range(3):
        start = time.perf_counter()
        write(kind, mesh, out)
        times.append(time.perf_counter() - start)
    print("%.3f" % (statistics.median(times) * 1000.0))


main()
