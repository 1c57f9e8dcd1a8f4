/*
 * Registers the layer table's runtime class under the symbol table class.
 */
#include "AcDbLayerTable.h"

ARX_DEFINE_MEMBERS(AcDbLayerTable, AcDbSymbolTable, L"")
