#!/usr/bin/python3
"""The independent peer of the VTK writer bench: VTK's own legacy writer
(vtkPolyDataWriter) on the same mesh. Reads the mesh from raw little-endian
arrays in a folder (points.f32, triangles.i32, colours.u8, meshindex.i32),
writes it as ASCII and binary legacy VTK there, each run to a new file, and
prints the median time of each in seconds as one JSON line."""
import json
import os
import statistics
import sys
import time

import numpy as np
import vtk
from vtk.util.numpy_support import numpy_to_vtk, numpy_to_vtkIdTypeArray


def load(folder):
    points = np.fromfile(os.path.join(folder, "points.f32"), dtype="<f4").reshape(-1, 3)
    triangles = np.fromfile(os.path.join(folder, "triangles.i32"), dtype="<i4")
    colours = np.fromfile(os.path.join(folder, "colours.u8"), dtype=np.uint8).reshape(-1, 3)
    meshindex = np.fromfile(os.path.join(folder, "meshindex.i32"), dtype="<i4")

    poly = vtk.vtkPolyData()
    vpoints = vtk.vtkPoints()
    vpoints.SetData(numpy_to_vtk(points, deep=True))
    poly.SetPoints(vpoints)
    count = len(triangles) // 3
    offsets = numpy_to_vtkIdTypeArray(np.arange(0, 3 * count + 1, 3, dtype=np.int64), deep=True)
    connectivity = numpy_to_vtkIdTypeArray(triangles.astype(np.int64), deep=True)
    cells = vtk.vtkCellArray()
    cells.SetData(offsets, connectivity)
    poly.SetPolys(cells)
    vcolours = numpy_to_vtk(colours, deep=True, array_type=vtk.VTK_UNSIGNED_CHAR)
    vcolours.SetName("Colors")
    poly.GetCellData().SetScalars(vcolours)
    vindex = numpy_to_vtk(meshindex, deep=True, array_type=vtk.VTK_INT)
    vindex.SetName("MeshIndex")
    poly.GetCellData().AddArray(vindex)
    return poly


def median_time(poly, path, binary, runs):
    writer = vtk.vtkPolyDataWriter()
    writer.SetInputData(poly)
    writer.SetFileName(path)
    writer.SetFileVersion(42)
    if binary:
        writer.SetFileTypeToBinary()
    else:
        writer.SetFileTypeToASCII()
    times = []
    for _ in range(runs):
        if os.path.exists(path):
            os.remove(path)  # each run writes a new file, as the other side's do
        start = time.perf_counter()
        writer.Write()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    folder, runs = sys.argv[1], int(sys.argv[2])
    poly = load(folder)
    print(json.dumps({
        "ascii": median_time(poly, os.path.join(folder, "peer-ascii.vtk"), False, runs),
        "binary": median_time(poly, os.path.join(folder, "peer-binary.vtk"), True, runs),
    }))


if __name__ == "__main__":
    main()
