/*
 * Defines the linetype table's class members, with AcDbSymbolTable as its base.
 */
#include "AcDbLinetypeTable.h"

ARX_DEFINE_MEMBERS(AcDbLinetypeTable, AcDbSymbolTable, L"")
