#!/usr/bin/python3
"""Reads a legacy VTK poly-data file with VTK's own reader and prints what it
holds as one JSON line: points, polygon sizes and corners, and every cell
data array with its values (colours as bytes)."""
import json
import sys

import vtk
from vtk.util.numpy_support import vtk_to_numpy


def main():
    vtk.vtkObject.GlobalWarningDisplayOff()
    reader = vtk.vtkPolyDataReader()
    reader.SetFileName(sys.argv[1])
    reader.ReadAllFieldsOn()
    errors = []
    reader.AddObserver("ErrorEvent", lambda obj, event: errors.append(event))
    reader.Update()
    data = reader.GetOutput()
    polys = data.GetPolys()
    out = {
        "errors": len(errors),
        "points": vtk_to_numpy(data.GetPoints().GetData()).ravel().tolist() if data.GetPoints() else [],
        "point_type": data.GetPoints().GetData().GetDataTypeAsString() if data.GetPoints() else None,
        "cells": data.GetNumberOfCells(),
        "offsets": vtk_to_numpy(polys.GetOffsetsArray()).tolist(),
        "corners": vtk_to_numpy(polys.GetConnectivityArray()).tolist(),
        "cell_data": {},
    }
    cells = data.GetCellData()
    for i in range(cells.GetNumberOfArrays()):
        array = cells.GetArray(i)
        out["cell_data"][array.GetName()] = {
            "type": array.GetDataTypeAsString(),
            "components": array.GetNumberOfComponents(),
            "values": vtk_to_numpy(array).ravel().tolist(),
        }
    print(json.dumps(out))


if __name__ == "__main__":
    main()
