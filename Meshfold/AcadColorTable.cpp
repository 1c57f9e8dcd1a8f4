/*
 * Binds the plug-in's colour table name to the library's DXF table itself, through a reference and
 * without a copy.
 */
#include "AcadColorTable.h"

const int (&AcadColorTable)[258][3] = DxfColorTable;
