#pragma once

#include "DxfColorTable.h"

// The colours of the AutoCAD Color Index: entry n - 1 holds red, green and
// blue (0 to 255) of ACI n for n from 1 to 255. Entries 256 to 258 are white
// and are never looked up. The values are the library's DXF colour table, so
// the plug-in and the library cannot disagree on a colour.
extern const int (&AcadColorTable)[258][3];
