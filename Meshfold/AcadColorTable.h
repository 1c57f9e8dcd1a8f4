#pragma once

// The colours of the AutoCAD Color Index: entry n - 1 holds red, green and
// blue (0 to 255) of ACI n for n from 1 to 255. Entries 256 to 258 are white
// and are never looked up.
extern const int AcadColorTable[258][3];
