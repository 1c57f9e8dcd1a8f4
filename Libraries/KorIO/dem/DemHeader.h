// The header of an ESRI ASCII grid: keyword and value pairs in any order and
// letter case, up to the first value of the grid.
#pragma once

#include "mfc.h"

class DemTokenReader;

class DemHeader
{
  public:
    // Reads the header; false with the reason in error when a keyword is
    // unknown or a required one is missing. A centre origin is turned into
    // the corner origin, half a cell away.
    bool Read(DemTokenReader& grid, CString& error);

    int columns = 0;
    int rows = 0;
    // The lower left corner and the distance between columns and between rows.
    double x0 = 0.0;
    double y0 = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};
