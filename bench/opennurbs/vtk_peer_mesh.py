#!/usr/bin/python3
"""The independent peer of the mesh bench: VTK's filters on the same meshes.
Reads raw little-endian arrays from a folder (soup.f32 + soup.i32: a triangle
soup with every corner its own vertex; dirty.f32 + dirty.i32: a mesh with
unused vertices and degenerate triangles; quads.f32 + quads.i32: a quad grid)
and prints the median time in seconds of each operation as one JSON line:
  topology   vtkStaticCleanPolyData (merge exact duplicates) + vtkExtractEdges
  cull       vtkCleanPolyData without point merging (unused points, degenerate cells)
  triangles  vtkTriangleFilter on the quads
  append     vtkAppendPolyData of the soup with itself"""
import json
import statistics
import os
import sys
import time

import numpy as np
import vtk
from vtk.util.numpy_support import numpy_to_vtk, numpy_to_vtkIdTypeArray


def load(folder, name, corners):
    points = np.fromfile(os.path.join(folder, name + ".f32"), dtype="<f4").reshape(-1, 3)
    faces = np.fromfile(os.path.join(folder, name + ".i32"), dtype="<i4")
    poly = vtk.vtkPolyData()
    vpoints = vtk.vtkPoints()
    vpoints.SetData(numpy_to_vtk(points, deep=True))
    poly.SetPoints(vpoints)
    count = len(faces) // corners
    offsets = numpy_to_vtkIdTypeArray(np.arange(0, corners * count + 1, corners, dtype=np.int64), deep=True)
    connectivity = numpy_to_vtkIdTypeArray(faces.astype(np.int64), deep=True)
    cells = vtk.vtkCellArray()
    cells.SetData(offsets, connectivity)
    poly.SetPolys(cells)
    return poly


def median(runs, make_filter):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        make_filter()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def topology(soup):
    clean = vtk.vtkStaticCleanPolyData()
    clean.SetInputData(soup)
    clean.SetTolerance(0.0)
    edges = vtk.vtkExtractEdges()
    edges.SetInputConnection(clean.GetOutputPort())
    edges.Update()


def cull(dirty):
    clean = vtk.vtkCleanPolyData()
    clean.SetInputData(dirty)
    clean.PointMergingOff()
    clean.Update()


def triangles(quads):
    tri = vtk.vtkTriangleFilter()
    tri.SetInputData(quads)
    tri.Update()


def append(soup):
    app = vtk.vtkAppendPolyData()
    app.AddInputData(soup)
    app.AddInputData(soup)
    app.Update()


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    soup = load(folder, "soup", 3)
    dirty = load(folder, "dirty", 3)
    quads = load(folder, "quads", 4)
    print(json.dumps({
        "topology": median(runs, lambda: topology(soup)),
        "cull": median(runs, lambda: cull(dirty)),
        "triangles": median(runs, lambda: triangles(quads)),
        "append": median(runs, lambda: append(soup)),
    }))


main()
