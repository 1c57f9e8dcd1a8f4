#!/usr/bin/python3
"""The independent peer of the KorGeo bench: VTK's filters on the same
triangle soup (soup.f32: little-endian float xyz per vertex, every corner its
own vertex; soup.i32: three vertex indices per triangle). Prints the median time
in seconds of each job as one JSON line:
  share   vtkStaticCleanPolyData with tolerance 0 (merges exactly equal points)
  shells  the same, then vtkPolyDataConnectivityFilter labelling every region"""
import json
import os
import statistics
import sys
import time

import numpy as np
import vtk
from vtk.util.numpy_support import numpy_to_vtk, numpy_to_vtkIdTypeArray


def load(folder):
    points = np.fromfile(os.path.join(folder, "soup.f32"), dtype="<f4").reshape(-1, 3)
    faces = np.fromfile(os.path.join(folder, "soup.i32"), dtype="<i4").astype(np.int64)
    poly = vtk.vtkPolyData()
    vpoints = vtk.vtkPoints()
    vpoints.SetData(numpy_to_vtk(points, deep=True))
    poly.SetPoints(vpoints)
    cells = vtk.vtkCellArray()
    cells.SetData(numpy_to_vtkIdTypeArray(np.arange(0, len(faces) + 1, 3, dtype=np.int64), deep=True),
                  numpy_to_vtkIdTypeArray(faces, deep=True))
    poly.SetPolys(cells)
    return poly


def merged(soup):
    clean = vtk.vtkStaticCleanPolyData()
    clean.SetInputData(soup)
    clean.SetTolerance(0.0)
    return clean


def share(soup):
    merged(soup).Update()


def shells(soup):
    clean = merged(soup)  # kept alive while the pipeline runs
    regions = vtk.vtkPolyDataConnectivityFilter()
    regions.SetInputConnection(clean.GetOutputPort())
    regions.SetExtractionModeToAllRegions()
    regions.ColorRegionsOn()
    regions.Update()
    return regions.GetNumberOfExtractedRegions()


def timed(runs, job):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        job()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    soup = load(sys.argv[1])
    runs = int(sys.argv[2])
    print(json.dumps({"share": timed(runs, lambda: share(soup)),
                      "shells": timed(runs, lambda: shells(soup)),
                      "regions": shells(soup)}))


main()
