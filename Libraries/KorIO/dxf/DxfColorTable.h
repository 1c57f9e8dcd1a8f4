// The colours of the AutoCAD Color Index: entry n - 1 holds red, green and
// blue (0 to 255) of ACI n for n from 1 to 255. Entries 256 to 258 are white
// and are never looked up. The export plug-in reads its colours from here.
#pragma once

#include "KorIOExport.h"

extern KORIO_API const int DxfColorTable[258][3];
