// Where an IGES entity is placed: the DE pointer of its transformation matrix (0: none) and the translation
// and scale that instances of subfigures add on top of it.
#pragma once

#include "WinBaseTypes.h"

struct IgesPlacement
{
    LONG matrixPointer = 0;
    double tx = 0.0;
    double ty = 0.0;
    double tz = 0.0;
    double scale = 1.0;

    // The placement of a subfigure instanced at (dx, dy, dz) with the given scale factor within this one.
    IgesPlacement Moved(double dx, double dy, double dz, double factor) const
    {
        return {matrixPointer, tx + dx, ty + dy, tz + dz, scale * factor};
    }
};
