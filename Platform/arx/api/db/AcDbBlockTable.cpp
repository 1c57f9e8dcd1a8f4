/*
 * Registers the block table class under AcDbSymbolTable, with an empty DXF name.
 */
#include "AcDbBlockTable.h"

ARX_DEFINE_MEMBERS(AcDbBlockTable, AcDbSymbolTable, L"")
